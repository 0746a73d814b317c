/*
 * Runs a bot on a countdown: when it ends, a tick refills an emptied threat table from the
 * colliders still sensed and then lets the active state act. Awake ties the controller to its
 * parent's character and the path components and makes the threat table, which has to exist before
 * a graph can be built. The two Create functions then turn a table of rows into states, actions
 * and conditions inside one arena, set the point of interest and enter the start state. The
 * trigger callbacks keep the list of sensed characters and the threat table up to date in between.
 */
#include "ai/AiInput.h"

#include "ai/actions/Chase.h"
#include "ai/actions/ClearAgroTable.h"
#include "ai/actions/FindRetreatTarget.h"
#include "ai/actions/Idle.h"
#include "ai/actions/MeeleAttack.h"
#include "ai/actions/RandomRotationWobbling.h"
#include "ai/actions/ResetCurrentPOIPos.h"
#include "ai/actions/RotateToTarget.h"
#include "ai/actions/SpawnPOI.h"
#include "ai/actions/TryUseAAbilities.h"
#include "ai/conditions/AlwaysTrue.h"
#include "ai/conditions/ChaseTargetReached.h"
#include "ai/conditions/DistanceToPOILessThan.h"
#include "ai/conditions/DistanceToTopAgroLessThan.h"
#include "ai/conditions/EnemiesInRangeCount.h"
#include "ai/conditions/IsAggressive.h"
#include "ai/conditions/IsEnemyDead.h"
#include "ai/conditions/IsEnemyNearby.h"
#include "ai/conditions/IsInCircle.h"
#include "ai/conditions/IsReadyForRetreat.h"
#include "ai/conditions/IsVisible.h"
#include "ai/conditions/Timer.h"
#include "ai/graph/AiGraphTable.h"
#include "ai/graph/AiState.h"
#include "ai/senses/IMatchState.h"
#include "ai/senses/PointOfInterest.h"
#include "ai/senses/SceneInfo.h"
#include "ai/senses/VisibilityObserver.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Vector2.h"
#include "platform/core/World.h"
#include "platform/media/Renderer.h"
#include "platform/navigation/PathFollowingAgent.h"
#include "platform/navigation/PathRequester.h"
#include "platform/physics/Collider.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <fmt/format.h>
#include <new>
#include <stdexcept>

namespace AI {

// The balancer's answers for one graph build.
struct AiInput::GraphConstants {
    float attackRadius = 0.0f;
    float attackMaxDelay = 0.0f;
    // A pair, so Of cannot return it; the attack block takes it straight from here.
    Core::Vector2 firstAttackDelayBorders;
    float maxWobblingAngle = 0.0f;
    float wobblingSpeed = 0.0f;
    float loosePursueInterestTimer = 0.0f;
    float bravery = 0.0f;
    float retreatDistance = 0.0f;
    float circleReactionOffset = 0.0f;
    int retreatsCount = 0;
    float nonAggressiveTime = 0.0f;
    float skipAttackChance = 0.0f;
    float skipAbilityChance = 0.0f;

    // The argument's number: its own, or the constant it names.
    float Of(const AiArg& arg) const;
};

// Defined here and not in the header, because destroying the owning lists needs the complete block
// types, which the header only declares.
AiInput::AiInput() = default;

// The graph's blocks listen to the threat table, so they go before it.
AiInput::~AiInput() {
    _states.clear();
    _conditions.clear();
    _actions.clear();
}

// Constructs a T in the arena and gives its ownership to the list of its base type. The list's
// deleter calls the destructor through Base, so each base used here needs a virtual destructor
// unless T is the base itself.
template <typename T, typename Base, typename... A>
T& AiInput::MakeInGraph(std::vector<GraphPtr<Base>>& owners, A&&... args) {
    // Owned from the moment it is constructed: if the list then fails to grow, the block's
    // destructor still runs, and only its bytes stay behind in the arena.
    GraphPtr<T> block(new (_graphMemory.allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...));
    // Taken before the move, which leaves the local pointer empty.
    T& made = *block;
    owners.emplace_back(std::move(block));
    return made;
}

template <typename T, typename... A> T& AiInput::MakeCondition(A&&... args) {
    return MakeInGraph<T>(_conditions, std::forward<A>(args)...);
}

template <typename T, typename... A> T& AiInput::MakeAction(A&&... args) {
    return MakeInGraph<T>(_actions, std::forward<A>(args)...);
}

// The state also gets the arena for its own lists, so it must be destroyed before the arena is
// released.
AiState& AiInput::MakeState(std::string name, int actions, int transitions) {
    return MakeInGraph<AiState>(_states, std::move(name), actions, transitions, &_graphMemory);
}

// A throw in here leaves _agroTable null. The trigger callbacks, the tick and both graph builders
// test for that, so a bot that failed to start senses nothing and refuses to build a graph.
void AiInput::Awake() {
    _time = &GetWorld().GetTime();
    Core::GameObject* parent = GetGameObject().Parent();
    Characters::Character* character = parent ? parent->GetComponent<Characters::Character>() : nullptr;
    if (!character)
        throw std::runtime_error(
            fmt::format("Ai failed to connect to the Character {0}!", parent ? parent->Name() : std::string()));
    _character = character;

    if (Characters::BodyControl* control = character->Control.Get()) {
        // The event tells only of later swaps, so the body already worn is handed over by the
        // direct call that follows.
        control->OnSwipeBody.AddListener(*this, [this](Characters::BodyControl& swapped) { OnBodyChange(swapped); });
        OnBodyChange(*control);
    }

    auto* follower = GetComponent<Navigation::PathFollowingAgent>();
    if (!follower)
        throw std::runtime_error(
            fmt::format("Ai failed to connect to the PathFollowingAgent at {0}!", GetGameObject().Name()));
    _pathFollower = follower;
    // The path agent is told to move the character's object, not the child that carries this
    // controller. The parent cannot be null here, as the character was found on it.
    follower->SetMovedTransform(parent->GetTransform());

    auto* requester = GetComponent<Navigation::PathRequester>();
    if (!requester)
        throw std::runtime_error(
            fmt::format("Ai failed to connect to the PathRequester at {0}!", GetGameObject().Name()));
    _pathRequester = requester;

    // A random first delay, from 0 to 0.35 s with the default rate, keeps bots created in the same
    // frame from all ticking in the same frames.
    _updateTimer = GetWorld().GetRandom().Range(0.0f, _outScreenUpdateRate);
    _me = &parent->GetTransform();

    if (!_valuesBalancer)
        throw std::runtime_error(fmt::format("Ai at {0} has no values balancer!", GetGameObject().Name()));
    std::pair<int, int> noiseBorders;
    float noiseFrequency = 0.0f;
    _valuesBalancer->GetAiAgroTableNoise(character, noiseBorders, noiseFrequency);
    _agroTable =
        std::make_unique<AI::AgroTable>(*this, *character, *_valuesBalancer, true, noiseBorders, noiseFrequency);
    IsAggressive = true;
}

void AiInput::OnDestroy() {
    if (_agroTable)
        _agroTable->StopNoise();
}

void AiInput::OnBodyChange(Characters::BodyControl& control) {
    Core::GameObject* body = control.CurrentBody.Get();
    VisibilityObserver* observer = body ? body->GetComponentInChildren<VisibilityObserver>(true) : nullptr;
    // Bodies made for an evolution come without one; without it the bot would never again
    // learn that the camera sees it.
    if (!observer && body)
        if (auto* renderer = body->GetComponentInChildren<Media::Renderer>(true))
            observer = &renderer->GetGameObject().AddComponent<VisibilityObserver>();
    if (observer)
        observer->SetAI(*this);
}

// Most frames only count down; the tick stays out of line so they stay a few instructions.
void AiInput::Update() {
    // The frame that takes the timer below zero does not tick; the next one does, and subtracts
    // nothing. From 0.1 s with frames of 0.03 s the timer goes 0.07, 0.04, 0.01, -0.02, and the
    // fifth frame ticks.
    if (_updateTimer < 0.0f)
        Tick();
    else
        _updateTimer -= (_time ? *_time : GetWorld().GetTime()).DeltaTime();
}

void AiInput::Tick() {
    // Refilled before the state runs, so its conditions see the enemies in this same tick. While
    // IsAggressive is cleared, as during a retreat, an empty table stays empty.
    if (_agroTable && _agroTable->Count() == 0 && !_sensed.empty() && IsAggressive)
        SenseAgain();
    if (_activeState) {
        _activeState->OnState(*this);
    } else if (!_reportedNoGraph) {
        _reportedNoGraph = true;
        Core::Log::Error("Ai at {0} ticks without a state graph; build one when the bot is created",
                         GetGameObject().Name());
    }
    // Read only after the state has acted. A bot that comes on screen in the middle of an
    // off-screen countdown finishes that countdown first and gets the faster rate from the next
    // tick on.
    _updateTimer = UpdateRate();
}

// During the exit call ActiveState() still gives the old state, and during the enter call already
// the new one.
void AiInput::SwitchState(AiState& state) {
    if (_activeState)
        _activeState->OnStateExit(*this);
    _activeState = &state;
    state.OnStateEnter(*this);
}

void AiInput::SetAiMode(AiMode mode) {
    switch (mode) {
    case AiMode::Paused:
        Character().SetCharacterMode(Characters::Character::CharacterMode::Paused);
        break;
    case AiMode::Disabled:
        // Only this mode stops the routines, and the Active case does not start them again. Update
        // and Tick do not read Mode, so the countdown itself is the same in every mode.
        StopAllRoutines();
        Character().SetCharacterMode(Characters::Character::CharacterMode::Disabled);
        break;
    case AiMode::Active:
        Character().SetCharacterMode(Characters::Character::CharacterMode::Active);
        break;
    default:
        break;
    }
    Mode = mode;
}

// Dereferences without a check, so it is for callers that run after Awake has found the character.
// GetCharacter is the one to use where null is possible.
Characters::Character& AiInput::Character() const { return *_character.Get(); }

Characters::Character* AiInput::GetCharacter() const { return _character.Get(); }

Navigation::PathRequester& AiInput::PathRequester() const { return *_pathRequester.Get(); }

// Until Awake has set the character's transform, the controller's own position stands in for it.
Core::Vector3 AiInput::Position() const { return _me ? _me->Position() : GetTransform().Position(); }

bool AiInput::TopAgroExist(Characters::Character*& target) {
    // Cleared first, so a caller gets null and not an old pointer when there is no threat table.
    target = nullptr;
    return _agroTable && _agroTable->TopAgroExist(target);
}

// Compares names one by one in build order; if two states share a name, the first one made is
// found.
AiState* AiInput::FindState(const std::string& name) const {
    for (const auto& state : _states)
        if (state->ToString() == name)
            return state.get();
    return nullptr;
}

// Gives null for the bot's own collider, which would otherwise put the bot into its own threat
// table, and for things that are not characters.
Characters::Character* AiInput::SensedCharacter(Physics::Collider& other) const {
    if (&other.GetTransform() == _me)
        return nullptr;
    return other.GetGameObject().GetComponent<Characters::Character>();
}

void AiInput::OnTriggerEnter(Physics::Collider& other) {
    if (!_agroTable)
        return;
    if (Characters::Character* character = SensedCharacter(other)) {
        // Remembered apart from the threat table, which can be emptied while the character stays
        // inside; SenseAgain refills it from this list.
        _sensed.push_back({other, *character});
        _agroTable->TryAdd(character, -1);
    }
}

void AiInput::OnTriggerExit(Physics::Collider& other) {
    if (!_agroTable)
        return;
    if (Characters::Character* character = SensedCharacter(other)) {
        // Matched by collider and not by character, so one exit takes out one entry. The erase
        // keeps the others in the order they entered.
        const auto gone = std::find_if(_sensed.begin(), _sensed.end(),
                                       [&](const SensedCollider& s) { return s.Collider.Get() == &other; });
        if (gone != _sensed.end())
            _sensed.erase(gone);
        _agroTable->Remove(character);
    }
}

// An emptied table (a new target, a retreat) hears of no enemy that stays inside the senses,
// as nothing enters them again: a bot standing next to its enemy would wait for ever. Once the
// bot is ready to fight again it takes in, as on entering, the living ones still there.
void AiInput::SenseAgain() {
    const Characters::Character* self = _character.Get();
    if (!self || !self->IsAlive())
        return;
    // Drops the entries whose collider or character no longer exists, since the loop below needs
    // both.
    std::erase_if(_sensed, [](const SensedCollider& s) { return !s.Collider || !s.Character; });
    // The dead are passed over but stay listed, so one that is alive again at a later refill is
    // taken in.
    for (const SensedCollider& s : _sensed)
        if (Characters::Character* character = s.Character.Get(); character && character->IsAlive())
            _agroTable->TryAdd(character, -1);
}

AiInput::GraphConstants AiInput::AskConstants() const {
    GraphConstants k;
    const Progression::SavedValues* saved = _valuesBalancer->Values;
    // The balancer is asked for one stage above the saved one: a saved 4 asks for 5, and a bot
    // without saved values asks for 1.
    const int stage = (saved ? saved->CurrentStage() : 0) + 1;
    Characters::Character* character = _character.Get();
    _valuesBalancer->GetAiСonstants(stage, character, k.attackRadius, k.attackMaxDelay, k.firstAttackDelayBorders,
                                    k.maxWobblingAngle, k.wobblingSpeed, k.loosePursueInterestTimer, k.bravery,
                                    k.retreatDistance, k.circleReactionOffset, k.retreatsCount, k.nonAggressiveTime);
    _valuesBalancer->GetAiChances(stage, character, k.skipAttackChance, k.skipAbilityChance);
    return k;
}

// A second build replaces the first: its routines and listeners go with its blocks.
void AiInput::ResetGraph() {
    // The state is left while its blocks still exist, as its exit may use them.
    if (_activeState)
        _activeState->OnStateExit(*this);
    _activeState = nullptr;
    StopAllRoutines();
    _states.clear();
    _conditions.clear();
    _actions.clear();
    // Has to follow the three clears: the blocks and the states' lists live in this memory, and
    // their destructors must have run before it is given back.
    _graphMemory.release();
    _idleST = _runToCenterST = _findNewTargetST = _chaseEnemyST = _meeleAttackST = _retreatST = nullptr;
}

// Gives every argument as a float so that rows need one type only. The retreats count is converted
// here and turned back by IntArg, exact for whole numbers up to 2^24.
float AiInput::GraphConstants::Of(const AiArg& arg) const {
    switch (arg.Constant) {
    case AiConstant::None:
        return arg.Value;
    case AiConstant::AttackRadius:
        return attackRadius;
    case AiConstant::AttackMaxDelay:
        return attackMaxDelay;
    case AiConstant::MaxWobblingAngle:
        return maxWobblingAngle;
    case AiConstant::WobblingSpeed:
        return wobblingSpeed;
    case AiConstant::Bravery:
        return bravery;
    case AiConstant::RetreatDistance:
        return retreatDistance;
    case AiConstant::CircleReactionOffset:
        return circleReactionOffset;
    case AiConstant::RetreatsCount:
        return static_cast<float>(retreatsCount);
    case AiConstant::NonAggressiveTime:
        return nonAggressiveTime;
    case AiConstant::SkipAttackChance:
        return skipAttackChance;
    case AiConstant::SkipAbilityChance:
        return skipAbilityChance;
    }
    // Reached by a constant without a case above: the row's own number is used, with no error.
    return arg.Value;
}

// One build's context: the bot's constants, the match's zone and the shared blocks made so far.
struct AiInput::GraphBuild {
    // Refers to a local of BuildGraph, so a GraphBuild must not outlive that call.
    const GraphConstants& k;
    std::shared_ptr<const IMatchState> zone;
    std::vector<std::pair<std::string, GraphBlock>> shared;

    float Arg(const AiBlockRow& row, size_t i) const {
        // A row with too few arguments stops the build here instead of reading past the end of its
        // list.
        if (i >= row.Args.size())
            throw std::logic_error(
                fmt::format("A graph row of kind {} lacks its argument {}", static_cast<int>(row.Kind), i));
        return k.Of(row.Args[i]);
    }
    // Drops the fraction: 2.9 becomes 2.
    int IntArg(const AiBlockRow& row, size_t i) const { return static_cast<int>(Arg(row, i)); }
    // The default graph is built with a null zone, so a retreat, circle or POI-reset row in its
    // table would end in this throw.
    std::shared_ptr<const IMatchState> Zone() const {
        if (!zone)
            throw std::logic_error("A graph block reads the match's zone, but the graph is built without a match");
        return zone;
    }
    // Hands out the same block each time, so all rows that use one name share one object and
    // whatever it remembers.
    GraphBlock Shared(const std::string& name) const {
        for (const auto& [sharedName, block] : shared)
            if (sharedName == name)
                return block;
        throw std::logic_error(fmt::format("The graph has no shared block named '{}'", name));
    }
};

// Makes the one block a row describes, owned by the graph, and fills just one of the result's two
// pointers: action rows set the first, condition rows leave it null and set the second. A Shared
// row makes nothing and returns the block made earlier under its name. The switch has no default;
// a kind without a case falls through to the throw at the end.
AiInput::GraphBlock AiInput::MakeBlock(const AiBlockRow& row, const GraphBuild& build) {
    using enum AiBlockKind;
    const GraphConstants& k = build.k;
    switch (row.Kind) {
    case Shared:
        return build.Shared(row.Name);
    case Chase:
        return {&MakeAction<AI::Chase>(*this, build.Arg(row, 0), build.Arg(row, 1))};
    case Idle:
        return {&MakeAction<AI::Idle>()};
    case ClearAgroTable:
        return {&MakeAction<AI::ClearAgroTable>(CallTime::OnEnterState)};
    case ResetCurrentPOIPos:
        return {&MakeAction<AI::ResetCurrentPOIPos>(build.Zone(), build.Arg(row, 0))};
    case RandomRotationWobbling:
        return {&MakeAction<AI::RandomRotationWobbling>(build.Arg(row, 0), build.Arg(row, 1), build.Arg(row, 2))};
    case TryUseAAbilities:
        return {&MakeAction<AI::TryUseAAbilities>(build.Arg(row, 0))};
    case MeeleAttack:
        // The delay borders are a pair and do not fit a row's single numbers, so they come from
        // the constants directly.
        return {&MakeAction<AI::MeeleAttack>(*this, build.Arg(row, 0), build.Arg(row, 1), k.firstAttackDelayBorders)};
    case RotateToTarget:
        return {&MakeAction<AI::RotateToTarget>(CallTime::OnEnterState)};
    case FindRetreatTarget: {
        // The action works with the very check that transitions can test, not with a copy, so that
        // check must be a shared block. The cast gives null both for a condition of another type
        // and for a name that belongs to an action, whose condition pointer is null.
        auto* checker = dynamic_cast<AI::IsReadyForRetreat*>(build.Shared(row.Name).condition);
        if (!checker)
            throw std::logic_error(fmt::format("The retreat's readiness check '{}' is not one", row.Name));
        return {&MakeAction<AI::FindRetreatTarget>(build.Zone(), build.Arg(row, 0), *checker, build.Arg(row, 1))};
    }
    case AlwaysTrue:
        return {nullptr, &MakeCondition<AI::AlwaysTrue>(row.Desired)};
    case ChaseTargetReached:
        return {nullptr, &MakeCondition<AI::ChaseTargetReached>(row.Desired)};
    case DistanceToPOILessThan:
        return {nullptr, &MakeCondition<AI::DistanceToPOILessThan>(row.Desired, build.Arg(row, 0))};
    case DistanceToTopAgroLessThan:
        return {nullptr, &MakeCondition<AI::DistanceToTopAgroLessThan>(row.Desired, build.Arg(row, 0), *this)};
    case EnemiesInRangeCount:
        return {nullptr, &MakeCondition<AI::EnemiesInRangeCount>(row.Desired, build.IntArg(row, 0))};
    case IsAggressive:
        return {nullptr, &MakeCondition<AI::IsAggressive>(row.Desired)};
    case IsEnemyDead:
        return {nullptr, &MakeCondition<AI::IsEnemyDead>(row.Desired, *this)};
    case IsEnemyNearby:
        return {nullptr, &MakeCondition<AI::IsEnemyNearby>(row.Desired)};
    case IsInCircle:
        return {nullptr, &MakeCondition<AI::IsInCircle>(row.Desired, build.Zone(), build.Arg(row, 0))};
    case IsReadyForRetreat:
        return {nullptr, &MakeCondition<AI::IsReadyForRetreat>(row.Desired, *this, build.Arg(row, 0), false,
                                                               build.IntArg(row, 1))};
    case IsVisible:
        return {nullptr, &MakeCondition<AI::IsVisible>(row.Desired)};
    case Timer:
        return {nullptr, &MakeCondition<AI::Timer>(row.Desired, build.Arg(row, 0))};
    }
    throw std::logic_error(fmt::format("Unknown graph block kind {}", static_cast<int>(row.Kind)));
}

AiAction& AiInput::MakeGraphAction(const AiBlockRow& row, const GraphBuild& build) {
    const GraphBlock block = MakeBlock(row, build);
    // Tested on the result and not on the row's kind, because a Shared row can name either sort of
    // block. A block made in vain stays owned by the graph until the next reset.
    if (!block.action)
        throw std::logic_error(fmt::format("A graph state lists a condition among its actions ('{}')", row.Name));
    return *block.action;
}

AiCondition& AiInput::MakeGraphCondition(const AiBlockRow& row, const GraphBuild& build) {
    const GraphBlock block = MakeBlock(row, build);
    if (!block.condition)
        throw std::logic_error(fmt::format("A graph transition lists an action among its conditions ('{}')", row.Name));
    return *block.condition;
}

// Works in passes because rows refer to each other by name: first all states, so that a transition
// can lead to a later one, then the shared blocks, then each state's actions and transitions. A
// throw on the way leaves no active state, and the next build clears what was made.
void AiInput::BuildGraph(const AiGraphTable& table, std::shared_ptr<const IMatchState> zone) {
    ResetGraph();
    for (const AiStateRow& row : table.States)
        MakeState(row.Name, row.ActionsCapacity, row.TransitionsCapacity);

    // Asked once per build, so all blocks that name the same constant get the same number.
    const GraphConstants k = AskConstants();
    _attackRadius = k.attackRadius;
    _bravery = k.bravery;

    GraphBuild build{k, std::move(zone), {}};
    // The list grows as it is read, so a shared row can name only shared blocks listed before it.
    for (const auto& [name, row] : table.Shared)
        build.shared.emplace_back(name, MakeBlock(row, build));

    for (size_t i = 0; i < table.States.size(); ++i) {
        const AiStateRow& row = table.States[i];
        // Both lists have the same order: ResetGraph emptied _states and the first loop made one
        // state per row.
        AiState& state = *_states[i];
        for (const AiBlockRow& action : row.Actions)
            state.AddAction(MakeGraphAction(action, build));
        for (const AiTransitionRow& transition : row.Transitions) {
            std::vector<AiCondition*> conditions;
            conditions.reserve(transition.Conditions.size());
            for (const AiBlockRow& condition : transition.Conditions)
                conditions.push_back(&MakeGraphCondition(condition, build));
            // A misspelt target stops the build here instead of leaving a transition that leads
            // nowhere.
            AiState* target = FindState(transition.Target);
            if (!target)
                throw std::logic_error(
                    fmt::format("State '{}' leads to '{}', which the graph lacks", row.Name, transition.Target));
            state.AddTransition({*target, transition.Math, std::move(conditions)});
        }
    }
    _idleST = FindState("Idle");
    _runToCenterST = FindState("Run to center");
    _findNewTargetST = FindState("Find new target");
    _chaseEnemyST = FindState("Chase enemy");
    _meeleAttackST = FindState("Meele attack");
    _retreatST = FindState("Retreat");
}

// Kept apart from BuildGraph so that the callers can set the active point of interest in between;
// the start state's entry then already finds it.
void AiInput::StartGraph(const AiGraphTable& table) {
    AiState* start = FindState(table.Start);
    if (!start)
        throw std::logic_error(fmt::format("The graph lacks its start state '{}'", table.Start));
    SwitchState(*start);
}

void AiInput::CreateAiStatesForBattleRoyale(const std::shared_ptr<const IMatchState>& system) {
    if (!_agroTable || !system)
        throw std::runtime_error(fmt::format("Ai at {0} cannot build its graph: it failed to start or has no match",
                                             GetGameObject().Name()));
    const AiGraphTable& table = AiGraphTable::BattleRoyale();
    BuildGraph(table, system);
    Core::Transform* mode = system->MatchTransform();
    // Without a match transform the point of interest is placed under the controller's own
    // transform.
    Core::Transform& parent = mode ? *mode : GetTransform();
    SetActivePOI(SpawnPOI::Create(parent, system->MapCenter(), system->MapRadius(), false));
    StartGraph(table);
}

void AiInput::CreateDefaultAiStates() {
    if (!_agroTable)
        throw std::runtime_error(
            fmt::format("Ai at {0} cannot build its graph: it failed to start", GetGameObject().Name()));
    const AiGraphTable& table = AiGraphTable::Default();
    BuildGraph(table, nullptr);
    // Missing scene info is only logged: the graph still starts, with the active point of interest
    // left as it was, which may be null.
    if (SceneInfo)
        SetActivePOI(SceneInfo->GetRandomPointOfInterest(GetWorld()));
    else
        Core::Log::Error("Ai at {0} has no scene info to take its first point of interest from",
                         GetGameObject().Name());
    StartGraph(table);
}

} // namespace AI
