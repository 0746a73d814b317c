/*
 * Tests concrete perks on a real bot: what each one attaches or changes when enabled, and what is
 * left once it is disabled, its time runs out or the body is swapped. Most of them work through a
 * stats changer copied from a template, so the tests count changers on the bot as well as compare
 * its stats. Perks are switched by hand, except where a charged swing, a body swap or the perk
 * itself does it. Derived fixtures prepare a sprinting perk and a poisoning charged attack on top
 * of the common bot.
 */
#include "abilities/ChangerTestSupport.h"
#include "abilities/active/PercChargedAttack.h"
#include "abilities/changers/ChangeCooldown.h"
#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/DOT.h"
#include "abilities/changers/DamageBoost.h"
#include "abilities/changers/FixedAttackShield.h"
#include "abilities/changers/FixedDamageShield.h"
#include "abilities/changers/Healing.h"
#include "abilities/changers/SpeedBoost.h"
#include "abilities/perks/ApplyShield.h"
#include "abilities/perks/ChangeAtackSpeed.h"
#include "abilities/perks/ChangeHealth.h"
#include "abilities/perks/ChangeMaxDamage.h"
#include "abilities/perks/ChangeMoveSpeed.h"
#include "abilities/perks/Chicken.h"
#include "abilities/perks/Flying.h"
#include "abilities/perks/FullHeal.h"
#include "abilities/perks/HitsWithDOT.h"
#include "abilities/perks/LifeStealing.h"
#include "abilities/perks/Reload.h"
#include "characters/BodyControl.h"
#include "characters/HealthAdapter.h"
#include "characters/actions/ActiveAbility.h"
#include "characters/actions/AtackAction.h"
#include "characters/actions/IAiActionContext.h"
#include "platform/navigation/PathRequester.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Abilities::MakeChangerTemplate;
using Abilities::PercBase;
using AbilityTests::CountOf;
using Characters::Character;
using TestSupport::ArenaTest;

// Perks hang under their owner, as a reward puts them; the bot is an ember pup (speed 4.5,
// damage 12, health 72).
class PerkTest : public ArenaTest {
protected:
    void SetUp() override { bot = &A.SpawnBot({0, 0, 0}); }

    // Puts the perk on a child object of its owner and sets CurrentCharacter by hand, so a test
    // can call EnablePerc at once without first running a frame for the perk's start.
    template <typename P> P& AddPerc(Character& owner) {
        Core::GameObject& holder = A.T.World.CreateGameObject("Perc", &owner.GetGameObject());
        P& perc = holder.AddComponent<P>();
        perc.CurrentCharacter = owner;
        return perc;
    }
    template <typename C> C& Template() { return MakeChangerTemplate<C>(A.T.World, "Changer"); }
    // Counts whole-message matches, so a test can ask for exactly one warning or for none.
    int Warnings(std::string_view text) const {
        int count = 0;
        for (const std::string& line : A.Log.Messages(Core::LogLevel::Warning))
            count += line == text ? 1 : 0;
        return count;
    }

    Character* bot = nullptr;
};

TEST_F(PerkTest, SecondEnableWarnsAndAttachesNothingMore) {
    auto& perc = AddPerc<Abilities::ChangeMaxDamage>(*bot);
    perc.Buff = Template<Abilities::DamageBoost>();
    perc.DamageDelta = 5;
    perc.EnablePerc();
    perc.EnablePerc();
    EXPECT_EQ(Warnings("Perc can't be enabled more than once"), 1);
    // 12 + 5 = 17; a second attached copy would have given 22.
    EXPECT_EQ(bot->Stats().Damage, 17);
    EXPECT_EQ(CountOf<Abilities::DamageBoost>(*bot), 1);
    perc.DisablePerc();
    perc.DisablePerc();
    EXPECT_EQ(Warnings("Perc can't be disabled more than once"), 1);
    EXPECT_EQ(bot->Stats().Damage, 12);
}

// An evolution ends every changer but leaves the perks as they were: still on, effect gone.
TEST_F(PerkTest, BodySwapEndsThePerksChangersButTheyStayEnabled) {
    auto& health = AddPerc<Abilities::ChangeHealth>(*bot);
    health.Buff = Template<Abilities::ChangeMaxHealth>();
    health.HealthDelta = 20;
    auto& speed = AddPerc<Abilities::ChangeMoveSpeed>(*bot);
    speed.Buff = Template<Abilities::SpeedBoost>();
    speed.MoveSpeedDelta = 2;
    health.EnablePerc();
    speed.EnablePerc();
    // Both effects are in place before the swap: 72 + 20 = 92 health and 4.5 + 2 = 6.5 speed.
    EXPECT_EQ(bot->Stats().Health, 92);
    EXPECT_FLOAT_EQ(bot->Stats().Speed, 6.5f);

    bot->Control->SwipeBody(A.Monster("cinderhound"));
    EXPECT_TRUE(bot->ChangersList.empty());
    // The new body's stats must match its definition exactly, with neither the old bonuses nor
    // their undo mixed in.
    EXPECT_EQ(bot->Stats(), A.Monster("cinderhound").stats);
    EXPECT_TRUE(health.IsEnabled());
    EXPECT_TRUE(speed.IsEnabled());
    health.DisablePerc(); // nothing left to remove
    // The swap already ended the changer, so disabling must not subtract again: 150 stays, where a
    // second undo would give 130.
    EXPECT_EQ(bot->Stats().Health, 150);
}

TEST_F(PerkTest, FullHealHealsHalfOnceAndSwitchesItselfOff) {
    auto& perc = AddPerc<Abilities::FullHeal>(*bot);
    perc._healing = Template<Abilities::Healing>();
    perc.HealPercent = 0.5f;
    // An odd maximum makes half of it end in .5, which shows the rounding rule: 101 x 0.5 = 50.5
    // becomes 50, and 20 + 50 = 70.
    bot->Stats().Health = 101;
    bot->HealtyStats->SetCurrentHealty(20);
    perc.EnablePerc();
    EXPECT_EQ(bot->Healty(), 70) << "50.5 goes to the even 50";
    EXPECT_FALSE(perc.IsEnabled());
    // Long enough for the healing changer to run out; the unchanged 70 shows that it healed just
    // once.
    A.T.StepSeconds(1.1);
    EXPECT_EQ(CountOf<Abilities::Healing>(*bot), 0);
    EXPECT_EQ(bot->Healty(), 70);
    perc.HealPercent = 0.6f;
    bot->HealtyStats->SetCurrentHealty(20);
    // The perk switched itself off earlier, so this is an ordinary enable: 20 + 61 = 81.
    perc.EnablePerc();
    EXPECT_EQ(bot->Healty(), 81) << "given again, it heals again: 60.6 rounds to 61, not 60";
}

class ChickenTest : public PerkTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first, since it spawns the bot that the perk is attached to.
        PerkTest::SetUp();
        chicken = &AddPerc<Abilities::Chicken>(*bot);
        chicken->SpeedBoost = Template<Abilities::SpeedBoost>();
        chicken->BoostModificator = 2.0f;
        // Set before the perk is enabled, so the sprint is worked out from 3: the multiplier is 3
        // x 2 = 6 and the resulting speed 3 x 6 = 18.
        bot->Stats().Speed = 3.0f;
        chicken->EnablePerc();
    }
    Abilities::Chicken* chicken = nullptr;
};

// The multiplier is the owner's speed times BoostModificator, rounded: 3 x 6 = 18.
TEST_F(ChickenTest, HurtSprintsForBoostDurationSeconds) {
    bot->DamageWithoutCheck(5);
    EXPECT_FLOAT_EQ(bot->Stats().Speed, 18.0f);
    bot->DamageWithoutCheck(5);
    EXPECT_EQ(CountOf<Abilities::SpeedBoost>(*bot), 1) << "no second sprint while one runs";
    // The checks at 2.9 s and 3.1 s bracket the sprint's end. The second hit came while it ran and
    // must not have prolonged it.
    A.T.StepSeconds(2.9);
    EXPECT_FLOAT_EQ(bot->Stats().Speed, 18.0f);
    A.T.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(bot->Stats().Speed, 3.0f);
    bot->Heal(5, false);
    // Health stands at 72 - 5 - 5 + 5 = 67, so 100 damage kills the bot. The sprint is over by
    // now, so a zero count means that neither call started a new one.
    bot->DamageWithoutCheck(100);
    EXPECT_EQ(CountOf<Abilities::SpeedBoost>(*bot), 0) << "no sprint for a heal or a death";
}

TEST_F(ChickenTest, AnySpeedBoostBlocksTheSprint) {
    auto& fast = AddPerc<Abilities::ChangeMoveSpeed>(*bot);
    fast.Buff = Template<Abilities::SpeedBoost>();
    fast.MoveSpeedDelta = 1;
    fast.EnablePerc();
    bot->DamageWithoutCheck(5);
    // 3 + 1 = 4 comes from the other perk alone; a sprint on top would raise both the speed and
    // the count.
    EXPECT_FLOAT_EQ(bot->Stats().Speed, 4.0f);
    EXPECT_EQ(CountOf<Abilities::SpeedBoost>(*bot), 1);
}

TEST_F(PerkTest, LifeStealingHealsOnEveryAcceptedHitEvenWithoutDamage) {
    auto& perc = AddPerc<Abilities::LifeStealing>(*bot);
    perc.StealPercent = 0.15f; // 1.8 of 12 damage: rounded to 2, not cut to 1
    perc.EnablePerc();
    Character& enemy = A.SpawnBot({0, 0, 1.5f}, 2);
    // The hit is accepted but takes no health, so the heal must be worked out from the attacker's
    // damage and not from the health the target lost.
    enemy.SetInvulnerable(true);
    bot->HealtyStats->SetCurrentHealty(50);
    bot->AttactAbility->TryAction(*bot);
    EXPECT_EQ(enemy.Healty(), 72);
    EXPECT_EQ(bot->Healty(), 52);
    perc.DisablePerc();
    // Both cooldowns are cleared so that the second attack can really go out; otherwise an
    // unchanged 52 would prove nothing about the disabled perk.
    bot->AttactAbility->SetCurrentCooldown(0.0f);
    bot->SetMainCooldown(0.0f);
    bot->AttactAbility->TryAction(*bot);
    EXPECT_EQ(bot->Healty(), 52);
}

// Boulderkin (damage 19) with a charged attack whose perk poisons: only the targets of the
// swing the perk is on for get a DOT, one more each swing.
class PoisonTest : public PerkTest {
protected:
    void SetUp() override {
        Core::GameObject& perk = A.T.World.CreateTemplate("Poison");
        auto& poison = perk.AddComponent<Abilities::HitsWithDOT>();
        poison._dot = Template<Abilities::DOT>();
        poison.DamagePerTick = 0.1f;
        A.Bodies.SetPercSource([&perk](std::string_view id) { return id == "aftershock" ? &perk : nullptr; });
        // Sits between two steps on purpose: the perk source must be known before the body swap,
        // and the swap needs the bot that this call spawns.
        PerkTest::SetUp();
        bot->Control->SwipeBody(A.Monster("boulderkin"));
        charged = dynamic_cast<Abilities::PercChargedAttack*>(bot->Attact2Ability());
        ASSERT_NE(charged, nullptr);
    }
    // Also clears the main attack's cooldown, as the tests alternate between both attacks.
    void Ready() {
        bot->SetMainCooldown(0.0f);
        charged->SetCurrentCooldown(0.0f);
        bot->AttactAbility->SetCurrentCooldown(0.0f);
    }
    Abilities::PercChargedAttack* charged = nullptr;
};

TEST_F(PoisonTest, DotsStackOnExactlyTheChargedSwingsTargets) {
    Character& near = A.SpawnBot({0, 0, 1.2f}, 2);
    Character& side = A.SpawnBot({0.9f, 0, 0.6f}, 3);
    Ready();
    charged->TryAction(*bot);
    EXPECT_EQ(CountOf<Abilities::DOT>(near), 1);
    EXPECT_EQ(CountOf<Abilities::DOT>(side), 1);

    Ready();
    bot->AttactAbility->TryAction(*bot);
    EXPECT_EQ(CountOf<Abilities::DOT>(near), 1) << "the main attack does not poison";

    // Moved out of reach so that the next charged swing poisons just one of the two: near goes to
    // 2 while side keeps its first DOT.
    side.GetTransform().SetPosition({20, 0, 20});
    A.T.StepFrame();
    Ready();
    charged->TryAction(*bot);
    EXPECT_EQ(CountOf<Abilities::DOT>(near), 2);
    EXPECT_EQ(CountOf<Abilities::DOT>(side), 1);
    // New changers go to the end of the list, so the last entry is the DOT of the latest swing,
    // which has had its first tick and no more.
    const auto* dot = dynamic_cast<Abilities::DOT*>(near.ChangersList.back().Get());
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->DamagePerTick, 2) << "0.1 of 19 is 1.9: rounded, not cut to 1";
    EXPECT_EQ(dot->Sender.Get(), bot);
    EXPECT_EQ(dot->LifeTime, 3 - 1) << "its first tick already hit";
}

TEST_F(PoisonTest, ReloadShortensTheAbilityCooldownWhileOn) {
    auto& reload = AddPerc<Abilities::Reload>(*bot);
    reload.Attack2CooldownReloadPercent = 0.25f;
    reload.EnablePerc();
    // A quarter of the cooldown is taken off: 8 x (1 - 0.25) = 6.
    EXPECT_FLOAT_EQ(charged->Cooldown(), 6.0f);
    reload.DisablePerc();
    EXPECT_FLOAT_EQ(charged->Cooldown(), 8.0f);
}

TEST_F(PerkTest, ApplyShieldPrefersTheHitShieldAndTakesItAwayWhenOff) {
    auto& perc = AddPerc<Abilities::ApplyShield>(*bot);
    perc.FixedDamageShield = Template<Abilities::FixedDamageShield>();
    // Without a countdown the shield can leave only through DisablePerc, which is the step under
    // test.
    perc.Endless = true;
    perc.Absorbed = 3;
    perc.EnablePerc();
    EXPECT_EQ(CountOf<Abilities::FixedDamageShield>(*bot), 1);
    perc.DisablePerc();
    EXPECT_TRUE(bot->ChangersList.empty());

    // From here both templates are set, so the enable below shows which one wins. Absorbed then
    // fills the hit shield's AbsorbedAttack.
    perc.FixedAttackShield = Template<Abilities::FixedAttackShield>();
    perc.EnablePerc();
    ASSERT_EQ(CountOf<Abilities::FixedAttackShield>(*bot), 1);
    EXPECT_EQ(CountOf<Abilities::FixedDamageShield>(*bot), 0);
    EXPECT_EQ(dynamic_cast<Abilities::FixedAttackShield*>(bot->ChangersList[0].Get())->AbsorbedAttack, 3);
    EXPECT_TRUE(bot->Invulnerable());
    perc.DisablePerc();
    EXPECT_FALSE(bot->Invulnerable());
}

TEST_F(PerkTest, ChangeAtackSpeedChangesBothCooldownsWhileOn) {
    bot->Control->SwipeBody(A.Monster("cinderhound"));
    auto& perc = AddPerc<Abilities::ChangeAtackSpeed>(*bot);
    perc._buff = Template<Abilities::ChangeCooldown>();
    perc.Attack1CooldownDelta = -0.3f;
    perc.Attack2CooldownDelta = -2.0f;
    perc.EnablePerc();
    // The deltas are added to the cooldowns in seconds: 0.8 - 0.3 = 0.5 for the main attack and 7
    // - 2 = 5 for the second.
    EXPECT_FLOAT_EQ(bot->AttactAbility->Cooldown(), 0.5f);
    EXPECT_FLOAT_EQ(bot->Attact2Ability()->Cooldown(), 5.0f);
    A.T.StepSeconds(3);
    EXPECT_EQ(CountOf<Abilities::ChangeCooldown>(*bot), 1) << "it stays for as long as the perk is on";
    perc.DisablePerc();
    EXPECT_FLOAT_EQ(bot->AttactAbility->Cooldown(), 0.8f);
    EXPECT_FLOAT_EQ(bot->Attact2Ability()->Cooldown(), 7.0f);
}

// The bot controller answers the actions' readiness questions; its object holds the path requester.
class FakeController : public Core::Component, public Abilities::IAiActionContext {
public:
    Core::Vector3 Position() const override { return {}; }
    float AttackRadius() const override { return 1.0f; }
    // Clears the caller's pointer as well as returning false, so no stale target remains after the
    // call.
    bool TopAgroExist(Character*& target) override {
        target = nullptr;
        return false;
    }
    Character* GetCharacter() const override { return nullptr; }
};

TEST_F(PerkTest, FlyingMovesLayersAndPathsUntilTheNextEvolution) {
    // The bot's first child is the object that holds its senses; the controller and the path
    // requester are added there because the perk changes that object too.
    Core::GameObject& controller = bot->GetGameObject().GetChild(0);
    controller.AddComponent<FakeController>();
    auto& requester = controller.AddComponent<Navigation::PathRequester>();
    // Both layers are stored before the perk is enabled, as they are what the body swap must
    // restore. They differ, so restoring one value to both objects would fail.
    const int layer = bot->GetGameObject().Layer();
    const int sensesLayer = controller.Layer();
    ASSERT_NE(sensesLayer, layer) << "a bot's senses have a layer of their own";
    auto& perc = AddPerc<Abilities::Flying>(*bot);
    perc._layerForFlyingEntities = 20;
    perc.EnablePerc();
    EXPECT_EQ(bot->GetGameObject().Layer(), 20);
    EXPECT_EQ(controller.Layer(), 20);
    EXPECT_EQ(requester.AllowedGraphs(), std::vector<std::string>{"Flying entities"});

    bot->Control->SwipeBody(A.Monster("cinderhound"));
    EXPECT_FALSE(perc.IsEnabled());
    EXPECT_EQ(bot->GetGameObject().Layer(), layer);
    EXPECT_EQ(controller.Layer(), sensesLayer);
    EXPECT_TRUE(requester.AllowedGraphs().empty());
    // A second swap shows whether a listener survived the first: it would disable the perk again
    // and log the warning counted below.
    bot->Control->SwipeBody(A.Monster("blazemaw"));
    EXPECT_EQ(Warnings("Perc can't be disabled more than once"), 0) << "its listeners went with the first swap";
}

} // namespace
