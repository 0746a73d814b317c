/*
 * Exercises the rules that actions share: cooldowns clamp at zero, count down by frame, hold while
 * the object is inactive and block both TryAction and the AI readiness check. A probe ability
 * records the calls the base class makes to it, and a fake AI context supplies the position,
 * radius and top enemy that a readiness rule asks for. The last group puts the same check to real
 * melee abilities on spawned bots. Frames advance only when a test steps the world, so cooldowns
 * can be checked frame by frame.
 */
#include "abilities/active/PercChargedAttack.h"
#include "characters/Character.h"
#include "characters/actions/ActiveAbility.h"
#include "characters/actions/AtackAction.h"
#include "characters/actions/IAiActionContext.h"
#include "platform/core/GameObject.h"
#include "support/Arena.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Characters::Character;
using Core::Vector3;
using TestSupport::ArenaTest;
using TestSupport::WorldTest;

// Counts what the base class asks of a concrete action.
class ProbeAbility : public Abilities::ActiveAbility {
public:
    int Performed = 0;
    int RuleAsked = 0;
    std::vector<float> CooldownSeenByOnUpdate;

    void PerformAction(Character&) override {
        ++Performed;
        // The probe starts its cooldown itself, adding the full length to what is left. The
        // TryAction test depends on this for its later calls to be refused.
        SetCurrentCooldown(CurrentCooldown() + Cooldown());
    }
    bool TryCastActionFromAI(Abilities::IAiActionContext&, int& priority) override {
        ++RuleAsked;
        // Any value other than the -1 of a refusal would do; it shows that the rule's own priority
        // reaches the caller.
        priority = 7;
        return true;
    }
    // Keeps the value as OnUpdate sees it, which reveals whether the countdown for that frame has
    // already run.
    void OnUpdate() override { CooldownSeenByOnUpdate.push_back(CurrentCooldown()); }
};

class FakeAi : public Abilities::IAiActionContext {
public:
    Vector3 At;
    float Radius = 1.0f;
    Character* Top = nullptr;

    Vector3 Position() const override { return At; }
    float AttackRadius() const override { return Radius; }
    // Writes the target even when there is none, so a caller gets null along with false.
    bool TopAgroExist(Character*& target) override {
        target = Top;
        return Top != nullptr;
    }
    // There is no character behind this AI, so the readiness rules tested here must manage without
    // one.
    Character* GetCharacter() const override { return nullptr; }
};

struct ClampCase {
    float Set;
    float Stored;
};

class CharacterActionClamp : public WorldTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CharacterActionClamp, BothCooldownsAreNeverNegative) {
    auto& action = T.CreateWith<ProbeAbility>("Action");
    action.SetCooldown(GetParam().Set);
    action.SetCurrentCooldown(GetParam().Set);
    EXPECT_EQ(action.Cooldown(), GetParam().Stored);
    EXPECT_EQ(action.CurrentCooldown(), GetParam().Stored);
}

INSTANTIATE_TEST_SUITE_P(Values, CharacterActionClamp,
                         ::testing::Values(ClampCase{-3.0f, 0.0f}, ClampCase{0.0f, 0.0f}, ClampCase{1.5f, 1.5f}));

TEST_F(WorldTest, CooldownTicksEveryFrameBeforeOnUpdateAndStopsAtZero) {
    auto& action = T.CreateWith<ProbeAbility>("Action");
    // At 0.02 seconds a frame, 0.05 becomes 0.03, then 0.01, then 0 where plain subtraction would
    // give -0.01, and it stays there.
    action.SetCurrentCooldown(0.05f);
    T.StepFrames(4);
    ASSERT_EQ(action.CooldownSeenByOnUpdate.size(), 4u);
    EXPECT_NEAR(action.CooldownSeenByOnUpdate[0], 0.03f, 1e-6f);
    EXPECT_NEAR(action.CooldownSeenByOnUpdate[1], 0.01f, 1e-6f);
    EXPECT_EQ(action.CooldownSeenByOnUpdate[2], 0.0f);
    EXPECT_EQ(action.CooldownSeenByOnUpdate[3], 0.0f);
}

TEST_F(WorldTest, CooldownHoldsWhileTheObjectIsInactive) {
    auto& action = T.CreateWith<ProbeAbility>("Action");
    action.SetCurrentCooldown(1.0f);
    action.GetGameObject().SetActive(false);
    T.StepFrames(10);
    EXPECT_EQ(action.CurrentCooldown(), 1.0f);
}

TEST_F(ArenaTest, TryActionRunsOnlyOnceTheCooldownIsExactlyZero) {
    Character& user = A.SpawnBot({0, 0, 0});
    auto& action = user.GetGameObject().AddComponent<ProbeAbility>();
    action._basicCooldown = 0.3f;
    action.TryAction(user);
    ASSERT_EQ(action.Performed, 1);
    int frames = 0;
    // Tries the action before each frame, so a cooldown that let one call through early would
    // raise Performed. The limit of 100 frames ends the loop if the cooldown fails to run down.
    while (action.CurrentCooldown() > 0.0f && frames++ < 100) {
        action.TryAction(user);
        A.T.StepFrame();
    }
    EXPECT_EQ(action.Performed, 1);
    // 0.3 / 0.02 is 15; one frame either way allows for rounding in the repeated subtraction.
    EXPECT_NEAR(frames, 15, 1) << "0.3 s of 0.02 s frames";
    action.TryAction(user);
    EXPECT_EQ(action.Performed, 2);
}

TEST_F(WorldTest, ReadinessDuringCooldownSaysNoWithoutAskingTheRule) {
    auto& action = T.CreateWith<ProbeAbility>("Action");
    FakeAi ai;
    int priority = 0;
    action.SetCurrentCooldown(0.1f);
    EXPECT_FALSE(action.AIReadinessCheck(ai, priority));
    // A refusal overwrites the caller's priority, which was 0 before the call.
    EXPECT_EQ(priority, -1);
    EXPECT_EQ(action.RuleAsked, 0);
    action.SetCurrentCooldown(0.0f);
    EXPECT_TRUE(action.AIReadinessCheck(ai, priority));
    EXPECT_EQ(priority, 7);
}

struct ReadinessCase {
    const char* Name;
    bool Charged;
    bool TopEnemy;
    float Distance;
    bool Ready;
    int Priority;
};

class MeleeReadiness : public ArenaTest, public ::testing::WithParamInterface<ReadinessCase> {};

// Both melee actions want a top enemy strictly inside the bot's attack radius (1 here).
TEST_P(MeleeReadiness, WantsATopEnemyInsideTheAttackRadius) {
    const ReadinessCase& c = GetParam();
    Character& bot = A.SpawnBot({0, 0, 0}, 1);
    Character& enemy = A.SpawnBot({0, 0, c.Distance}, 2);
    // The bot's own attack serves the plain cases; the charged ones add their ability to the same
    // bot and run through the same check.
    Abilities::CharacterAction* action = bot.AttactAbility.Get();
    if (c.Charged)
        action = &bot.GetGameObject().AddComponent<Abilities::PercChargedAttack>();
    FakeAi ai;
    // The enemy stands in the world in all cases, but the AI names it only when TopEnemy is set.
    // The cases without one therefore show that a character 0.5 away is not enough by itself.
    ai.Top = c.TopEnemy ? &enemy : nullptr;
    int priority = 0;
    EXPECT_EQ(action->AIReadinessCheck(ai, priority), c.Ready);
    EXPECT_EQ(priority, c.Priority);
}

// A distance of exactly 1.0 is refused, since the radius itself is outside. When ready, the
// charged attack reports 10 against the plain attack's 1, and each refusal gives -1.
INSTANTIATE_TEST_SUITE_P(Cases, MeleeReadiness,
                         ::testing::Values(ReadinessCase{"AttackClose", false, true, 0.5f, true, 1},
                                           ReadinessCase{"AttackAtRadius", false, true, 1.0f, false, -1},
                                           ReadinessCase{"AttackFar", false, true, 3.0f, false, -1},
                                           ReadinessCase{"AttackNoEnemy", false, false, 0.5f, false, -1},
                                           ReadinessCase{"ChargedClose", true, true, 0.5f, true, 10},
                                           ReadinessCase{"ChargedAtRadius", true, true, 1.0f, false, -1},
                                           ReadinessCase{"ChargedNoEnemy", true, false, 0.5f, false, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
