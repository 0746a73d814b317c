/*
 * Attaches changers to a single bot and checks what they do to speed, health, cooldowns and
 * incoming damage, when they act, and what remains once they leave. A test builds a template in
 * the arena's world, fills in its fields and passes it to StatsChanger::BuffToCharacter, which
 * returns the attached changer; that one is removed or watched, while the template can be attached
 * again. Some effects show at once on attaching, others need StepSeconds to carry the world clock
 * past the next one-second tick. Step lengths such as 0.3 or 4.5 keep the checks away from the
 * ticks themselves.
 */
#include "abilities/ChangerTestSupport.h"
#include "abilities/changers/Bomb.h"
#include "abilities/changers/ChangeCooldown.h"
#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/DOT.h"
#include "abilities/changers/Experience.h"
#include "abilities/changers/FixedAttackShield.h"
#include "abilities/changers/FixedDamageShield.h"
#include "abilities/changers/Healing.h"
#include "abilities/changers/PercentHealing.h"
#include "abilities/changers/Revive.h"
#include "abilities/changers/SlowingDot.h"
#include "abilities/changers/SpeedBoost.h"
#include "abilities/changers/SpeedDebuff.h"
#include "abilities/changers/Web.h"
#include "characters/HealthAdapter.h"
#include "characters/actions/AtackAction.h"
#include "progression/LevelSystem.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Abilities::AddHolderEffect;
using Abilities::MakeChangerTemplate;
using Abilities::StatsChanger;
using AbilityTests::CountOf;
using AbilityTests::TaggedArea;
using Characters::Character;
using TestSupport::ArenaTest;

// An ember pup bot: speed 4.5, damage 12, health 72.
class ChangerTest : public ArenaTest {
protected:
    // Runs before each test, so bots do not carry changers or lost health from one test to the
    // next.
    void SetUp() override { bot = &A.SpawnBot({0, 0, 0}); }
    int Health() const { return bot->Healty(); }
    // Writes the current health directly, without a hit, so a test can start from any level.
    void SetHealth(int value) { bot->HealtyStats->SetCurrentHealty(value); }
    template <typename T> T& Template() { return MakeChangerTemplate<T>(A.T.World, "Changer"); }

    Character* bot = nullptr;
};

// Undo works on the speed as it is at removal, so the multiplicative pair commutes and an
// additive change in between does not.
TEST_F(ChangerTest, SpeedChangesUndoAgainstTheSpeedAtRemoval) {
    // SlowingDot is tied to an area by its tag, so one is laid where the bot stands.
    TaggedArea(A.T.World, "Mushrooms", {0, 0, 0});
    auto& boost = Template<Abilities::SpeedBoost>();
    boost.Endless = true;
    boost.Multiply = true;
    boost.Modificator = 2;
    auto& slowing = Template<Abilities::SlowingDot>();
    slowing.SpeedDevider = 2.0f;
    slowing.DotAreaTag = "Mushrooms";
    auto& minusOne = Template<Abilities::SpeedDebuff>();
    minusOne.Endless = true;
    minusOne.Modificator = 1;

    // Both orders end at 4.5. Boost first: 4.5 is halved to 2.25, then doubled back. Slowing
    // first: 4.5 is doubled to 9, then halved. The casts below give both branches of the
    // conditional the common type StatsChanger&.
    for (bool boostLeavesFirst : {true, false}) {
        auto& b = StatsChanger::BuffToCharacter(boost, *bot);
        EXPECT_FLOAT_EQ(bot->Stats().Speed, 9.0f);
        auto& s = StatsChanger::BuffToCharacter(slowing, *bot);
        EXPECT_FLOAT_EQ(bot->Stats().Speed, 4.5f);
        (boostLeavesFirst ? static_cast<StatsChanger&>(b) : s).Remove();
        (boostLeavesFirst ? static_cast<StatsChanger&>(s) : b).Remove();
        EXPECT_FLOAT_EQ(bot->Stats().Speed, 4.5f) << (boostLeavesFirst ? "boost first" : "slowing first");
    }

    auto& b = StatsChanger::BuffToCharacter(boost, *bot);
    auto& d = StatsChanger::BuffToCharacter(minusOne, *bot);
    EXPECT_FLOAT_EQ(bot->Stats().Speed, 8.0f);
    // The boost halves the already reduced 8 to 4, and the debuff then gives back its 1, so the
    // bot ends half a unit above the 4.5 it started with.
    b.Remove();
    d.Remove();
    EXPECT_FLOAT_EQ(bot->Stats().Speed, 5.0f) << "(9 - 1) / 2 + 1";
}

TEST_F(ChangerTest, MaxHealthComesBackAndOnlyCutsHealthAboveIt) {
    auto& buff = Template<Abilities::ChangeMaxHealth>();
    buff.HealthDelta = 50;
    // -1 stands for leaving health alone: it is at 122 when the buff goes and is cut to 72. With
    // 40 it is already below the old maximum and stays as it is.
    for (int dropTo : {-1, 40}) {
        auto& copy = StatsChanger::BuffToCharacter(buff, *bot);
        EXPECT_EQ(bot->Stats().Health, 122);
        // The current health grows together with the maximum, 72 + 50.
        EXPECT_EQ(Health(), 122);
        if (dropTo > 0)
            SetHealth(dropTo);
        copy.Remove();
        EXPECT_EQ(bot->Stats().Health, 72);
        EXPECT_EQ(Health(), dropTo > 0 ? dropTo : 72);
        // Fills the bar again so that a pass does not depend on the one before it; after the pass
        // with 40 the next would start too low for 122.
        SetHealth(72);
    }
}

// Every accepted hit, direct or not, uses one up; the shield holds until the tick after.
TEST_F(ChangerTest, HitShieldAbsorbsUntilTheTickAfterItsLastHit) {
    Character& enemy = A.SpawnBot({5, 0, 0}, 2);
    auto& shield = Template<Abilities::FixedAttackShield>();
    shield.Endless = true;
    // Two hits use the shield up, yet the third below is absorbed as well, because the shield
    // leaves on a tick and not inside a hit.
    shield.AbsorbedAttack = 2;
    StatsChanger::BuffToCharacter(shield, *bot);
    A.T.StepSeconds(0.3);
    // True means that the hit was accepted, not that it cost health: the bot still has 72 after
    // all three.
    EXPECT_TRUE(bot->TryDamage(10, &enemy, false));
    EXPECT_TRUE(bot->TryDamage(10, &enemy, true));
    EXPECT_TRUE(bot->TryDamage(10, &enemy, false)) << "still on until its next tick";
    EXPECT_EQ(Health(), 72);
    // 0.3 + 0.8 seconds carry the clock past the tick one second after attaching, where the
    // used-up shield goes and takes the invulnerability with it.
    A.T.StepSeconds(0.8);
    EXPECT_EQ(CountOf<Abilities::FixedAttackShield>(*bot), 0);
    EXPECT_FALSE(bot->Invulnerable());
    bot->TryDamage(10, &enemy, false);
    EXPECT_EQ(Health(), 62);
}

struct DamageShieldCase {
    const char* Name;
    int Health;
    int Absorbed;
    bool Indestructible;
    int Hit;
    int HealthAfter;
    // True where the hit used up the whole absorption; the shield then goes at a tick, not during
    // the hit.
    bool RemovedAtNextTick;
};

class DamageShield : public ChangerTest, public ::testing::WithParamInterface<DamageShieldCase> {};

TEST_P(DamageShield, GivesBackWhatItCanInsideTheHit) {
    const DamageShieldCase& c = GetParam();
    SetHealth(c.Health);
    int deaths = 0;
    // Watches for a death in the middle of the hit: 30 damage on 20 health must be given back
    // without this event being raised.
    bot->HealtyStats->OnZeroHealty.AddListener([&] { ++deaths; });
    auto& shield = Template<Abilities::FixedDamageShield>();
    shield.Endless = true;
    shield.Indestructible = c.Indestructible;
    shield.AbsorbedDamage = c.Absorbed;
    shield._fx = AddHolderEffect(shield.GetGameObject(), 1.0f, true);
    StatsChanger::BuffToCharacter(shield, *bot);
    // Puts the hit between two ticks, so the health checked right after it can only come from the
    // hit itself.
    A.T.StepSeconds(0.3);
    bot->DamageWithoutCheck(c.Hit);
    EXPECT_EQ(Health(), c.HealthAfter);
    A.T.StepSeconds(1.0);
    EXPECT_EQ(CountOf<Abilities::FixedDamageShield>(*bot), c.RemovedAtNextTick ? 0 : 1);
    EXPECT_EQ(deaths, c.HealthAfter > 0 ? 0 : 1);
}

// Partly absorbed: 72 - 25 + 10 = 57, and the shield is spent. Fully absorbed: 30 damage on 20
// health returns to 20, with some of the 50 left over, so the shield stays. The indestructible one
// gives back all 60 with an absorption of 0, so that amount does not limit it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageShield,
    ::testing::Values(DamageShieldCase{"PartlyAbsorbed", 72, 10, false, 25, 57, true},
                      DamageShieldCase{"FullyAbsorbedNeverKills", 20, 50, false, 30, 20, false},
                      // A hit past zero asks for more than the carrier had: the give-back stops at
                      // the health it had before, it never heals.
                      DamageShieldCase{"NoHealingPastTheHealthBefore", 30, 200, false, 100, 30, false},
                      DamageShieldCase{"IndestructibleTakesEveryLoss", 72, 0, true, 60, 72, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// While armed the revive is the zero-health event's only listener; afterwards the old
// listeners are back and a second death is a death.
TEST_F(ChangerTest, ReviveSwapsTheZeroHealthEventAndGivesItBack) {
    int deaths = 0;
    // Added before the revive attaches, so it belongs to the original event and is set aside while
    // the revive is armed. The whileArmed listener below is added afterwards and lands on the
    // temporary event instead; the order of these steps decides which one hears which death.
    bot->HealtyStats->OnZeroHealty.AddListener([&] { ++deaths; });
    auto& revive = Template<Abilities::Revive>();
    revive._fx = AddHolderEffect(revive.GetGameObject(), 1.0f, false);
    // A Ref can be tested after the changer is destroyed, which the plain reference returned by
    // BuffToCharacter would not allow.
    Core::Ref<Abilities::Revive> copy = StatsChanger::BuffToCharacter(revive, *bot);
    int whileArmed = 0;
    bot->HealtyStats->OnZeroHealty.AddListener([&] { ++whileArmed; });

    bot->DamageWithoutCheck(100);
    // The killing hit of 100 leaves the bot with full health, not with what it had left.
    EXPECT_EQ(Health(), 72);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(whileArmed, 1) << "a listener of the armed event hears the revive's death";
    A.T.StepSeconds(0.5);
    EXPECT_TRUE(copy) << "stays while its effect plays";
    // 0.5 + 0.6 seconds pass the end of the one-second effect, after which the revive is gone.
    A.T.StepSeconds(0.6);
    EXPECT_FALSE(copy);

    bot->DamageWithoutCheck(100);
    EXPECT_EQ(Health(), 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(whileArmed, 1) << "that listener went with the temporary event";
}

TEST_F(ChangerTest, ReviveRemovedBeforeUseLeavesTheCarrierMortal) {
    int deaths = 0;
    bot->HealtyStats->OnZeroHealty.AddListener([&] { ++deaths; });
    auto& revive = Template<Abilities::Revive>();
    // Removal without use must also put the original event back, or the listener added above would
    // miss the death that follows.
    StatsChanger::BuffToCharacter(revive, *bot).Remove();
    bot->DamageWithoutCheck(100);
    EXPECT_EQ(deaths, 1);
}

struct BombCase {
    const char* Name;
    // The length of the bomb's effect decides whether it blows up at all, not just how long it
    // stays.
    float FxSeconds;
    double ExplodesAt; // < 0: never
    double RemovedAt;
};

class BombTimeline : public ChangerTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombTimeline, BlowsUpAfterItsDelayAndLeavesAfterItsEffect) {
    auto& bomb = Template<Abilities::Bomb>();
    bomb._fx = AddHolderEffect(bomb.GetGameObject(), GetParam().FxSeconds, false);
    const double start = AbilityTests::Now(A.T);
    // -1 means not yet happened; the listeners overwrite it with seconds since attaching.
    double blast = -1, removed = -1;
    bot->OnTakeHit.AddListener([&](int damage, Character* sender, bool indirectly) {
        EXPECT_EQ(damage, 5);
        // The blast has no sender and counts as indirect, so a listener of OnTakeHit has to cope
        // with a null character.
        EXPECT_EQ(sender, nullptr);
        EXPECT_TRUE(indirectly);
        blast = AbilityTests::Now(A.T) - start;
    });
    StatsChanger::BuffToCharacter(bomb, *bot).OnExpired.AddListener([&] { removed = AbilityTests::Now(A.T) - start; });
    A.T.StepSeconds(4);
    if (GetParam().ExplodesAt < 0)
        EXPECT_LT(blast, 0.0);
    else
        EXPECT_NEAR(blast, GetParam().ExplodesAt, 0.021);
    // The tolerance is just over one 0.02 second frame, since events can only fall on a frame.
    EXPECT_NEAR(removed, GetParam().RemovedAt, 0.021);
}

// With a one-second effect the bomb blows at 2 and leaves when the effect ends, 2 + 1 = 3. With
// 0.4 seconds it is gone at 2 without a blast.
INSTANTIATE_TEST_SUITE_P(Effects, BombTimeline,
                         ::testing::Values(BombCase{"OneSecondEffect", 1.0f, 2.0, 3.0},
                                           BombCase{"ShortEffectNeverBlows", 0.4f, -1.0, 2.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The choice for Endless: a DOT hurts and a Healing heals every second, until removed.
TEST_F(ChangerTest, EndlessDotAndHealingActEverySecondAndStay) {
    auto& dot = Template<Abilities::DOT>();
    dot.Endless = true;
    dot.DamagePerTick = 3;
    StatsChanger::BuffToCharacter(dot, *bot);
    A.T.StepSeconds(4.5);
    // The first tick comes with attaching, so 4.5 seconds hold five: at 0, 1, 2, 3 and 4.
    EXPECT_EQ(Health(), 72 - 5 * 3);
    EXPECT_EQ(CountOf<Abilities::DOT>(*bot), 1);

    auto& healing = Template<Abilities::Healing>();
    healing.Endless = true;
    healing.HealPerTick = 2;
    // The DOT is the only changer in the list, so front() is the DOT. It has to go before the
    // healing starts, or its damage would mix into the sum below.
    bot->ChangersList.front()->Remove();
    StatsChanger::BuffToCharacter(healing, *bot);
    A.T.StepSeconds(2.5);
    // Ticks at 0, 1 and 2 seconds heal 2 each, from 57 to 63.
    EXPECT_EQ(Health(), 72 - 15 + 3 * 2);
    EXPECT_EQ(CountOf<Abilities::Healing>(*bot), 1);
}

// 0.025 of 72 is 1.8 a tick: rounded to 2, not cut to 1.
TEST_F(ChangerTest, PercentHealingRoundsItsShare) {
    auto& healing = Template<Abilities::PercentHealing>();
    // A life of 3 seconds gives three ticks, so the extra half second stepped below adds no
    // healing.
    healing.LifeTime = 3;
    healing.HealPerTickPercent = 0.025f;
    SetHealth(50);
    StatsChanger::BuffToCharacter(healing, *bot);
    A.T.StepSeconds(3.5);
    EXPECT_EQ(Health(), 50 + 3 * 2);
}

TEST_F(ChangerTest, PercentHealingHealsAtLeastOneAndCountsTicksAtFullHealth) {
    auto& healing = Template<Abilities::PercentHealing>();
    healing.LifeTime = 3;
    healing.HealPerTickPercent = 0.01f; // 0.72 of 72 health
    // Two ticks of one point fill the bar from 70 to 72. The third has nothing to heal but still
    // counts, so the changer is gone by 3.5 seconds.
    SetHealth(70);
    StatsChanger::BuffToCharacter(healing, *bot);
    A.T.StepSeconds(3.5);
    EXPECT_EQ(Health(), 72);
    EXPECT_EQ(CountOf<Abilities::PercentHealing>(*bot), 0);
}

TEST_F(ChangerTest, ChangeCooldownShiftsFullCooldownsClampedAtZero) {
    Abilities::AtackAction& attack = *bot->AttactAbility;
    const float cooldown = attack.Cooldown();
    auto& faster = Template<Abilities::ChangeCooldown>();
    faster.Endless = true;
    // More than the whole cooldown, so the value is clamped at 0. Removal then adds 5 to that 0,
    // and the cooldown from before the buff does not return.
    faster.Attack1CooldownDelta = -5.0f;
    auto& copy = StatsChanger::BuffToCharacter(faster, *bot);
    EXPECT_FLOAT_EQ(attack.Cooldown(), 0.0f);
    copy.Remove();
    EXPECT_FLOAT_EQ(attack.Cooldown(), 5.0f) << "undone from the clamped value, as it stands";
    // Shows that the clamp really took effect: the cooldown was below 5 before the buff.
    EXPECT_GT(5.0f, cooldown);
}

TEST_F(ChangerTest, ExperienceComesFromTheBalancerWhenItIsSet) {
    auto& levels = *bot->GetComponent<Progression::LevelSystem>();
    auto& exp = Template<Abilities::Experience>();
    exp.ExpDelta = 7;
    StatsChanger::BuffToCharacter(exp, *bot);
    EXPECT_EQ(levels.Exp(), 7);
    // Set on the template after the first copy has done its work. From here on the balancer's
    // amount replaces ExpDelta, so the second copy does not add another 7.
    exp.ValuesBalancer = &A.Balancer;
    StatsChanger::BuffToCharacter(exp, *bot);
    EXPECT_EQ(levels.Exp(), 7 + A.Balancer.ExpForMapSphere());
}

// A web holds the carrier (slowed, no attacks) only while it stands in one.
TEST_F(ChangerTest, WebAndSlowingLeaveWithinASecondOfLeavingTheirArea) {
    // Both areas cover the bot's position, so the two changers hold at once and their dividers
    // multiply: 4.5 / 3 / 1.5 = 1.
    TaggedArea(A.T.World, "Web", {0, 0, 0});
    TaggedArea(A.T.World, "Thorns", {0, 0, 0});
    auto& web = Template<Abilities::Web>();
    web.SpeedDevider = 3.0f;
    auto& thorns = Template<Abilities::SlowingDot>();
    thorns.SpeedDevider = 1.5f;
    thorns.DamagePerTick = 4;
    thorns.DotAreaTag = "Thorns";
    StatsChanger::BuffToCharacter(web, *bot);
    StatsChanger::BuffToCharacter(thorns, *bot);
    EXPECT_TRUE(bot->AttackLocked());
    EXPECT_FLOAT_EQ(bot->Stats().Speed, 1.0f);
    A.T.StepSeconds(1.1);
    EXPECT_EQ(Health(), 72 - 2 * 4) << "a hit at attaching and one a second later";

    // Ten units away is well outside both areas of radius 1. The changers notice on their next
    // tick, so the second stepped below is enough for both to leave and undo the slowing and the
    // lock.
    bot->GetTransform().SetPosition({10, 0, 0});
    A.T.StepSeconds(1.0);
    EXPECT_TRUE(bot->ChangersList.empty());
    EXPECT_FALSE(bot->AttackLocked());
    EXPECT_FLOAT_EQ(bot->Stats().Speed, 4.5f);
}

} // namespace
