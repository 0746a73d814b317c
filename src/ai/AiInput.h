#pragma once

#include "ai/senses/AgroTable.h"
#include "characters/actions/IAiActionContext.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

namespace Characters {
class BodyControl;
class Character;
} // namespace Characters
namespace Core {
class Time;
class Transform;
} // namespace Core
namespace Navigation {
class PathFollowingAgent;
class PathRequester;
} // namespace Navigation
namespace Progression {
class ValuesBalancer;
}

namespace AI {

class IMatchState;

class AiAction;
class AiCondition;
struct AiBlockRow;
struct AiGraphTable;
class AiState;
class EntityPOI;
class PointOfInterest;
class SceneInfo;

// The bot controller. It sits on the first child of a bot's character object, next to the
// sensing trigger volume, a path requester and a path-following agent; owns the bot's threat
// table and state graph, and ticks the graph faster while the bot is on screen. It never moves
// the character itself: its actions set the movement direction, call the attacks and turn the
// body.
class AiInput : public Core::Component, public Abilities::IAiActionContext {
public:
    enum class AiMode { Active = 0, Disabled = 1, Paused = 2 };

    // The fields up to _agroTable come first and together: every frame's countdown and every
    // tick read them, so they share a cache line or two.

    // Designer fields.
    float _onScreenUpdateRate = 0.1f;
    float _outScreenUpdateRate = 0.35f;

    // Runtime state read and written by the actions and conditions.
    AiMode Mode = AiMode::Active;
    // On screen; kept by the visibility observer of the current body.
    bool Visible = false;
    // Raised by the chase at the end of its path; cleared by chase, attack and retreat.
    bool TargetReached = false;
    // Cleared for a while by the retreat.
    bool IsAggressive = true;

private:
    float _updateTimer = 0.0f;
    // The world's clock, read by every frame's countdown.
    const Core::Time* _time = nullptr;
    AiState* _activeState = nullptr;
    Core::Transform* _me = nullptr;
    std::unique_ptr<AI::AgroTable> _agroTable;

public:
    // Designer fields.
    Progression::ValuesBalancer* _valuesBalancer = nullptr;
    // The scene's points of interest: the default graph and the find-new-task action use it.
    AI::SceneInfo* SceneInfo = nullptr;
    // Editor aids that no behaviour reads.
    bool Disable = false;
    bool CreateDefaultStates = false;
    bool DEBUGMODE = false;
    std::string _activeStateInfo = "Debuging info would be here...";
    std::vector<AI::AgroTable::AgroInfo> _debugAgroList;

    // Only the clear-active-entity-target action writes it.
    std::shared_ptr<EntityPOI> ActiveEntityTarget;

    AiInput();
    ~AiInput() override;

    // Leaves the active state (if any) and enters this one, also when it is the active one.
    void SwitchState(AiState& state);
    // Builds the battle-royale graph over the mode's state record and starts it in
    // "Run to center".
    void CreateAiStatesForBattleRoyale(const std::shared_ptr<const IMatchState>& system);
    // Builds the default graph and starts it in "Idle".
    void CreateDefaultAiStates();
    // Paused and Disabled also lock the character; Disabled stops every routine started on the
    // controller. Any other value is only stored.
    void SetAiMode(AiMode mode);
    void SetAiMode(int modeID) { SetAiMode(static_cast<AiMode>(modeID)); }
    // Hands the controller to the new body's visibility observer.
    void OnBodyChange(Characters::BodyControl& control);

    Characters::Character& Character() const;
    Navigation::PathRequester& PathRequester() const;
    AI::AgroTable& AgroTable() const { return *_agroTable; }
    bool HasAgroTable() const { return _agroTable != nullptr; }
    const std::shared_ptr<PointOfInterest>& ActivePOI() const { return _activePointOfInterst; }
    void SetActivePOI(std::shared_ptr<PointOfInterest> poi) { _activePointOfInterst = std::move(poi); }
    AiState* ActiveState() const { return _activeState; }
    float Bravery() const { return _bravery; }
    // Seconds between ticks: the on-screen rate while visible, the off-screen one otherwise.
    float UpdateRate() const { return Visible ? _onScreenUpdateRate : _outScreenUpdateRate; }
    // Seconds left until the next tick.
    float UpdateTimer() const { return _updateTimer; }
    // The graph's states by name, or null.
    AiState* FindState(const std::string& name) const;

    // What the actions' readiness checks ask.
    Core::Vector3 Position() const override;
    float AttackRadius() const override { return _attackRadius; }
    bool TopAgroExist(Characters::Character*& target) override;
    Characters::Character* GetCharacter() const override;

    // Throws when the parent has no Character or this object lacks the path components.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Physics::Collider& other) override;
    void OnTriggerExit(Physics::Collider& other) override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_onScreenUpdateRate", &AiInput::_onScreenUpdateRate),
                            Core::Field("_outScreenUpdateRate", &AiInput::_outScreenUpdateRate),
                            Core::Field("_valuesBalancer", &AiInput::_valuesBalancer),
                            Core::Field("SceneInfo", &AiInput::SceneInfo), Core::Field("Disable", &AiInput::Disable),
                            Core::Field("CreateDefaultStates", &AiInput::CreateDefaultStates),
                            Core::Field("DEBUGMODE", &AiInput::DEBUGMODE));
    }

private:
    // Enough for the battle-royale graph; a larger one takes further blocks.
    static constexpr size_t GraphMemoryBytes = 4096;
    struct GraphConstants;
    // Graph blocks live in _graphMemory: destroying one leaves its memory to the arena.
    struct DestroyInPlace {
        template <typename T> void operator()(T* block) const { block->~T(); }
    };
    template <typename T> using GraphPtr = std::unique_ptr<T, DestroyInPlace>;

    template <typename T, typename Base, typename... A>
    T& MakeInGraph(std::vector<GraphPtr<Base>>& owners, A&&... args);
    template <typename T, typename... A> T& MakeCondition(A&&... args);
    template <typename T, typename... A> T& MakeAction(A&&... args);
    AiState& MakeState(std::string name, int actions, int transitions);
    // A block a graph row makes (or names): an action or a condition.
    struct GraphBlock {
        AiAction* action = nullptr;
        AiCondition* condition = nullptr;
    };
    struct GraphBuild;
    GraphBlock MakeBlock(const AiBlockRow& row, const GraphBuild& build);
    AiAction& MakeGraphAction(const AiBlockRow& row, const GraphBuild& build);
    AiCondition& MakeGraphCondition(const AiBlockRow& row, const GraphBuild& build);
    // Makes the table's graph (replacing any earlier one) without starting it; zone may be null
    // for a table that does not read it.
    void BuildGraph(const AiGraphTable& table, std::shared_ptr<const IMatchState> zone);
    void StartGraph(const AiGraphTable& table);
    [[gnu::noinline]] void Tick();
    void ResetGraph();
    GraphConstants AskConstants() const;
    Characters::Character* SensedCharacter(Physics::Collider& other) const;
    void SenseAgain();

    Core::Ref<Characters::Character> _character;
    Core::Ref<Navigation::PathRequester> _pathRequester;
    Core::Ref<Navigation::PathFollowingAgent> _pathFollower;
    std::shared_ptr<PointOfInterest> _activePointOfInterst;
    float _attackRadius = 0.0f;
    float _bravery = 0.0f;

    // The graph: the controller owns every block for the bot's lifetime. The blocks and the
    // states' lists are laid out in build order in one arena, so a tick, which reads a state,
    // its transitions, their conditions and its actions, touches a few neighbouring cache lines
    // instead of a separate allocation each (off-screen bots tick seldom and find them cold).
    std::pmr::monotonic_buffer_resource _graphMemory{GraphMemoryBytes};
    std::vector<GraphPtr<AiState>> _states;
    std::vector<GraphPtr<AiCondition>> _conditions;
    std::vector<GraphPtr<AiAction>> _actions;
    AiState* _idleST = nullptr;
    AiState* _runToCenterST = nullptr;
    AiState* _findNewTargetST = nullptr;
    AiState* _chaseEnemyST = nullptr;
    AiState* _meeleAttackST = nullptr;
    AiState* _retreatST = nullptr;
    // The characters' colliders inside the sensing volume now, in the order they entered.
    struct SensedCollider {
        Core::Ref<Physics::Collider> Collider;
        Core::Ref<Characters::Character> Character;
    };
    std::vector<SensedCollider> _sensed;
    // Reported once, so a bot without a graph does not fill the log.
    bool _reportedNoGraph = false;
};

} // namespace AI
