#include "abilities/ChangerTestSupport.h"
#include "abilities/active/CallPerc.h"
#include "abilities/active/Dash.h"
#include "abilities/active/ImmortalGhost.h"
#include "abilities/areas/Disabler.h"
#include "abilities/areas/MushTrail.h"
#include "abilities/areas/Trigger.h"
#include "abilities/areas/WebTrail.h"
#include "abilities/changers/FixedAttackShield.h"
#include "characters/BodyControl.h"
#include "characters/HealthAdapter.h"
#include "characters/actions/AtackAction.h"
#include "characters/actions/IAiActionContext.h"
#include "characters/actions/PercBase.h"
#include "platform/media/Renderer.h"
#include "support/Arena.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using AbilityTests::CountOf;
using AbilityTests::Now;
using Characters::Character;
using TestSupport::ArenaTest;

// Evolved bots carry the abilities the monster data gives them.
template <typename T> T& Evolve(TestSupport::Arena& arena, Character& bot, std::string_view monster) {
    // The body swap has to come first, because the second ability read below is the one the new
    // body brings.
    bot.Control->SwipeBody(arena.Monster(monster));
    T* ability = dynamic_cast<T*>(bot.Attact2Ability());
    EXPECT_NE(ability, nullptr) << monster;
    return *ability;
}

class DashTest : public ArenaTest {
protected:
    void SetUp() override {
        user = &A.SpawnBot({0, 0, 0}, 1);
        dash = &Evolve<Abilities::Dash>(A, *user, "cinderhound");
        // Set by hand so the expected numbers do not hang on the monster data. A damage of 7 is
        // picked because 1.5 x 7 falls exactly halfway between two whole numbers, which brings out
        // the rounding.
        dash->DashTime = 1.0f;
        dash->OnDashSpeedMultiplier = 4.0f;
        dash->DamageMultiplier = 1.5f;
        user->Stats().Damage = 7;
        A.T.StepFrame();
    }
    Character* user = nullptr;
    Abilities::Dash* dash = nullptr;
};

// A dash of one second ends at the first frame after it; the speed is divided back from what
// it is by then.
TEST_F(DashTest, LastsUntilTheFirstFrameAfterDashTime) {
    const float speed = user->Stats().Speed;
    const double start = Now(A.T);
    dash->TryAction(*user);
    EXPECT_FLOAT_EQ(user->Stats().Speed, speed * 4);
    EXPECT_TRUE(user->MovementLocked());
    EXPECT_TRUE(user->AttackLocked());
    EXPECT_FLOAT_EQ(dash->CurrentCooldown(), 7.0f);
    // A change in mid-dash tells dividing back from restoring a saved speed: (4 x speed + 2) / 4
    // gives speed + 0.5, while a saved value would give plain speed.
    user->Stats().Speed += 2.0f;
    while (dash->IsActive())
        A.T.StepFrame();
    // One second plus one frame of 0.02: the dash is still on at exactly 1.0 and ends with the
    // next frame.
    EXPECT_NEAR(Now(A.T) - start, 1.02, 1e-6);
    EXPECT_FLOAT_EQ(user->Stats().Speed, speed + 0.5f);
    EXPECT_FALSE(user->MovementLocked());
    EXPECT_FALSE(user->AttackLocked());
    EXPECT_GT(user->GetTransform().Position().z, 10.0f) << "rushed along the body's heading";
}

// 1.5 x 7 = 10.5 goes to the even 10; a teammate in the zone is left alone; without
// InvulnerableOnDash the user can be hurt, and it cannot attack.
TEST_F(DashTest, DamagesEnemiesItTouchesAndSparesTeammates) {
    // Both bots stand ahead of the user on its way along z, so the teammate's full health comes
    // from its team and not from a miss.
    Character& enemy = A.SpawnBot({0, 0, 2.5f}, 2);
    Character& friendBot = A.SpawnBot({0.5f, 0, 4.0f}, 1);
    A.T.StepFrame();
    dash->TryAction(*user);
    A.T.StepSeconds(0.5);
    EXPECT_EQ(enemy.Healty(), 72 - 10);
    EXPECT_EQ(friendBot.Healty(), 72);
    EXPECT_TRUE(user->TryDamage(5, &enemy, false));
    EXPECT_EQ(user->Healty(), user->Stats().Health - 5);
    // Both cooldowns are cleared so that the attack lock is the one thing left to stop the swing.
    // A swing that did run would put the ability's cooldown above 0.
    user->SetMainCooldown(0.0f);
    user->AttactAbility->SetCurrentCooldown(0.0f);
    user->Attack();
    EXPECT_FLOAT_EQ(user->AttactAbility->CurrentCooldown(), 0.0f) << "no swing while dashing";
}

// 1.4 x 7 = 9.8 is rounded to 10, not cut to 9 (the tie above cannot tell the two apart).
TEST_F(DashTest, DamageIsRoundedNotCut) {
    dash->DamageMultiplier = 1.4f;
    Character& enemy = A.SpawnBot({0, 0, 2.5f}, 2);
    A.T.StepFrame();
    dash->TryAction(*user);
    A.T.StepSeconds(0.5);
    EXPECT_EQ(enemy.Healty(), 72 - 10);
}

// An evolution in the middle of a dash puts the dashing body away: the user is free again, at
// the new body's own speed (a player left locked for good in the hub).
TEST_F(DashTest, AnEvolutionMidDashFreesTheUser) {
    dash->InvulnerableOnDash = true;
    dash->TryAction(*user);
    A.T.StepSeconds(0.2);
    ASSERT_TRUE(dash->IsActive());
    const Progression::Monster& next = A.Monster("blazemaw");
    user->Control->SwipeBody(next);
    EXPECT_FALSE(user->MovementLocked());
    EXPECT_FALSE(user->AttackLocked());
    EXPECT_FALSE(user->Invulnerable());
    EXPECT_FLOAT_EQ(user->Stats().Speed, next.stats.Speed);
}

// Used while a web holds the user's attacks, the ghost gives the lock back as it found it.
TEST_F(ArenaTest, GhostRestoresTheLookAndTheAttackLockItFound) {
    Character& user = A.SpawnBot({0, 0, 0});
    auto& ghost = Evolve<Abilities::ImmortalGhost>(A, user, "shade"); // 2 seconds
    A.T.StepFrame();
    // Taken from the current body after the swap. The material saved here is what both passes must
    // return to.
    auto& renderer = *user.Control->CurrentBody->GetComponent<Media::Renderer>();
    const Media::Material look = renderer.CurrentMaterial();
    // Starting locked shows that the ghost does not simply unlock at its end; starting unlocked
    // shows that it does release a lock of its own.
    for (bool lockedBefore : {true, false}) {
        user.SetAttackLocked(lockedBefore);
        // Without this, the cooldown left by the first pass could refuse the second use.
        ghost.SetCurrentCooldown(0.0f);
        ghost.TryAction(user);
        EXPECT_TRUE(user.AttackLocked());
        EXPECT_TRUE(user.Invulnerable());
        EXPECT_TRUE(renderer.CurrentMaterial().Ghost);
        EXPECT_EQ(renderer.CurrentMaterial().MainTexture, look.MainTexture);
        // The checks at 1.9 and 2.1 seconds enclose the ghost's two seconds.
        A.T.StepSeconds(1.9);
        EXPECT_TRUE(user.Invulnerable());
        A.T.StepSeconds(0.2);
        EXPECT_FALSE(user.Invulnerable());
        // The ghost must leave no shield changer behind, or a second use would add to the first.
        EXPECT_EQ(CountOf<Abilities::FixedAttackShield>(user), 0);
        EXPECT_EQ(renderer.CurrentMaterial(), look);
        EXPECT_EQ(user.AttackLocked(), lockedBefore);
    }
}

// A perk with no effect of its own. Its mission is a plain field, so a test can pick the mission
// for each case and watch just the switching on and off.
class SwitchPerc : public Abilities::PercBase {
public:
    PercMission MissionValue = PercMission::Help;
    PercMission Mission() const override { return MissionValue; }

protected:
    void OnPercEnable() override {}
    void OnPercDisable() override {}
};

// The perk goes off _timer seconds after each use: the cooldown as it stood at creation
// unless a custom timer is asked for.
TEST_F(ArenaTest, CallPercSwitchesItsPerkOffAfterItsTimer) {
    Character& user = A.SpawnBot({0, 0, 0});
    for (bool custom : {false, true}) {
        Core::GameObject& holder = A.T.World.CreateGameObject("Call", &user.GetGameObject());
        // The holder is off while its parts are added and filled in. The timer is fixed at
        // creation, so the cooldown, the perk link and the custom timer must be in place before
        // the object is switched on.
        holder.SetActive(false);
        auto& perc = holder.AddComponent<SwitchPerc>();
        auto& call = holder.AddComponent<Abilities::CallPerc>();
        call._basicCooldown = 10.0f;
        call.ConnectedPerc = perc;
        call.UseCustomDisableTimer = custom;
        call.CustomTimer = 3.0f;
        holder.SetActive(true);
        // If the timer followed the current cooldown, the perk in the first pass would stay on for
        // 20 seconds instead of 10.
        call.SetCooldown(20.0f); // too late to change the timer
        const double timer = custom ? 3.0 : 10.0;

        const double start = Now(A.T);
        call.TryAction(user);
        EXPECT_TRUE(perc.IsEnabled());
        // The perk must still be on 0.05 seconds before the timer and off 0.05 seconds after it:
        // 9.95 and 10.05 for the cooldown, 2.95 and 3.05 for the custom timer.
        AbilityTests::StepUntil(A.T, start + timer - 0.05);
        EXPECT_TRUE(perc.IsEnabled());
        AbilityTests::StepUntil(A.T, start + timer + 0.05);
        EXPECT_FALSE(perc.IsEnabled()) << (custom ? "custom timer" : "cooldown");
    }
}

// A bot's view of the fight for the readiness rules.
class FakeAi : public Abilities::IAiActionContext {
public:
    Character* Self = nullptr;
    Character* Enemy = nullptr;
    Core::Vector3 Position() const override { return Self->GetTransform().Position(); }
    // Lies between the two enemy distances of the dash rows: 5 is outside this radius and gives a
    // priority, 1.5 is inside it and gives none.
    float AttackRadius() const override { return 2.0f; }
    // With no enemy set, the target is written as null and the answer is false.
    bool TopAgroExist(Character*& target) override {
        target = Enemy;
        return Enemy != nullptr;
    }
    Character* GetCharacter() const override { return Self; }
};

// One question to a monster's ability. The distance runs along z from the bot at the origin. An
// enemy is spawned even when Enemy is false, but the bot is then not told of it.
struct ReadinessCase {
    const char* Name;
    const char* Monster;
    bool Enemy;
    float EnemyDistance;
    int Health;
    int Priority; // -1: not ready
};

class AbilityReadiness : public ArenaTest, public ::testing::WithParamInterface<ReadinessCase> {};

// The shade rows fix the edge of its rule: with 150 health, 74 is ready and 75 is not, so exactly
// half does not count as hurt.
TEST_P(AbilityReadiness, FollowsTheRuleOfItsKind) {
    const ReadinessCase& c = GetParam();
    Character& bot = A.SpawnBot({0, 0, 0});
    bot.Control->SwipeBody(A.Monster(c.Monster));
    Character& enemy = A.SpawnBot({0, 0, c.EnemyDistance}, 2);
    bot.HealtyStats->SetCurrentHealty(c.Health);
    FakeAi ai;
    ai.Self = &bot;
    ai.Enemy = c.Enemy ? &enemy : nullptr;
    // No row expects 99, so a check that leaves the priority unwritten fails, also when it answers
    // no and has to write -1.
    int priority = 99;
    EXPECT_EQ(bot.Attact2Ability()->AIReadinessCheck(ai, priority), c.Priority >= 0);
    EXPECT_EQ(priority, c.Priority);
}

// mossguard: CallPerc with an Attack perk (shell_guard); cinderhound: Dash; shade (150 health):
// ImmortalGhost; puffcap and weaver: the trails. The monsters' perks come from no catalog here,
// so a CallPerc has no perk and says no.
INSTANTIATE_TEST_SUITE_P(Rules, AbilityReadiness,
                         ::testing::Values(ReadinessCase{"DashEnemyFar", "cinderhound", true, 5.0f, 150, 5},
                                           ReadinessCase{"DashEnemyNear", "cinderhound", true, 1.5f, 150, -1},
                                           ReadinessCase{"DashNoEnemy", "cinderhound", false, 5.0f, 150, -1},
                                           ReadinessCase{"GhostHurtBelowHalf", "shade", true, 3.0f, 74, 5},
                                           ReadinessCase{"GhostAtHalf", "shade", true, 3.0f, 75, -1},
                                           ReadinessCase{"MushroomsAlways", "puffcap", false, 5.0f, 190, 0},
                                           ReadinessCase{"WebsAlways", "weaver", true, 1.0f, 155, 0},
                                           ReadinessCase{"CallPercWithoutPerk", "mossguard", true, 1.0f, 10, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Here the perk is linked by hand, so the call has a mission to follow. Help looks at the bot's
// health and ignores the enemy, Attack does the reverse, and None refuses even when the bot is
// hurt and an enemy is present.
TEST_F(ArenaTest, CallPercReadinessFollowsItsPerksMission) {
    using Mission = Abilities::PercBase::PercMission;
    Character& bot = A.SpawnBot({0, 0, 0});
    Character& enemy = A.SpawnBot({0, 0, 5}, 2);
    auto& perc = bot.GetGameObject().AddComponent<SwitchPerc>();
    auto& call = bot.GetGameObject().AddComponent<Abilities::CallPerc>();
    call.ConnectedPerc = perc;
    FakeAi ai;
    ai.Self = &bot;
    struct Row {
        Mission Kind;
        bool Hurt;
        bool Enemy;
        int Priority;
    };
    for (const Row& row :
         {Row{Mission::Help, true, false, 3}, Row{Mission::Help, false, true, -1}, Row{Mission::Attack, false, true, 2},
          Row{Mission::Attack, true, false, -1}, Row{Mission::None, true, true, -1}}) {
        // The rows share one bot and one perk, so mission, health and enemy are all set again for
        // each row and nothing carries over.
        perc.MissionValue = row.Kind;
        bot.HealtyStats->SetCurrentHealty(row.Hurt ? 10 : bot.Stats().Health);
        ai.Enemy = row.Enemy ? &enemy : nullptr;
        int priority = 99;
        EXPECT_EQ(call.TryCastActionFromAI(ai, priority), row.Priority >= 0);
        EXPECT_EQ(priority, row.Priority) << static_cast<int>(row.Kind) << " hurt " << row.Hurt;
    }
}

class DisablerTest : public TestSupport::WorldTest {
protected:
    // Hands back a disabler on an object that is still off, so its timer starts when the test
    // switches the object on.
    Abilities::Disabler& Make(float timer, bool destroy) {
        Core::GameObject& object = T.Create("Effect");
        object.SetActive(false);
        auto& disabler = object.AddComponent<Abilities::Disabler>();
        disabler.Timer = timer;
        disabler.DestroyInsted = destroy;
        return disabler;
    }
};

// Switching on an object that is already on keeps the running timer.
TEST_F(DisablerTest, SwitchesItsObjectOffAfterTheTimerRaisingOnDeactivateFirst) {
    auto& disabler = Make(1.0f, false);
    Core::GameObject& object = disabler.GetGameObject();
    // Holds the object's own state at each raise. A true entry proves that listeners run while the
    // object is still on.
    std::vector<bool> activeWhenRaised;
    disabler.OnDeactivate.AddListener(
        [&](Core::Transform& t) { activeWhenRaised.push_back(t.GetGameObject().ActiveSelf()); });
    object.SetActive(true);
    T.StepSeconds(0.6);
    // By the check below 1.1 seconds have passed since the first switch-on, beyond the 1 second
    // timer. Had this call restarted the timer, it would run until 1.6 and the object would still
    // be on.
    object.SetActive(true);
    T.StepSeconds(0.5);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(activeWhenRaised, std::vector<bool>{true});
    object.SetActive(true);
    T.StepSeconds(1.1);
    EXPECT_EQ(activeWhenRaised.size(), 2u) << "each switch-on starts a new timer";
}

TEST_F(DisablerTest, DestroyInstedRemovesTheObjectSilently) {
    auto& disabler = Make(0.5f, true);
    // A Ref reads as empty once its object is destroyed, so it can be tested afterwards where a
    // plain reference would dangle.
    Core::Ref<Core::GameObject> object = disabler.GetGameObject();
    int raised = 0;
    disabler.OnDeactivate.AddListener([&](Core::Transform&) { ++raised; });
    object->SetActive(true);
    T.StepSeconds(0.6);
    EXPECT_FALSE(object);
    EXPECT_EQ(raised, 0);
}

} // namespace
