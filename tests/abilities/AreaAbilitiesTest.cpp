/*
 * Plays area-dropping abilities in a simulated arena and checks where their areas go, how long
 * they last and what they do to characters who touch them. The fixtures build an ability on a
 * child object of a bot, set its fields while that object is off, then switch it on. Each test
 * uses the ability, moves the characters about and steps the clock before comparing. Positions
 * matter: the user usually walks away so that others meet the areas it left behind.
 */
#include "abilities/ChangerTestSupport.h"
#include "abilities/areas/AreaTemplate.h"
#include "abilities/areas/Disabler.h"
#include "abilities/areas/MushTrail.h"
#include "abilities/areas/WebTrail.h"
#include "abilities/changers/SlowingDot.h"
#include "abilities/changers/Web.h"
#include "abilities/perks/CastThorns.h"
#include "characters/BodyControl.h"
#include "platform/core/Quaternion.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Abilities::Disabler;
using Abilities::MakeAreaTemplate;
using Abilities::MakeChangerTemplate;
using AbilityTests::CountOf;
using AbilityTests::Now;
using Characters::Character;
using Core::Vector3;
using TestSupport::ArenaTest;

const Media::Color Purple{0.5f, 0.2f, 0.7f, 1.0f};

// A mushroom trail built by hand on the user (an ember pup: speed 4.5, damage 12).
class TrailTest : public ArenaTest {
protected:
    // The second argument is the side: the user is on side 1, and the tests put enemies on side 2.
    void SetUp() override { user = &A.SpawnBot({0, 0, 0}, 1); }

    // The holder stays off until every field is set, so the trail starts up with its final
    // template and pool size. The pool already exists when this returns, which the tests rely on.
    Abilities::MushTrail& Trail(float duration, float period, int pool, float areaLifetime) {
        Core::GameObject& holder = A.T.World.CreateGameObject("Trail", &user->GetGameObject());
        holder.SetActive(false);
        auto& trail = holder.AddComponent<Abilities::MushTrail>();
        trail._basicCooldown = 1.0f;
        trail.AbilityDuration = duration;
        trail.MushSpawnPeriod = period;
        trail.PoolSize = pool;
        trail.SpeedDevider = 2.0f;
        // A share of the user's damage, not points: with damage 12 a tick is worth 3.6 before
        // rounding.
        trail.DamagePerTick = 0.3f;
        trail.MushTemplate = MakeAreaTemplate(A.T.World, "Mushroom", "Mushrooms", Purple, 1.0f, areaLifetime);
        auto& slowing = MakeChangerTemplate<Abilities::SlowingDot>(A.T.World, "Mushroom slowing");
        // Must be the same tag as the areas made from the template above.
        slowing.DotAreaTag = "Mushrooms";
        trail.MushDebuff = slowing;
        holder.SetActive(true);
        return trail;
    }
    // Counts the areas now in the world; a pooled member waiting for its turn is switched off.
    static int Out(const Abilities::MushTrail& trail) {
        int out = 0;
        for (const auto& member : trail.Pool().Members())
            out += member->GetGameObject().ActiveSelf() ? 1 : 0;
        return out;
    }
    Character* user = nullptr;
};

TEST_F(TrailTest, PoolIsMadeOnceUnderItsParentAllSwitchedOff) {
    auto& trail = Trail(10, 3, 5, 20);
    ASSERT_NE(trail.Pool().Parent(), nullptr);
    EXPECT_EQ(trail.Pool().Parent()->Name(), "MushPool");
    EXPECT_EQ(trail.Pool().Parent()->Parent(), &trail.GetGameObject());
    ASSERT_EQ(trail.Pool().Members().size(), 5u);
    for (const auto& member : trail.Pool().Members())
        EXPECT_EQ(member->GetGameObject().Parent(), trail.Pool().Parent());
    // Building the pool places nothing in the world; the first area needs a TryAction.
    EXPECT_EQ(Out(trail), 0);
}

// Duration 10, period 3: areas at 0, 3, 6 and 9 seconds, none at 12.
TEST_F(TrailTest, SpawnsEveryPeriodWhileTheElapsedSecondsStayBelowTheDuration) {
    auto& trail = Trail(10, 3, 5, 20);
    const double start = Now(A.T);
    std::vector<double> spawns;
    int index = 0;
    trail.TryAction(*user);
    // Running to 14 seconds goes past 12, where a fifth area would show up if the duration were
    // not respected.
    while (Now(A.T) < start + 14) {
        // CurrentIndex moves on by one with each spawn, so a change marks a new area. Four spawns
        // in a pool of five take it from 0 to 4 without wrapping.
        if (trail.Pool().CurrentIndex() != index) {
            spawns.push_back(Now(A.T) - start);
            index = trail.Pool().CurrentIndex();
        }
        A.T.StepFrame();
    }
    ASSERT_EQ(spawns.size(), 4u);
    // The loop looks once a frame, so a spawn may be seen a frame late. The margin is the same for
    // the last spawn as for the first, so lateness must not add up from period to period.
    for (size_t i = 0; i < spawns.size(); ++i)
        EXPECT_NEAR(spawns[i], 3.0 * static_cast<double>(i), 0.021);
    // Areas live 20 seconds, longer than the 14 simulated, so none has gone back yet.
    EXPECT_EQ(Out(trail), 4);
}

// Pool of 5, period 3, areas living 20 s: the sixth spawn finds the first still out; it stays
// where it was put and its timer runs on.
TEST_F(TrailTest, AMemberStillOutStaysWhereItIsWhenItsTurnComes) {
    auto& trail = Trail(60, 3, 5, 20);
    Disabler& first = *trail.Pool().Members()[0];
    trail.TryAction(*user);
    const double start = Now(A.T);
    EXPECT_EQ(first.GetGameObject().Parent(), nullptr) << "out in the world";
    const Vector3 where = first.GetTransform().Position();
    // With the user 30 units away, placing the first member again at the sixth spawn would visibly
    // change its position.
    user->GetTransform().SetPosition({30, 0, 0});
    AbilityTests::StepUntil(A.T, start + 15.1);
    // The index wraps at the pool size: six spawns in a pool of five leave it at 6 - 5 = 1.
    EXPECT_EQ(trail.Pool().CurrentIndex(), 1) << "six spawns";
    EXPECT_EQ(first.GetTransform().Position(), where);
    // The first area was put out at 0, so its 20 seconds are over here. Had the sixth spawn at 15
    // restarted the timer, it would still be on until 35.
    AbilityTests::StepUntil(A.T, start + 20.1);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf()) << "its first timer ended it";
    // A finished area returns under the pool's parent with its offset cleared, ready for its next
    // turn.
    EXPECT_EQ(first.GetGameObject().Parent(), trail.Pool().Parent());
    EXPECT_EQ(first.GetTransform().LocalPosition(), Vector3::Zero());
}

// An enemy walking through two mushroom areas gets one slowing; a teammate gets none.
TEST_F(TrailTest, OneMushroomSlowingPerEnemyAndNoneForTeammates) {
    auto& trail = Trail(10, 3, 5, 20);
    trail.TryAction(*user);
    A.T.StepSeconds(3.1);
    // Spawns at 0 and 3 seconds, both at the origin because the user has not moved yet.
    ASSERT_EQ(Out(trail), 2);
    user->GetTransform().SetPosition({30, 0, 30});
    Character& enemy = A.SpawnBot({0, 0, 0}, 2);
    Character& mate = A.SpawnBot({0.3f, 0, 0}, 1);
    A.T.StepFrames(3);
    EXPECT_EQ(CountOf<Abilities::SlowingDot>(enemy), 1);
    EXPECT_EQ(CountOf<Abilities::SlowingDot>(mate), 0);
    // Halved once, although two areas overlap here; a slowing from each would give a quarter.
    EXPECT_FLOAT_EQ(enemy.Stats().Speed, 4.5f / 2);
    // Steps out of both areas and back in, to show that a second entry does not add another
    // slowing.
    enemy.GetTransform().SetPosition({5, 0, 0});
    A.T.StepFrames(2);
    enemy.GetTransform().SetPosition({0, 0, 0});
    A.T.StepFrames(2);
    EXPECT_EQ(CountOf<Abilities::SlowingDot>(enemy), 1);
    const auto* slowing = dynamic_cast<Abilities::SlowingDot*>(enemy.ChangersList[0].Get());
    EXPECT_EQ(slowing->DamagePerTick, 4) << "0.3 of 12 is 3.6: rounded, not cut to 3";
    EXPECT_EQ(slowing->Sender.Get(), user);
}

// Leaving and destroying: members out in the world go with the ability.
TEST_F(TrailTest, DestroyingTheAbilityTakesEveryAreaWithIt) {
    auto& trail = Trail(10, 3, 5, 20);
    trail.TryAction(*user);
    A.T.StepSeconds(3.1);
    // References are collected before the destruction because the pool itself goes with the trail.
    // Two of the five members are out in the world without a parent, so removing the holder's
    // children alone would leave them behind.
    std::vector<Core::Ref<Core::GameObject>> members;
    for (const auto& member : trail.Pool().Members())
        members.emplace_back(member->GetGameObject());
    A.T.World.Destroy(trail.GetGameObject());
    for (const auto& member : members)
        EXPECT_FALSE(member);
}

TEST_F(ArenaTest, WebTrailWebsStopAttacksWithoutDamage) {
    Character& user = A.SpawnBot({0, 0, 0}, 1);
    // The comma makes the body swap run first; the ability asked for afterwards is the one the
    // weaver body brings.
    auto* trail =
        dynamic_cast<Abilities::WebTrail*>((user.Control->SwipeBody(A.Monster("weaver")), user.Attact2Ability()));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->Pool().Parent()->Name(), "WebPool");
    A.T.StepFrame();
    trail->TryAction(user);
    user.GetTransform().SetPosition({30, 0, 30});
    Character& enemy = A.SpawnBot({0, 0, 0}, 2);
    A.T.StepFrames(3);
    EXPECT_EQ(CountOf<Abilities::Web>(enemy), 1);
    EXPECT_TRUE(enemy.AttackLocked());
    EXPECT_FLOAT_EQ(enemy.Stats().Speed, 4.5f / 2);
    A.T.StepSeconds(2);
    // 72 is this bot's unhurt health, so two seconds in the web cost it nothing.
    EXPECT_EQ(enemy.Healty(), 72);
}

// A perk on its owner, whose ability switches it (an ember pup facing +x).
class ThornsTest : public ArenaTest {
protected:
    // Builds the perk switched off, as the trail fixture does, so its owner and templates are in
    // place before it starts up. The divider of 3 differs from the mushrooms' 2, which lets a test
    // tell the two slowings apart.
    void SetUp() override {
        owner = &A.SpawnBot({0, 0, 0}, 1);
        A.Face(*owner, Vector3::Right());
        Core::GameObject& holder = A.T.World.CreateGameObject("Thorns perk", &owner->GetGameObject());
        holder.SetActive(false);
        thorns = &holder.AddComponent<Abilities::CastThorns>();
        thorns->CurrentCharacter = owner;
        thorns->ThornsFX = MakeAreaTemplate(A.T.World, "Thorns", "Thorns", Purple, 1.0f, 5.0f);
        auto& slowing = MakeChangerTemplate<Abilities::SlowingDot>(A.T.World, "Thorns slowing");
        slowing.DotAreaTag = "Thorns";
        thorns->ThornsDebuff = slowing;
        thorns->SpeedDevider = 3.0f;
        holder.SetActive(true);
    }
    Character* owner = nullptr;
    Abilities::CastThorns* thorns = nullptr;
};

TEST_F(ThornsTest, DropsThePatchAtTheOwnerTurnedToItsHeading) {
    // The patch exists before the first use, switched off, and EnablePerc puts this same object
    // out.
    Disabler& patch = *thorns->ThornsInstance();
    EXPECT_FALSE(patch.GetGameObject().ActiveSelf());
    // Moved after the perk was set up, so the patch must take the owner's position at the moment
    // of use.
    owner->GetTransform().SetPosition({2, 0, 0});
    thorns->EnablePerc();
    EXPECT_TRUE(patch.GetGameObject().ActiveSelf());
    EXPECT_EQ(patch.GetGameObject().Parent(), nullptr);
    // Facing +x is a turn of 90 degrees about the y axis.
    EXPECT_NEAR(patch.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    owner->GetTransform().SetPosition({20, 0, 0});
    A.T.StepFrame();
    EXPECT_NEAR(patch.GetTransform().Position().x, 2.0f, 1e-4f) << "it stays where it was dropped";
}

// Mushroom and thorns slowings are different kinds, so a character can carry both.
TEST_F(ThornsTest, ThornsAndMushroomSlowingsStack) {
    auto& mushrooms = MakeChangerTemplate<Abilities::SlowingDot>(A.T.World, "Mushroom slowing");
    mushrooms.DotAreaTag = "Mushrooms";
    mushrooms.SpeedDevider = 2.0f;
    AbilityTests::TaggedArea(A.T.World, "Mushrooms", {0, 0, 3});
    Character& enemy = A.SpawnBot({0, 0, 3}, 2);
    Abilities::StatsChanger::BuffToCharacter(mushrooms, enemy);
    // The owner steps onto the enemy to drop the patch there, then walks off so that the patch
    // alone touches it.
    owner->GetTransform().SetPosition({0, 0, 3});
    thorns->DamagePerTick = 0.15f;
    thorns->EnablePerc();
    owner->GetTransform().SetPosition({10, 0, 10});
    A.T.StepFrames(3);
    EXPECT_EQ(CountOf<Abilities::SlowingDot>(enemy), 2);
    // Both dividers apply to the base speed: 4.5 / 2 / 3 = 0.75.
    EXPECT_FLOAT_EQ(enemy.Stats().Speed, 4.5f / 2 / 3);
    // The mushroom slowing was given first, so the thorns one is last in the list.
    const auto* thornsSlowing = dynamic_cast<Abilities::SlowingDot*>(enemy.ChangersList.back().Get());
    ASSERT_NE(thornsSlowing, nullptr);
    EXPECT_EQ(thornsSlowing->DamagePerTick, 2) << "0.15 of 12 is 1.8: rounded, not cut to 1";
}

// Switched off early, the thorns come back and keep slowing those who touch the owner until
// their timer ends.
TEST_F(ThornsTest, SwitchedOffEarlyTheThornsFollowTheOwnerUntilTheirTimerEnds) {
    Disabler& patch = *thorns->ThornsInstance();
    thorns->EnablePerc();
    A.T.StepSeconds(1);
    thorns->DisablePerc();
    EXPECT_EQ(patch.GetGameObject().Parent(), &thorns->GetGameObject());
    EXPECT_TRUE(patch.GetGameObject().ActiveSelf());
    owner->GetTransform().SetPosition({10, 0, 0});
    // Half a unit from the owner's new place and about ten from where the patch was dropped, so it
    // is slowed only if the patch came along.
    Character& enemy = A.SpawnBot({10.5f, 0, 0}, 2);
    A.T.StepFrames(3);
    EXPECT_EQ(CountOf<Abilities::SlowingDot>(enemy), 1);
    // About 5.1 seconds after the drop, just past the patch's 5-second life. A timer restarted by
    // DisablePerc at 1 second would keep it on until 6.
    A.T.StepSeconds(4.1);
    EXPECT_FALSE(patch.GetGameObject().ActiveSelf());
}

} // namespace
