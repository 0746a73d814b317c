/*
 * Checks the conditions a bot's decisions rest on, using a bot at the origin. A rig owns the arena
 * and offers helpers that change the state a condition reads, such as enemies, zone or active
 * point. The main test is a table of rows holding a setup and a factory, and every row is checked
 * with the desired value true and then false. Factories take the rig because some conditions need
 * its bot or zone when built. The timer and the distance to the top enemy remember something
 * between calls, so they also get tests of their own.
 */
#include "AiTestSupport.h"
#include "ai/conditions/AlwaysTrue.h"
#include "ai/conditions/ChaseTargetReached.h"
#include "ai/conditions/DistanceToPOILessThan.h"
#include "ai/conditions/DistanceToTopAgroLessThan.h"
#include "ai/conditions/EnemiesInRangeCount.h"
#include "ai/conditions/HpLessThan.h"
#include "ai/conditions/IsAggressive.h"
#include "ai/conditions/IsEnemyDead.h"
#include "ai/conditions/IsEnemyNearby.h"
#include "ai/conditions/IsInCircle.h"
#include "ai/conditions/IsInZoneCenter.h"
#include "ai/conditions/IsReadyForRetreat.h"
#include "ai/conditions/IsVisible.h"
#include "ai/conditions/Timer.h"
#include "ai/senses/PointOfInterest.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using AI::AiCondition;
using AI::AiInput;
using AiTest::BotArena;
using Core::Vector3;

// A bot at the origin, with helpers to give it enemies and a point to walk to.
struct Rig {
    // Ai refers to a bot that lives in the arena, so B has to be declared first.
    BotArena B{1, 1.0f};
    AiInput& Ai = B.SpawnBot({0, 0, 0}, 1);

    Characters::Character& Enemy(Vector3 at, int agro = 5) {
        Characters::Character& enemy = B.SpawnCharacter(at, 10 + Ai.AgroTable().Count());
        Ai.AgroTable().TryAdd(&enemy, agro);
        return enemy;
    }
    void Enemies(int count) {
        for (int i = 0; i < count; ++i)
            Enemy({30.0f + 3.0f * static_cast<float>(i), 0, 30});
    }
    void PointAt(Vector3 at) {
        Core::GameObject& anchor = B.A.T.Create("Goal");
        anchor.GetTransform().SetPosition(at);
        Ai.SetActivePOI(std::make_shared<AI::PointOfInterest>(anchor.GetTransform(), false));
    }
    void Zone(Vector3 centre, float radius) {
        B.Zone->ZoneCenter = centre;
        B.Zone->CurrentZoneRadius = radius;
    }
};

using Make = std::function<std::unique_ptr<AiCondition>(bool desired, Rig&)>;

// Setup runs before Condition builds the object. Both outcomes are written out because they are
// not always opposites: with no retreats left the check fails for true and for false.
struct ConditionCase {
    const char* Name;
    std::function<void(Rig&)> Setup;
    Make Condition;
    bool WhenDesired;    // Check with Desired true
    bool WhenNotDesired; // Check with Desired false
};

// For conditions built from the desired value and plain settings alone. The settings are copied
// into the factory, which outlives this call.
template <typename T, typename... A> Make Plain(A... args) {
    return [=](bool desired, Rig&) { return std::make_unique<T>(desired, args...); };
}
// The zone is taken from the rig when the factory runs, since no rig exists yet when the row is
// written.
Make InCircle(float offset) {
    return [=](bool desired, Rig& r) { return std::make_unique<AI::IsInCircle>(desired, r.B.Zone, offset); };
}
Make TopCloserThan(float distance) {
    return
        [=](bool desired, Rig& r) { return std::make_unique<AI::DistanceToTopAgroLessThan>(desired, distance, r.Ai); };
}
Make Retreat(float bravery, bool useCounter, int count) {
    return [=](bool desired, Rig& r) {
        return std::make_unique<AI::IsReadyForRetreat>(desired, r.Ai, bravery, useCounter, count);
    };
}
void Nothing(Rig&) {}

TEST(AiConditionsTest, PredicatesAndTheirDesiredValue) {
    const ConditionCase cases[] = {
        {"always", Nothing, Plain<AI::AlwaysTrue>(), true, false},
        {"no enemy counts as a dead one", Nothing,
         [](bool d, Rig& r) { return std::make_unique<AI::IsEnemyDead>(d, r.Ai); }, true, false},
        {"living enemy",
         [](Rig& r) {
             r.Enemy({30, 0, 30});
         },
         [](bool d, Rig& r) { return std::make_unique<AI::IsEnemyDead>(d, r.Ai); }, false, true},
        {"no active point is far away", Nothing, Plain<AI::DistanceToPOILessThan>(0.5f), false, true},
        {"active point near",
         [](Rig& r) {
             r.PointAt({0.4f, 0, 0});
         },
         Plain<AI::DistanceToPOILessThan>(0.5f), true, false},
        {"target reached", [](Rig& r) { r.Ai.TargetReached = true; }, Plain<AI::ChaseTargetReached>(), true, false},
        {"target not reached", Nothing, Plain<AI::ChaseTargetReached>(), false, true},
        {"nobody nearby", Nothing, Plain<AI::IsEnemyNearby>(), false, true},
        {"somebody nearby", [](Rig& r) { r.Enemies(1); }, Plain<AI::IsEnemyNearby>(), true, false},
        {"zone 0.5 with offset -1 has radius 0",
         [](Rig& r) {
             // 0.5 - 1 would be negative. Even a bot at the exact centre does not count as inside,
             // since its distance of 0 is not less than the radius.
             r.Zone({0, 0, 0}, 0.5f);
         },
         InCircle(-1.0f), false, true},
        {"just inside the shrunk circle",
         [](Rig& r) {
             // The radius is 10 - 1 = 9. Here the centre is 8.9 away, which is inside; the next
             // row puts it 9 away, and the edge itself is outside.
             r.Zone({8.9f, 0, 0}, 10.0f);
         },
         InCircle(-1.0f), true, false},
        {"on the shrunk circle's edge",
         [](Rig& r) {
             r.Zone({9.0f, 0, 0}, 10.0f);
         },
         InCircle(-1.0f), false, true},
        {"in the zone centre",
         [](Rig& r) {
             r.Zone({0, 0, 2.9f}, 10.0f);
         },
         [](bool d, Rig& r) { return std::make_unique<AI::IsInZoneCenter>(d, r.B.Zone); }, true, false},
        {"hp exactly the value", [](Rig& r) { BotArena::SetHealth(r.Ai.Character(), 10); }, Plain<AI::HpLessThan>(10),
         false, true},
        {"hp below the value", [](Rig& r) { BotArena::SetHealth(r.Ai.Character(), 9); }, Plain<AI::HpLessThan>(10),
         true, false},
        {"on screen", [](Rig& r) { r.Ai.Visible = true; }, Plain<AI::IsVisible>(), true, false},
        {"off screen", Nothing, Plain<AI::IsVisible>(), false, true},
        {"peaceful", [](Rig& r) { r.Ai.IsAggressive = false; }, Plain<AI::IsAggressive>(), false, true},
        {"three enemies are not more than three", [](Rig& r) { r.Enemies(3); }, Plain<AI::EnemiesInRangeCount>(3),
         false, true},
        {"four enemies are", [](Rig& r) { r.Enemies(4); }, Plain<AI::EnemiesInRangeCount>(3), true, false},
        {"health share below 1 - bravery",
         [](Rig& r) {
             Characters::Character& c = r.Ai.Character();
             // Four tenths of full health is below 1 - 0.5 = 0.5, so the bot is ready to retreat.
             BotArena::SetHealth(c, c.Stats().Health * 4 / 10);
         },
         Retreat(0.5f, false, 0), true, false},
        {"bravery 1 never retreats", [](Rig& r) { BotArena::SetHealth(r.Ai.Character(), 1); }, Retreat(1.0f, false, 0),
         false, true},
        {"no retreats left holds for neither", [](Rig& r) { BotArena::SetHealth(r.Ai.Character(), 1); },
         Retreat(0.5f, true, 0), false, false},
        {"top agro exactly at the distance", Nothing,
         [](bool d, Rig& r) {
             // The condition is built ahead of the enemy because it learns its target from the top
             // event. With the enemy in Setup it would have no target, and the row would pass
             // without testing the distance: 1 is not less than 1.
             auto condition = TopCloserThan(1.0f)(d, r);
             r.Enemy({1, 0, 0});
             return condition;
         },
         false, true},
    };
    for (const ConditionCase& c : cases) {
        for (bool desired : {true, false}) {
            // A new rig for each desired value, so nothing done by the setup or by a condition
            // carries over from one check to the next.
            Rig rig;
            c.Setup(rig);
            auto condition = c.Condition(desired, rig);
            EXPECT_EQ(condition->Check(rig.Ai), desired ? c.WhenDesired : c.WhenNotDesired)
                << c.Name << " (Desired " << desired << ")";
        }
    }
}

TEST(AiConditionsTest, DescribeThemselvesForBothDesiredValues) {
    struct Texts {
        Make Condition;
        const char* WhenDesired;
        const char* Otherwise;
    };
    const Texts cases[] = {
        {Plain<AI::AlwaysTrue>(), "Always true", "Always false"},
        {[](bool d, Rig& r) { return std::make_unique<AI::IsEnemyDead>(d, r.Ai); }, "Is enemy dead", "Is enemy alive"},
        {Plain<AI::DistanceToPOILessThan>(1.0f), "Distance to poi less than", "Distance to poi more than"},
        {TopCloserThan(1.0f), "Distance to top agro less than", "Distance to top agro more than"},
        {Plain<AI::ChaseTargetReached>(), "Chase target reached", "Chase target not reached"},
        {Plain<AI::IsEnemyNearby>(), "Enemy nearby", "No enemy nearby"},
        {InCircle(0.0f), "Inside circle", "Outside circle"},
        {[](bool d, Rig& r) { return std::make_unique<AI::IsInZoneCenter>(d, r.B.Zone); }, "In zone center",
         "Not in zone center"},
        {Plain<AI::HpLessThan>(1), "Hp less than", "Hp more than"},
        {Plain<AI::Timer>(1.0f), "Timer elapsed", "Timer not elapsed"},
        {Plain<AI::IsVisible>(), "Visible", "Invisible"},
        {Retreat(0.5f, false, 0), "Ready for retreat", "Not ready for retreat"},
        {Plain<AI::IsAggressive>(), "Is aggressive", "Is not aggressive"},
        {Plain<AI::EnemiesInRangeCount>(1), "Enemies in range count", "Enemies out of range count"},
    };
    Rig rig;
    for (const Texts& c : cases) {
        EXPECT_EQ(c.Condition(true, rig)->ToString(), c.WhenDesired);
        EXPECT_EQ(c.Condition(false, rig)->ToString(), c.Otherwise);
    }
}

// The timer counts update intervals per check in single precision: 2 s at 0.1 s first holds on
// the 20th check (just below 0), at 0.35 s on the 6th. It holds only below 0: 0.7 s at 0.35 s
// is exactly 0 after the second check and holds on the third.
TEST(AiConditionsTest, TimerCountsChecksNotTime) {
    struct TimerCase {
        bool Visible;
        float Period;
        int FirstTrueCall;
    };
    for (const TimerCase c : {TimerCase{true, 2.0f, 20}, TimerCase{false, 2.0f, 6}, TimerCase{false, 0.7f, 3}}) {
        SCOPED_TRACE(c.Period);
        Rig rig;
        // Visibility picks the interval taken off per check: 0.1 s for a visible bot, 0.35 s for
        // one off screen.
        rig.Ai.Visible = c.Visible;
        AI::Timer timer(true, c.Period);
        timer.OnStateEnter(rig.Ai);
        // The first check happens in the loop condition before any increment, so counting starts
        // at 1. The cap of 100 ends the loop if the timer never elapses.
        int calls = 1;
        while (!timer.Check(rig.Ai) && calls < 100)
            ++calls;
        EXPECT_EQ(calls, c.FirstTrueCall) << "visible " << c.Visible;
        EXPECT_LT(timer.Left(), 0.0f);
        // The tight bound fits the short interval alone: off screen, 2 - 6 * 0.35 ends near -0.1
        // and 0.7 - 3 * 0.35 near -0.35.
        if (c.Visible) {
            EXPECT_GT(timer.Left(), -0.001f) << "the accumulated value ends just below 0";
        }
        // 3 s is longer than each period used. After the new entry a single check leaves 2 - 0.1 =
        // 1.9, 2 - 0.35 = 1.65 or 0.7 - 0.35 = 0.35, so none holds.
        rig.B.Seconds(3.0);
        timer.OnStateEnter(rig.Ai);
        EXPECT_FALSE(timer.Check(rig.Ai)) << "elapsed time alone does nothing; entry starts it over";
    }
}

// The condition learns its target only from the threat table's top event.
TEST(AiConditionsTest, DistanceToTopAgroFollowsOnlyTheTopEvent) {
    Rig rig;
    Characters::Character& near = rig.Enemy({0.5f, 0, 0}, 5);
    AI::DistanceToTopAgroLessThan condition(true, 1.0f, rig.Ai);
    EXPECT_FALSE(condition.Check(rig.Ai)) << "the top existed before the condition";

    // The change must be a decrease: more threat for the current top raises no event, so the
    // condition would still know nobody. Going from 5 to 4 it stays the top and is announced
    // again.
    rig.Ai.AgroTable().UpdateAgro(const_cast<AI::AgroTable::AgroInfo&>(*rig.Ai.AgroTable().Find(near)), -1);
    EXPECT_TRUE(condition.Check(rig.Ai)) << "a re-announced top is learnt";

    // 50 outdoes the 4 left to the first enemy, so the top event swaps the target for one that is
    // 5 away.
    Characters::Character& far = rig.Enemy({5, 0, 0}, 50);
    EXPECT_FALSE(condition.Check(rig.Ai));
    far.GetTransform().SetPosition({0, 0, 0.9f});
    EXPECT_TRUE(condition.Check(rig.Ai)) << "the target is followed as it moves";
    // Clearing announces an empty top, which takes the target away, although the enemy itself
    // still stands 0.9 from the bot.
    rig.Ai.AgroTable().Clear();
    EXPECT_FALSE(condition.Check(rig.Ai));
}

} // namespace
