#pragma once

#include "ai/graph/AiTransition.h"

#include <string>
#include <utility>
#include <vector>

namespace AI {

// A bot's state graph as data: its states, the blocks several of them share, and what each
// state does and where it may go. AiInput builds a graph from one of these, making every block
// in the order the table lists it (states, then shared blocks, then each state's actions and
// transitions), so a table change is a graph change and nothing else.

// The balancer's answers for the bot, asked once per build.
enum class AiConstant {
    None,
    AttackRadius,
    AttackMaxDelay,
    MaxWobblingAngle,
    WobblingSpeed,
    Bravery,
    RetreatDistance,
    CircleReactionOffset,
    RetreatsCount,
    NonAggressiveTime,
    SkipAttackChance,
    SkipAbilityChance,
};

// A number a block is built with: written in the table, or one of the bot's constants.
struct AiArg {
    AiConstant Constant = AiConstant::None;
    float Value = 0.0f;

    AiArg(float value) : Value(value) {}
    AiArg(AiConstant constant) : Constant(constant) {}
};

// The blocks a table can make. The arguments a row gives follow the block's own constructor,
// after Desired and without the controller or the match state, which the builder passes.
enum class AiBlockKind {
    // A block made earlier, under the row's name.
    Shared,
    // Actions.
    Chase,                  // repath seconds, stop distance
    Idle,                   //
    ClearAgroTable,         // on entering the state
    ResetCurrentPOIPos,     // offset
    RandomRotationWobbling, // max angle, speed, smooth time
    TryUseAAbilities,       // skip chance
    MeeleAttack,            // max delay, skip chance; the first-attack delay borders are the bot's
    RotateToTarget,         // on entering the state
    FindRetreatTarget,      // retreat distance, non-aggressive seconds; the row's name: its readiness check
    // Conditions.
    AlwaysTrue,
    ChaseTargetReached,
    DistanceToPOILessThan,     // distance
    DistanceToTopAgroLessThan, // distance
    EnemiesInRangeCount,       // count
    IsAggressive,
    IsEnemyDead,
    IsEnemyNearby,
    IsInCircle,        // offset
    IsReadyForRetreat, // bravery, retreats count (the counter unused)
    IsVisible,
    Timer, // seconds
};

struct AiBlockRow {
    AiBlockKind Kind = AiBlockKind::Shared;
    bool Desired = true;
    std::vector<AiArg> Args;
    // Shared: the block's name; FindRetreatTarget: the name of its shared readiness check.
    std::string Name;
};

// A block made here and used only where it stands.
inline AiBlockRow Make(AiBlockKind kind, std::vector<AiArg> args = {}) { return {kind, true, std::move(args), {}}; }
// A condition made here, answering true when its check comes out as desired.
inline AiBlockRow When(bool desired, AiBlockKind kind, std::vector<AiArg> args = {}) {
    return {kind, desired, std::move(args), {}};
}
// A shared block, by name.
inline AiBlockRow Use(std::string name) { return {AiBlockKind::Shared, true, {}, std::move(name)}; }

struct AiTransitionRow {
    std::string Target;
    AiTransition::TConditionsMath Math = AiTransition::TConditionsMath::Or;
    std::vector<AiBlockRow> Conditions;
};

struct AiStateRow {
    std::string Name;
    // Only size the state's lists up front.
    int ActionsCapacity = 0;
    int TransitionsCapacity = 0;
    std::vector<AiBlockRow> Actions;
    // In evaluation order.
    std::vector<AiTransitionRow> Transitions;
};

struct AiGraphTable {
    std::vector<AiStateRow> States;
    // Made after the states, before any state is filled; named for Use.
    std::vector<std::pair<std::string, AiBlockRow>> Shared;
    std::string Start;

    // The battle-royale graph: bots head for spots of the shrinking zone, fight what they see
    // inside it and retreat when hurt or crowded.
    static const AiGraphTable& BattleRoyale();
    // The graph of a scene without a match: chase and attack whatever comes near.
    static const AiGraphTable& Default();
};

} // namespace AI
