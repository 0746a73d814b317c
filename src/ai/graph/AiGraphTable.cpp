/*
 * Writes the two bot graphs out as constant tables, each built on first request and then handed
 * out by reference. Two helpers supply the rows both graphs have in common, and each Make function
 * adds its own states and transitions. Everything is tied together by text: a Use name must match
 * a key in Shared, and a transition's target and the start must match a state's name, so a rename
 * has to be made in all those places.
 */
#include "ai/graph/AiGraphTable.h"

#include <iterator>

namespace AI {

namespace {

using Math = AiTransition::TConditionsMath;
using enum AiBlockKind;
using enum AiConstant;

// Both graphs share one chase and these checks of the top agro, made first.
std::vector<std::pair<std::string, AiBlockRow>> ChaseAndEnemyChecks() {
    // enemyDead and enemyAlive are the same check with opposite Desired values. As a missing top
    // agro counts as dead, enemyAlive also implies that there is a top agro.
    return {
        {"chase", Make(Chase, {1.0f, 1.0f})},
        {"enemyDead", When(true, IsEnemyDead)},
        {"enemyAlive", When(false, IsEnemyDead)},
        {"enemyNearby", When(true, IsEnemyNearby)},
    };
}

// Both graphs fight alike: wobble, maybe an ability, the attack chain, facing the target.
std::vector<AiBlockRow> MeeleAttackActions() {
    // These rows are not shared blocks, so each state filled from them gets its own actions. The
    // named constants stay symbolic here and become numbers only when a bot's graph is built.
    return {Make(RandomRotationWobbling, {MaxWobblingAngle, WobblingSpeed, 0.3f}),
            Make(TryUseAAbilities, {SkipAbilityChance}), Make(MeeleAttack, {AttackMaxDelay, SkipAttackChance}),
            Make(RotateToTarget)};
}

AiGraphTable MakeBattleRoyale() {
    AiGraphTable t;
    t.Start = "Run to center";
    t.Shared = ChaseAndEnemyChecks();
    const std::pair<std::string, AiBlockRow> sightAndMood[] = {
        {"noEnemyNearby", When(false, IsEnemyNearby)},
        {"visible", When(true, IsVisible)},
        {"invisible", When(false, IsVisible)},
        {"aggressive", When(true, IsAggressive)},
        {"peaceful", When(false, IsAggressive)},
        {"retreatChecker", When(true, IsReadyForRetreat, {Bravery, RetreatsCount})},
    };
    // Appended after the common checks, which keeps those first in the order the shared blocks are
    // made.
    t.Shared.insert(t.Shared.end(), std::begin(sightAndMood), std::end(sightAndMood));
    AiBlockRow retreatTarget = Make(FindRetreatTarget, {RetreatDistance, NonAggressiveTime});
    // This name is not the action's own: it must equal the key of the shared readiness check
    // above, so that the action takes its retreats from the same object the transitions test.
    retreatTarget.Name = "retreatChecker";
    // Find new target and Retreat leave through a condition that is always met, so they serve as
    // short steps on the way back to Run to center. Run to center has two ways to Find new target:
    // after 3 seconds when outside the circle, after 7 wherever the bot is. Each Timer is written
    // in place rather than shared, because every check advances it.
    t.States = {
        {"Idle",
         1,
         3,
         {Make(Idle)},
         {
             {"Chase enemy", Math::And, {Use("visible"), Use("enemyNearby"), Use("enemyAlive")}},
             {"Run to center", Math::And, {Use("noEnemyNearby"), When(false, DistanceToPOILessThan, {0.5f})}},
             {"Find new target", Math::Or, {When(true, Timer, {2.0f})}},
         }},
        {"Run to center",
         2,
         4,
         {Use("chase")},
         {
             {"Chase enemy",
              Math::And,
              {Use("aggressive"), Use("visible"), When(true, IsInCircle, {CircleReactionOffset}), Use("enemyNearby"),
               Use("enemyAlive")}},
             {"Idle", Math::Or, {When(true, ChaseTargetReached)}},
             {"Find new target",
              Math::And,
              {When(false, IsInCircle, {CircleReactionOffset}), When(true, Timer, {3.0f})}},
             {"Find new target", Math::Or, {When(true, Timer, {7.0f})}},
         }},
        {"Find new target",
         2,
         1,
         {Make(ClearAgroTable), Make(ResetCurrentPOIPos, {3.0f})},
         {
             {"Run to center", Math::Or, {When(true, AlwaysTrue)}},
         }},
        {"Chase enemy",
         1,
         5,
         {Use("chase")},
         {
             {"Run to center", Math::Or, {Use("invisible"), Use("peaceful")}},
             {"Run to center", Math::Or, {Use("noEnemyNearby")}},
             {"Find new target", Math::Or, {When(false, IsInCircle, {CircleReactionOffset})}},
             {"Run to center", Math::Or, {Use("enemyDead")}},
             {"Meele attack", Math::Or, {When(true, DistanceToTopAgroLessThan, {AttackRadius})}},
             {"Retreat", Math::Or, {Use("retreatChecker"), When(true, EnemiesInRangeCount, {3.0f})}},
         }},
        {"Meele attack",
         3,
         3,
         MeeleAttackActions(),
         {
             {"Run to center", Math::Or, {Use("invisible"), Use("peaceful")}},
             {"Run to center", Math::Or, {Use("enemyDead")}},
             {"Retreat", Math::Or, {Use("retreatChecker")}},
             {"Chase enemy", Math::Or, {When(false, DistanceToTopAgroLessThan, {AttackRadius})}},
         }},
        {"Retreat",
         2,
         1,
         {retreatTarget, Make(ClearAgroTable)},
         {
             {"Run to center", Math::Or, {When(true, AlwaysTrue)}},
         }},
    };
    return t;
}

// The smaller graph uses no zone, visibility, mood or retreat checks; losing the enemy leads back
// to Idle.
AiGraphTable MakeDefault() {
    AiGraphTable t;
    t.Start = "Idle";
    t.Shared = ChaseAndEnemyChecks();
    // Chase and attack test the same radius with opposite Desired values, leaving no gap between
    // them: with a radius of 2, a distance of 1.9 leads to the attack and 2.0 back to the chase.
    t.States = {
        {"Idle",
         1,
         1,
         {Make(Idle)},
         {
             {"Chase enemy", Math::And, {Use("enemyNearby"), Use("enemyAlive")}},
         }},
        {"Chase enemy",
         1,
         3,
         {Use("chase")},
         {
             {"Idle", Math::Or, {When(false, IsEnemyNearby)}},
             {"Idle", Math::Or, {Use("enemyDead")}},
             {"Meele attack", Math::Or, {When(true, DistanceToTopAgroLessThan, {AttackRadius})}},
         }},
        {"Meele attack",
         3,
         2,
         MeeleAttackActions(),
         {
             {"Idle", Math::Or, {Use("enemyDead")}},
             {"Chase enemy", Math::Or, {When(false, DistanceToTopAgroLessThan, {AttackRadius})}},
         }},
    };
    return t;
}

} // namespace

const AiGraphTable& AiGraphTable::BattleRoyale() {
    // A function-local static is initialised once, even with several threads calling, and the
    // returned reference stays valid until static destruction at program exit.
    static const AiGraphTable table = MakeBattleRoyale();
    return table;
}

const AiGraphTable& AiGraphTable::Default() {
    // Built independently of the other table, so asking for one graph does not build both.
    static const AiGraphTable table = MakeDefault();
    return table;
}

} // namespace AI
