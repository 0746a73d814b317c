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
#include "ai/graph/AiState.h"
#include "ai/senses/IMatchState.h"
#include "ai/senses/PointOfInterest.h"
#include "ai/senses/SceneInfo.h"
#include "ai/senses/VisibilityObserver.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"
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

using Math = AiTransition::TConditionsMath;

// The balancer's answers for one graph build.
struct AiInput::GraphConstants {
    float attackRadius = 0.0f;
    float attackMaxDelay = 0.0f;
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
};

AiInput::AiInput() = default;

// The graph's blocks listen to the threat table, so they go before it.
AiInput::~AiInput() {
    _states.clear();
    _conditions.clear();
    _actions.clear();
}

template <typename T, typename Base, typename... A>
T& AiInput::MakeInGraph(std::vector<GraphPtr<Base>>& owners, A&&... args) {
    GraphPtr<T> block(new (_graphMemory.allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...));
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

AiState& AiInput::MakeState(std::string name, int actions, int transitions) {
    return MakeInGraph<AiState>(_states, std::move(name), actions, transitions, &_graphMemory);
}

void AiInput::Awake() {
    _time = &GetWorld().GetTime();
    Core::GameObject* parent = GetGameObject().Parent();
    Characters::Character* character = parent ? parent->GetComponent<Characters::Character>() : nullptr;
    if (!character)
        throw std::runtime_error(
            fmt::format("Ai failed to connect to the Character {0}!", parent ? parent->Name() : std::string()));
    _character = character;

    if (Characters::BodyControl* control = character->Control.Get()) {
        control->OnSwipeBody.AddListener(*this, [this](Characters::BodyControl& swapped) { OnBodyChange(swapped); });
        OnBodyChange(*control);
    }

    auto* follower = GetComponent<Navigation::PathFollowingAgent>();
    if (!follower)
        throw std::runtime_error(
            fmt::format("Ai failed to connect to the PathFollowingAgent at {0}!", GetGameObject().Name()));
    _pathFollower = follower;
    follower->SetMovedTransform(parent->GetTransform());

    auto* requester = GetComponent<Navigation::PathRequester>();
    if (!requester)
        throw std::runtime_error(
            fmt::format("Ai failed to connect to the PathRequester at {0}!", GetGameObject().Name()));
    _pathRequester = requester;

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
    if (_updateTimer < 0.0f)
        Tick();
    else
        _updateTimer -= (_time ? *_time : GetWorld().GetTime()).DeltaTime();
}

void AiInput::Tick() {
    if (_agroTable && _agroTable->Count() == 0 && !_sensed.empty() && IsAggressive)
        SenseAgain();
    if (_activeState) {
        _activeState->OnState(*this);
    } else if (!_reportedNoGraph) {
        _reportedNoGraph = true;
        Core::Log::Error("Ai at {0} ticks without a state graph; build one when the bot is created",
                         GetGameObject().Name());
    }
    _updateTimer = UpdateRate();
}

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

Characters::Character& AiInput::Character() const { return *_character.Get(); }

Characters::Character* AiInput::GetCharacter() const { return _character.Get(); }

Navigation::PathRequester& AiInput::PathRequester() const { return *_pathRequester.Get(); }

Core::Vector3 AiInput::Position() const { return _me ? _me->Position() : GetTransform().Position(); }

bool AiInput::TopAgroExist(Characters::Character*& target) {
    target = nullptr;
    return _agroTable && _agroTable->TopAgroExist(target);
}

AiState* AiInput::FindState(const std::string& name) const {
    for (const auto& state : _states)
        if (state->ToString() == name)
            return state.get();
    return nullptr;
}

Characters::Character* AiInput::SensedCharacter(Physics::Collider& other) const {
    if (&other.GetTransform() == _me)
        return nullptr;
    return other.GetGameObject().GetComponent<Characters::Character>();
}

void AiInput::OnTriggerEnter(Physics::Collider& other) {
    if (!_agroTable)
        return;
    if (Characters::Character* character = SensedCharacter(other)) {
        _sensed.push_back({other, *character});
        _agroTable->TryAdd(character, -1);
    }
}

void AiInput::OnTriggerExit(Physics::Collider& other) {
    if (!_agroTable)
        return;
    if (Characters::Character* character = SensedCharacter(other)) {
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
    std::erase_if(_sensed, [](const SensedCollider& s) { return !s.Collider || !s.Character; });
    for (const SensedCollider& s : _sensed)
        if (Characters::Character* character = s.Character.Get(); character && character->IsAlive())
            _agroTable->TryAdd(character, -1);
}

AiInput::GraphConstants AiInput::AskConstants() const {
    GraphConstants k;
    const Progression::SavedValues* saved = _valuesBalancer->Values;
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
    if (_activeState)
        _activeState->OnStateExit(*this);
    _activeState = nullptr;
    StopAllRoutines();
    _states.clear();
    _conditions.clear();
    _actions.clear();
    _graphMemory.release();
    _idleST = _runToCenterST = _findNewTargetST = _chaseEnemyST = _meeleAttackST = _retreatST = nullptr;
}

void AiInput::CreateAiStatesForBattleRoyale(const std::shared_ptr<const IMatchState>& system) {
    if (!_agroTable || !system)
        throw std::runtime_error(fmt::format("Ai at {0} cannot build its graph: it failed to start or has no match",
                                             GetGameObject().Name()));
    ResetGraph();
    std::shared_ptr<const IMatchState> zone = system;

    AiState& idle = MakeState("Idle", 1, 3);
    AiState& runToCenter = MakeState("Run to center", 2, 4);
    AiState& findNewTarget = MakeState("Find new target", 2, 1);
    AiState& chaseEnemy = MakeState("Chase enemy", 1, 5);
    AiState& meeleAttack = MakeState("Meele attack", 3, 3);
    AiState& retreat = MakeState("Retreat", 2, 1);
    _idleST = &idle;
    _runToCenterST = &runToCenter;
    _findNewTargetST = &findNewTarget;
    _chaseEnemyST = &chaseEnemy;
    _meeleAttackST = &meeleAttack;
    _retreatST = &retreat;

    const GraphConstants k = AskConstants();
    _attackRadius = k.attackRadius;
    _bravery = k.bravery;

    Chase& chase = MakeAction<Chase>(*this, 1.0f, 1.0f);
    AiCondition& enemyDead = MakeCondition<IsEnemyDead>(true, *this);
    AiCondition& enemyAlive = MakeCondition<IsEnemyDead>(false, *this);
    AiCondition& enemyNearby = MakeCondition<IsEnemyNearby>(true);
    AiCondition& noEnemyNearby = MakeCondition<IsEnemyNearby>(false);
    AiCondition& visible = MakeCondition<IsVisible>(true);
    AiCondition& invisible = MakeCondition<IsVisible>(false);
    AiCondition& aggressive = MakeCondition<AI::IsAggressive>(true);
    AiCondition& peaceful = MakeCondition<AI::IsAggressive>(false);
    IsReadyForRetreat& retreatChecker =
        MakeCondition<IsReadyForRetreat>(true, *this, k.bravery, false, k.retreatsCount);

    idle.AddAction(MakeAction<Idle>());
    idle.AddTransition({chaseEnemy, Math::And, {&visible, &enemyNearby, &enemyAlive}});
    idle.AddTransition({runToCenter, Math::And, {&noEnemyNearby, &MakeCondition<DistanceToPOILessThan>(false, 0.5f)}});
    idle.AddTransition({findNewTarget, Math::Or, {&MakeCondition<Timer>(true, 2.0f)}});

    runToCenter.AddAction(chase);
    runToCenter.AddTransition({chaseEnemy,
                               Math::And,
                               {&aggressive, &visible, &MakeCondition<IsInCircle>(true, zone, k.circleReactionOffset),
                                &enemyNearby, &enemyAlive}});
    runToCenter.AddTransition({idle, Math::Or, {&MakeCondition<ChaseTargetReached>(true)}});
    runToCenter.AddTransition(
        {findNewTarget,
         Math::And,
         {&MakeCondition<IsInCircle>(false, zone, k.circleReactionOffset), &MakeCondition<Timer>(true, 3.0f)}});
    runToCenter.AddTransition({findNewTarget, Math::Or, {&MakeCondition<Timer>(true, 7.0f)}});

    findNewTarget.AddAction(MakeAction<ClearAgroTable>(CallTime::OnEnterState));
    findNewTarget.AddAction(MakeAction<ResetCurrentPOIPos>(zone, 3.0f));
    findNewTarget.AddTransition({runToCenter, Math::Or, {&MakeCondition<AlwaysTrue>(true)}});

    chaseEnemy.AddAction(chase);
    chaseEnemy.AddTransition({runToCenter, Math::Or, {&invisible, &peaceful}});
    chaseEnemy.AddTransition({runToCenter, Math::Or, {&noEnemyNearby}});
    chaseEnemy.AddTransition(
        {findNewTarget, Math::Or, {&MakeCondition<IsInCircle>(false, zone, k.circleReactionOffset)}});
    chaseEnemy.AddTransition({runToCenter, Math::Or, {&enemyDead}});
    chaseEnemy.AddTransition(
        {meeleAttack, Math::Or, {&MakeCondition<DistanceToTopAgroLessThan>(true, k.attackRadius, *this)}});
    chaseEnemy.AddTransition({retreat, Math::Or, {&retreatChecker, &MakeCondition<EnemiesInRangeCount>(true, 3)}});

    meeleAttack.AddAction(MakeAction<RandomRotationWobbling>(k.maxWobblingAngle, k.wobblingSpeed, 0.3f));
    meeleAttack.AddAction(MakeAction<TryUseAAbilities>(k.skipAbilityChance));
    meeleAttack.AddAction(
        MakeAction<MeeleAttack>(*this, k.attackMaxDelay, k.skipAttackChance, k.firstAttackDelayBorders));
    meeleAttack.AddAction(MakeAction<RotateToTarget>(CallTime::OnEnterState));
    meeleAttack.AddTransition({runToCenter, Math::Or, {&invisible, &peaceful}});
    meeleAttack.AddTransition({runToCenter, Math::Or, {&enemyDead}});
    meeleAttack.AddTransition({retreat, Math::Or, {&retreatChecker}});
    meeleAttack.AddTransition(
        {chaseEnemy, Math::Or, {&MakeCondition<DistanceToTopAgroLessThan>(false, k.attackRadius, *this)}});

    retreat.AddAction(MakeAction<FindRetreatTarget>(zone, k.retreatDistance, retreatChecker, k.nonAggressiveTime));
    retreat.AddAction(MakeAction<ClearAgroTable>(CallTime::OnEnterState));
    retreat.AddTransition({runToCenter, Math::Or, {&MakeCondition<AlwaysTrue>(true)}});

    Core::Transform* mode = system->MatchTransform();
    Core::Transform& parent = mode ? *mode : GetTransform();
    SetActivePOI(SpawnPOI::Create(parent, system->MapCenter(), system->MapRadius(), false));
    SwitchState(runToCenter);
}

void AiInput::CreateDefaultAiStates() {
    if (!_agroTable)
        throw std::runtime_error(
            fmt::format("Ai at {0} cannot build its graph: it failed to start", GetGameObject().Name()));
    ResetGraph();

    AiState& idle = MakeState("Idle", 1, 1);
    AiState& chaseEnemy = MakeState("Chase enemy", 1, 3);
    AiState& meeleAttack = MakeState("Meele attack", 3, 2);
    _idleST = &idle;
    _chaseEnemyST = &chaseEnemy;
    _meeleAttackST = &meeleAttack;

    const GraphConstants k = AskConstants();
    _attackRadius = k.attackRadius;
    _bravery = k.bravery;

    Chase& chase = MakeAction<Chase>(*this, 1.0f, 1.0f);
    AiCondition& enemyDead = MakeCondition<IsEnemyDead>(true, *this);
    AiCondition& enemyAlive = MakeCondition<IsEnemyDead>(false, *this);
    AiCondition& enemyNearby = MakeCondition<IsEnemyNearby>(true);

    idle.AddAction(MakeAction<Idle>());
    idle.AddTransition({chaseEnemy, Math::And, {&enemyNearby, &enemyAlive}});

    chaseEnemy.AddAction(chase);
    chaseEnemy.AddTransition({idle, Math::Or, {&MakeCondition<IsEnemyNearby>(false)}});
    chaseEnemy.AddTransition({idle, Math::Or, {&enemyDead}});
    chaseEnemy.AddTransition(
        {meeleAttack, Math::Or, {&MakeCondition<DistanceToTopAgroLessThan>(true, k.attackRadius, *this)}});

    meeleAttack.AddAction(MakeAction<RandomRotationWobbling>(k.maxWobblingAngle, k.wobblingSpeed, 0.3f));
    meeleAttack.AddAction(MakeAction<TryUseAAbilities>(k.skipAbilityChance));
    meeleAttack.AddAction(
        MakeAction<MeeleAttack>(*this, k.attackMaxDelay, k.skipAttackChance, k.firstAttackDelayBorders));
    meeleAttack.AddAction(MakeAction<RotateToTarget>(CallTime::OnEnterState));
    meeleAttack.AddTransition({idle, Math::Or, {&enemyDead}});
    meeleAttack.AddTransition(
        {chaseEnemy, Math::Or, {&MakeCondition<DistanceToTopAgroLessThan>(false, k.attackRadius, *this)}});

    if (SceneInfo)
        SetActivePOI(SceneInfo->GetRandomPointOfInterest(GetWorld()));
    else
        Core::Log::Error("Ai at {0} has no scene info to take its first point of interest from",
                         GetGameObject().Name());
    SwitchState(idle);
}

void AiInput::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    const auto& s = static_cast<const AiInput&>(source);
    _onScreenUpdateRate = s._onScreenUpdateRate;
    _outScreenUpdateRate = s._outScreenUpdateRate;
    _valuesBalancer = s._valuesBalancer;
    SceneInfo = s.SceneInfo;
    Disable = s.Disable;
    CreateDefaultStates = s.CreateDefaultStates;
    DEBUGMODE = s.DEBUGMODE;
}

} // namespace AI
