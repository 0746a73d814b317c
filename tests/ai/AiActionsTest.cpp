/*
 * Runs AI actions by hand, calling their enter, update and exit hooks directly on a bot in a small
 * arena, and checks what they change: the bot's movement and heading, its threat table, its flags
 * and its active point. Each test decides itself which hook is called and when. Effects spread
 * over time, such as swings or swaying, appear after the arena is stepped by seconds or frames.
 * The clamp, the smoother and the logging action are tested without the bot arena.
 */
#include "AiTestSupport.h"
#include "ai/actions/ClearAgroTable.h"
#include "ai/actions/DebugAction.h"
#include "ai/actions/FindRetreatTarget.h"
#include "ai/actions/Idle.h"
#include "ai/actions/MeeleAttack.h"
#include "ai/actions/RandomRotationWobbling.h"
#include "ai/actions/ResetCurrentPOIPos.h"
#include "ai/actions/RotateToTarget.h"
#include "ai/actions/SpawnPOI.h"
#include "ai/actions/TryUseAAbilities.h"
#include "ai/conditions/IsReadyForRetreat.h"
#include "ai/senses/PointOfInterest.h"
#include "characters/actions/ActiveAbility.h"
#include "characters/actions/AtackAction.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "progression/MonsterAbilityDescription.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using AI::CallTime;
using AiTest::BotArena;
using Characters::Character;
using Core::Vector3;

class AiActionsTest : public AiTest::BotArenaTest {
protected:
    // Some actions move or replace the active point, and PointPosition reads through its pointer,
    // so every test of this fixture starts with one.
    AiActionsTest() : Ai(B.SpawnBot({0, 0, 0}, 1)), Bot(Ai.Character()) {
        Core::GameObject& anchor = B.A.T.Create("Active point");
        Ai.SetActivePOI(std::make_shared<AI::PointOfInterest>(anchor.GetTransform(), false));
    }
    // Sides count up from 10 with the size of the table, so enemies differ from the bot's side 1
    // and, while they stay listed, from each other. After the table is cleared the numbering
    // starts at 10 again.
    Character& Enemy(Vector3 at, int agro = 5) {
        Character& enemy = B.SpawnCharacter(at, 10 + Ai.AgroTable().Count());
        Ai.AgroTable().TryAdd(&enemy, agro);
        return enemy;
    }
    Vector3 PointPosition() const { return Ai.ActivePOI()->Position(); }

    AI::AiInput& Ai;
    Character& Bot;
};

TEST_F(AiActionsTest, IdleStopsAWalkingBot) {
    Bot.SetMovementDirection({1, 0, 0});
    AI::Idle idle;
    idle.OnStateEnter(Ai);
    EXPECT_EQ(Bot.MovementDirection(), Vector3::Zero());
    EXPECT_EQ(idle.ToString(), "Idle");
}

TEST_F(AiActionsTest, ResetPointStaysInTheInsetSquareAtGroundLevel) {
    // Radius 10 less the offset 3 leaves 7 to each side of the centre: x from -3 to 11 and z from
    // -13 to 1. The point differs from one entry to the next, so many rounds are run to probe the
    // bounds.
    B.Zone->ZoneCenter = {4, 0, -6};
    B.Zone->CurrentZoneRadius = 10.0f;
    AI::ResetCurrentPOIPos reset(B.Zone, 3.0f);
    for (int i = 0; i < 200; ++i) {
        reset.OnStateEnter(Ai);
        const Vector3 p = PointPosition();
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_GE(p.x, 4.0f - 7.0f);
        EXPECT_LE(p.x, 4.0f + 7.0f);
        EXPECT_GE(p.z, -6.0f - 7.0f);
        EXPECT_LE(p.z, -6.0f + 7.0f);
    }
}

// When the zone is smaller than the offset the bounds cross; the lower bound is tested first.
TEST(ResetCurrentPOIPosTest, ClampTestsTheLowerBoundFirst) {
    struct Case {
        float Value, Lower, Upper, Expected;
    };
    // The last three rows have crossed bounds, 2 and -2. The 0 is below 2 and gives 2; the 3
    // passes that first test, is above -2 and gives -2.
    const Case cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 2, -2, 2}, {3, 2, -2, -2}, {-5, 2, -2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AI::ResetCurrentPOIPos::ClampLowerFirst(c.Value, c.Lower, c.Upper), c.Expected)
            << c.Value << " in [" << c.Lower << ", " << c.Upper << "]";
}

struct RetreatCase {
    const char* Name;
    bool WithEnemy;
    float ZoneRadius;
    Vector3 Expected;
    float Tolerance;
};

TEST_F(AiActionsTest, RetreatGoesAwayFromTheThreatInsideTheZone) {
    const RetreatCase cases[] = {
        {"enemy 1 east, large zone: 10 west", true, 60.0f, {-10, 0, 0}, 1e-4f},
        {"small zone: within 2 of the centre", true, 5.5f, {-2, 0, 0}, 1e-4f},
        {"no enemy: backwards from the facing", false, 60.0f, {0, 0, -10}, 1e-3f},
    };
    for (const RetreatCase& c : cases) {
        // Table, facing and zone are set anew for each row, or the enemy of an earlier row would
        // still be the threat in the row without one.
        Ai.AgroTable().Clear();
        if (c.WithEnemy)
            Enemy({1, 0, 0});
        TestSupport::Arena::Face(Bot, {0, 0, 1});
        B.Zone->ZoneCenter = {0, 0, 0};
        B.Zone->CurrentZoneRadius = c.ZoneRadius;
        // The checker starts with 3 retreats and entering the action uses one up, hence the 2
        // expected below.
        AI::IsReadyForRetreat checker(true, Ai, 0.5f, false, 3);
        AI::FindRetreatTarget retreat(B.Zone, 10.0f, checker, 2.0f);
        Ai.TargetReached = true;
        retreat.OnStateEnter(Ai);
        const Vector3 p = PointPosition();
        EXPECT_NEAR(p.x, c.Expected.x, c.Tolerance) << c.Name;
        EXPECT_NEAR(p.z, c.Expected.z, c.Tolerance) << c.Name;
        EXPECT_EQ(checker.RetreatsCount(), 2) << c.Name;
        EXPECT_FALSE(Ai.TargetReached) << c.Name;
        // The retreat leaves a routine waiting to make the bot aggressive again. It is stopped and
        // the flag is restored by hand, so that the next row starts as the first did.
        Ai.StopAllRoutines();
        Ai.IsAggressive = true;
    }
}

TEST_F(AiActionsTest, RetreatMakesTheBotPeacefulForAWhile) {
    AI::IsReadyForRetreat checker(true, Ai, 0.5f, false, 1);
    AI::FindRetreatTarget retreat(B.Zone, 10.0f, checker, 2.0f);
    retreat.OnStateEnter(Ai);
    EXPECT_FALSE(Ai.IsAggressive);
    B.Seconds(1.9);
    EXPECT_FALSE(Ai.IsAggressive);
    B.Seconds(0.2);
    EXPECT_TRUE(Ai.IsAggressive);
}

// Swings start after the first delay; a skipped swing still waits a full cooldown.
TEST_F(AiActionsTest, MeleeRhythm) {
    struct Case {
        float SkipChance;
        bool Swings;
    };
    for (const Case c : {Case{0.0f, true}, Case{1.0f, false}}) {
        int swings = 0;
        float firstSwing = -1.0f;
        // The connection is scoped to the row because the listener captures swings and firstSwing
        // by reference, and both end with the row.
        Core::ScopedConnection listener = Bot.OnAttack.AddListener([&] {
            ++swings;
            if (firstSwing < 0)
                firstSwing = B.A.T.World.GetTime().ElapsedTime();
        });
        const float start = B.A.T.World.GetTime().ElapsedTime();
        // Equal bounds make the first delay exactly 0.5 s, and a skip chance of 0 or 1 takes the
        // other random choice out. The check at 0.45 s is thus just ahead of the first possible
        // swing.
        AI::MeeleAttack attack(Ai, 0.0f, c.SkipChance, {0.5f, 0.5f});
        attack.OnStateEnter(Ai);
        B.Seconds(0.45);
        EXPECT_EQ(swings, 0) << "not before the first delay";
        B.Seconds(4.0);
        EXPECT_TRUE(attack.AttackRoutine()) << "the chain keeps going";
        EXPECT_GE(attack.AttackCoolDown(), Bot.AttactAbility->Cooldown());
        if (c.Swings) {
            EXPECT_GE(swings, 3);
            EXPECT_GE(firstSwing - start, 0.5f);
        } else {
            EXPECT_EQ(swings, 0);
        }
        Ai.TargetReached = true;
        attack.OnStateExit(Ai);
        EXPECT_FALSE(attack.AttackRoutine());
        EXPECT_FALSE(Ai.TargetReached);
        const int before = swings;
        B.Seconds(2.0);
        EXPECT_EQ(swings, before) << "leaving stops the live link of the chain";
    }
}

TEST_F(AiActionsTest, MeleeDescribesItsTarget) {
    AI::MeeleAttack attack(Ai, 0.0f, 0.0f, {0.5f, 2.0f});
    Character& enemy = Enemy({30, 0, 30});
    enemy.GetGameObject().SetName("Rival");
    EXPECT_EQ(attack.ToString(), "Meele attack against Rival");
}

TEST_F(AiActionsTest, AbilityOnlyWhenThereIsOneAndItIsReady) {
    Ai.CreateDefaultAiStates();
    Enemy({0.5f, 0, 0});
    int uses = 0;
    Bot.OnAttack2.AddListener([&](const Progression::MonsterAbilityDescription&) { ++uses; });
    AI::TryUseAAbilities ability(0.0f);
    ability.OnState(Ai);
    EXPECT_EQ(uses, 0) << "a baby has no active ability";

    // The same action object is used after the body changes, so the ability must be looked up when
    // the hook runs, not when the action is built.
    Bot.Control->SwipeBody(B.A.Monster("boulderkin"));
    ASSERT_NE(Bot.Attact2Ability(), nullptr);
    ability.OnState(Ai);
    EXPECT_EQ(uses, 1);
    B.Frames(30);
    ability.OnState(Ai);
    EXPECT_EQ(uses, 1) << "not while it cools down";
}

TEST_F(AiActionsTest, WobbleSwaysAroundTheEntryHeading) {
    TestSupport::Arena::Face(Bot, {1, 0, 0});
    Bot.SetMovementDirection(Vector3::Zero());
    const float maxAngle = 25.0f, speed = 45.0f;
    AI::RandomRotationWobbling wobble(maxAngle, speed, 0.3f);
    wobble.OnStateEnter(Ai);
    EXPECT_NEAR(wobble.NormalRotation(), 90.0f, 1e-3f);
    Core::Transform& body = Bot.Control->CurrentBodyTransf();
    float last = body.EulerAngles().y;
    float lowest = 90.0f, highest = 90.0f;
    for (int frame = 0; frame < 500; ++frame) {
        B.Frames(1);
        const Vector3 e = body.EulerAngles();
        // Euler angles wrap, so a tiny tilt may read as 359.9 instead of -0.1. DeltaAngle takes
        // the short way round and gives a size of 0.1 for both.
        EXPECT_NEAR(std::fabs(Core::Mathf::DeltaAngle(0.0f, e.x)), 0.0f, 1e-3f);
        EXPECT_NEAR(std::fabs(Core::Mathf::DeltaAngle(0.0f, e.z)), 0.0f, 1e-3f);
        EXPECT_LE(std::fabs(Core::Mathf::DeltaAngle(90.0f, e.y)), maxAngle + 1e-3f);
        EXPECT_LE(std::fabs(Core::Mathf::DeltaAngle(last, e.y)), speed * B.A.T.FrameSeconds + 1e-3f);
        lowest = std::min(lowest, e.y);
        highest = std::max(highest, e.y);
        last = e.y;
    }
    // A bot that never turned would pass the limits above, so this asks for a real swing. Plain
    // minimum and maximum are enough, as 90 - 25 = 65 to 90 + 25 = 115 stays clear of the wrap.
    EXPECT_GT(highest - lowest, 5.0f) << "it does sway";
    wobble.OnStateExit(Ai);
    B.Frames(1);
    EXPECT_FLOAT_EQ(body.EulerAngles().y, last) << "stopped on exit";
}

// The smoother never passes its goal and rests there with no speed left.
TEST(RandomRotationWobblingTest, SmootherStopsAtTheGoal) {
    float velocity = 2.0f;
    float value = 0.0f;
    for (int i = 0; i < 200; ++i)
        value = AI::RandomRotationWobbling::SmoothDamp(value, 10.0f, velocity, 0.3f, 45.0f, 0.02f);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_LT(std::fabs(velocity), 1.0f);
    // At speed 100 a step of 0.02 s would cover about 2 with only 0.01 to go. The result is then
    // the goal itself, and the velocity, passed by reference, is zeroed.
    velocity = 100.0f;
    EXPECT_EQ(AI::RandomRotationWobbling::SmoothDamp(9.99f, 10.0f, velocity, 0.3f, 45.0f, 0.02f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST_F(AiActionsTest, RotateFacesTheTopAgroOnTheGround) {
    // The enemy stands 2 higher than the bot. Height is dropped from the direction, so (3, 2, 3)
    // becomes about (0.707, 0, 0.707) and the bot does not tilt.
    Enemy({3, 2, 3});
    AI::RotateToTarget rotate(CallTime::OnEnterState);
    rotate.OnState(Ai);
    rotate.OnStateExit(Ai);
    const Vector3 before = Bot.Control->CurrentBodyTransf().Forward();
    EXPECT_NEAR(before.z, 1.0f, 1e-4f) << "only the named hook turns";
    rotate.OnStateEnter(Ai);
    const Vector3 forward = Bot.Control->CurrentBodyTransf().Forward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
}

TEST_F(AiActionsTest, ClearTableInItsHook) {
    Enemy({30, 0, 30});
    AI::ClearAgroTable clear(CallTime::OnExitState);
    clear.OnStateEnter(Ai);
    clear.OnState(Ai);
    EXPECT_EQ(Ai.AgroTable().Count(), 1);
    clear.OnStateExit(Ai);
    EXPECT_EQ(Ai.AgroTable().Count(), 0);
}

TEST_F(AiActionsTest, SpawnedPointsLieInTheDiscUnderTheirParent) {
    Core::GameObject& parent = B.A.T.Create("Parent");
    for (int i = 0; i < 50; ++i) {
        auto point = AI::SpawnPOI::Create(parent.GetTransform(), {10, 5, 10}, 4.0f, true);
        EXPECT_TRUE(point->IsDynamic);
        EXPECT_EQ(point->ToString(), "Runtime POI");
        EXPECT_EQ(point->Anchor()->Parent(), &parent.GetTransform());
        const Vector3 p = point->Position();
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_LE(Vector3::Distance(p, {10, 0, 10}), 4.0f + 1e-4f);
    }
    AI::SpawnPOI spawn(parent.GetTransform(), {0, 0, 0}, 1.0f, false, true);
    // Holding the old point keeps it alive, so the new one cannot get the same address and look
    // unchanged.
    const auto before = Ai.ActivePOI();
    spawn.OnStateEnter(Ai);
    EXPECT_NE(Ai.ActivePOI(), before);
}

TEST(DebugActionTest, WritesAtTheLevelOfItsType) {
    struct Case {
        int Type;
        std::vector<Core::LogLevel> Levels;
    };
    const Case cases[] = {
        {0, {Core::LogLevel::Info}}, {1, {Core::LogLevel::Warning}}, {2, {Core::LogLevel::Error}}, {3, {}}};
    TestSupport::TestWorld T;
    Core::GameObject& object = T.Create("Bot");
    object.SetActive(false);
    auto& ai = object.AddComponent<AI::AiInput>();
    for (const Case& c : cases) {
        Core::LogCapture log;
        AI::DebugAction action(CallTime::OnState, "hello", c.Type);
        // All three hooks are called but one entry is expected for types 0 to 2, so a write from
        // another hook would also fail the row. Type 3 writes nothing.
        action.OnStateEnter(ai);
        action.OnState(ai);
        action.OnStateExit(ai);
        std::vector<Core::LogLevel> levels;
        for (const Core::LogEntry& e : log.Entries())
            levels.push_back(e.Level);
        EXPECT_EQ(levels, c.Levels) << c.Type;
    }
}

} // namespace
