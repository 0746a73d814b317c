/*
 * Plays characters against each other in a small arena and checks the chain from an attack through
 * damage, health events and kill credit to experience and levels. Around that chain it checks what
 * can stop an attack, how the shared cooldown acts on the single actions, what the character modes
 * lock, how movement input turns into speed and turning, which numbers float above a body, and
 * which character is registered as the player's. Characters are spawned through the arena, and
 * time passes only when a test steps frames or seconds, so checks made without a step see the
 * immediate effect of a call.
 */
#include "characters/Character.h"

#include "abilities/active/PercChargedAttack.h"
#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/ChangerTemplate.h"
#include "characters/BodyControl.h"
#include "characters/HealthAdapter.h"
#include "characters/actions/AtackAction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/media/Animator.h"
#include "platform/ui/FloatingTextSpawner.h"
#include "progression/LevelSystem.h"
#include "support/Arena.h"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Characters::Character;
using Core::Vector3;
using TestSupport::ArenaTest;

// PlayerSwingsFirst decides both who attacks first in a frame and who is expected to win, since
// the two are otherwise equal.
struct Duel {
    const char* Name;
    bool PlayerSwingsFirst;
};

class CharacterDuel : public ArenaTest, public ::testing::WithParamInterface<Duel> {};

// Two monsters face to face swing whenever they can; whoever swings first in a frame wins the
// mirror match. The loser's health steps down in order, the kill is credited to the last
// hitter, and its 100 experience (given by the killer's own OnKill listener, the first one)
// lifts the killer to level 1, all inside the loser's zero-health event.
TEST_P(CharacterDuel, EndsWithKillCreditExperienceAndLevel) {
    Character& player = A.SpawnPlayer({0, 0, 0});
    Character& bot = A.SpawnBot({0, 0, 1.5f});
    // The pair stands 1.5 apart along z, so opposite directions make them look at each other.
    A.Face(player, Vector3::Forward());
    A.Face(bot, Vector3::Back());
    Character& winner = GetParam().PlayerSwingsFirst ? player : bot;
    Character& loser = GetParam().PlayerSwingsFirst ? bot : player;

    // One journal takes the events of both characters, so their order across objects is checked as
    // well as their content.
    std::vector<std::string> journal;
    loser.HealtyStats->OnHealtyChange.AddListener(
        [&](int current, int delta) { journal.push_back(fmt::format("health {} {}", current, delta)); });
    loser.HealtyStats->OnZeroHealty.AddListener([&] { journal.push_back("zero"); });
    winner.OnKill.AddListener([&](Character& killed) { journal.push_back("kill " + killed.ToString()); });
    auto& levels = *winner.GetComponent<Progression::LevelSystem>();
    levels.OnNewLevel.AddListener(
        [&] { journal.push_back(fmt::format("level {} exp {}", levels.Level(), levels.Exp())); });

    // The frame limit ends the test with failed checks instead of a hang if nobody dies. The loser
    // still calls Attack in the frame of its death, after the winner's swing.
    for (int frame = 0; frame < 1000 && loser.IsAlive(); ++frame) {
        winner.Attack();
        loser.Attack();
        A.T.StepFrame();
    }

    // ember_pup against ember_pup: 72 health, 12 damage.
    const std::vector<std::string> expected{
        "health 60 -12", "health 48 -12", "health 36 -12", "health 24 -12",
        "health 12 -12", "health 0 -12",  "level 1 exp 0", "kill " + loser.ToString(),
        "zero"};
    // Six hits of 12 use up 72 health. The level comes before the kill entry because the
    // experience listener was added to OnKill before the test's own, and zero comes last because
    // the kill is credited earlier in that same event.
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(loser.LastHitSender(), &winner);
    EXPECT_EQ(winner.LastHitSender(), &loser);
    // Five hits of 12 take 60 from the winner's 72.
    EXPECT_EQ(winner.Healty(), 12) << "the loser landed five hits before its sixth was due";
    EXPECT_TRUE(loser.Control->CurrentAnimator->IsTriggerSet("Die"));
    // Landed hits alone give the loser no level.
    EXPECT_EQ(loser.GetComponent<Progression::LevelSystem>()->Level(), 0);
}

INSTANTIATE_TEST_SUITE_P(Duels, CharacterDuel,
                         ::testing::Values(Duel{"PlayerKillsBot", true}, Duel{"BotKillsPlayer", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The sender as seen from the target; the test turns it into one of the spawned bots, or null for
// None.
enum class Sender { None, Enemy, Teammate, Self };

// Accepted is the expected result of TryDamage and HealthLost whether health falls. They differ
// for an invulnerable target, which takes the hit but loses nothing.
struct DamageCase {
    const char* Name;
    Sender From;
    bool Invulnerable;
    bool Dead;
    bool Accepted;
    bool HealthLost;
};

class CharacterTryDamage : public ArenaTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(CharacterTryDamage, FollowsSideAndStateRules) {
    const DamageCase& c = GetParam();
    // The last argument is the side: target and teammate share side 1, the enemy is on side 2.
    Character& target = A.SpawnBot({0, 0, 0}, 1);
    Character& enemy = A.SpawnBot({5, 0, 0}, 2);
    Character& teammate = A.SpawnBot({-5, 0, 0}, 1);
    Character* sender = c.From == Sender::Enemy      ? &enemy
                        : c.From == Sender::Teammate ? &teammate
                        : c.From == Sender::Self     ? &target
                                                     : nullptr;
    // A first hit of 2 from a fourth bot gives LastHitSender a known value, so a later hit that
    // wrongly replaces it is noticed.
    Character& earlier = A.SpawnBot({0, 0, 5}, 3);
    ASSERT_TRUE(target.TryDamage(2, &earlier, false));
    // Health is set directly, not through a hit, so the earlier bot stays the last sender.
    if (c.Dead)
        target.HealtyStats->SetCurrentHealty(0);
    target.SetInvulnerable(c.Invulnerable);
    // Read after the setup: 70 for a living target, 0 for the dead one.
    const int before = target.Healty();
    int hits = 0;
    // Added after the preparing hit, so only the damage under test is counted.
    target.OnTakeHit.AddListener([&](int damage, Character* from, bool indirectly) {
        ++hits;
        EXPECT_EQ(damage, 10);
        EXPECT_EQ(from, sender);
        EXPECT_TRUE(indirectly);
    });

    EXPECT_EQ(target.TryDamage(10, sender, true), c.Accepted);

    EXPECT_EQ(hits, c.Accepted ? 1 : 0);
    EXPECT_EQ(target.Healty(), c.HealthLost ? before - 10 : before);
    // The last sender follows lost health, not acceptance: a hit on an invulnerable target leaves
    // the earlier bot in place, while damage without a sender replaces it with null.
    EXPECT_EQ(target.LastHitSender(), c.HealthLost ? sender : &earlier);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterTryDamage,
    ::testing::Values(DamageCase{"FromEnemy", Sender::Enemy, false, false, true, true},
                      DamageCase{"WithoutSenderWhateverTheSide", Sender::None, false, false, true, true},
                      DamageCase{"FromTeammateRefused", Sender::Teammate, false, false, false, false},
                      DamageCase{"FromItselfRefused", Sender::Self, false, false, false, false},
                      DamageCase{"ToDeadRefused", Sender::Enemy, false, true, false, false},
                      DamageCase{"InvulnerableStillCountsAsHit", Sender::Enemy, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// KillerKills serves as the expected kill count and the expected level, because one kill of this
// victim is worth exactly one level.
struct KillCreditCase {
    const char* Name;
    bool ZoneDamageLast;
    int KillerKills;
};

class CharacterKillCredit : public ArenaTest, public ::testing::WithParamInterface<KillCreditCase> {};

TEST_P(CharacterKillCredit, GoesToTheSenderOfTheLastAppliedDamage) {
    Character& victim = A.SpawnBot({0, 0, 0}, 1);
    Character& killer = A.SpawnBot({5, 0, 0}, 2);
    int kills = 0;
    killer.OnKill.AddListener([&](Character& killed) {
        ++kills;
        EXPECT_EQ(&killed, &victim);
    });
    const int health = victim.Healty();
    // Both orders add up to the victim's full health, 62 and 10 out of 72, so it is the second
    // call that kills. With the senderless damage last, the killer's earlier 10 earns nothing.
    if (GetParam().ZoneDamageLast) {
        victim.TryDamage(10, &killer, false);
        victim.TryDamage(health - 10, nullptr, true);
    } else {
        victim.TryDamage(health - 10, nullptr, true);
        victim.TryDamage(10, &killer, false);
    }
    ASSERT_FALSE(victim.IsAlive());
    EXPECT_EQ(kills, GetParam().KillerKills);
    EXPECT_EQ(killer.GetComponent<Progression::LevelSystem>()->Level(), GetParam().KillerKills);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterKillCredit,
                         ::testing::Values(KillCreditCase{"ZoneLastCreditsNobody", true, 0},
                                           KillCreditCase{"HitLastCreditsTheHitter", false, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A death pays its killer once, however often the health is set at 0 afterwards (a changer
// ending on the body as the scene unloads sets it again); a character that lives again and
// dies again pays again.
TEST_F(ArenaTest, ADeathCreditsItsKillerOnce) {
    Character& victim = A.SpawnBot({0, 0, 0}, 1);
    Character& killer = A.SpawnBot({5, 0, 0}, 2);
    auto& tonic = Abilities::MakeChangerTemplate<Abilities::ChangeMaxHealth>(A.T.World, "Tonic");
    tonic.HealthDelta = 10;
    // The changer raises maximum health by 10 while worn; the returned instance is kept so that it
    // can be taken off after the death.
    Abilities::ChangeMaxHealth& worn = Abilities::StatsChanger::BuffToCharacter(tonic, victim);
    int kills = 0;
    killer.OnKill.AddListener([&](Character&) { ++kills; });
    auto& levels = *killer.GetComponent<Progression::LevelSystem>();

    // Damage equal to the current health, whatever the tonic made of it, kills in one hit.
    victim.TryDamage(victim.Healty(), &killer, false);
    // Ending the changer on a dead body and then setting 0 again are two ways of touching health
    // after death; neither may pay the killer.
    worn.Remove();
    victim.HealtyStats->SetCurrentHealty(0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(levels.Level(), 1);
    // A second payment would show up here or in the level, since the first one is used up exactly
    // by level 1.
    EXPECT_EQ(levels.Exp(), 0);

    // Healing from 0 brings the victim back to life, which makes its next death count as a new
    // one.
    victim.Heal(20, false);
    victim.TryDamage(victim.Healty(), &killer, false);
    EXPECT_EQ(kills, 2);
}

// Setup puts the attacker into one state that must be enough by itself to refuse the attack.
struct AttackGuardCase {
    const char* Name;
    std::function<void(Character&)> Setup;
};

class CharacterAttackGuard : public ArenaTest, public ::testing::WithParamInterface<AttackGuardCase> {};

TEST_P(CharacterAttackGuard, RefusesWithoutAnyEffect) {
    Character& attacker = A.SpawnBot({0, 0, 0}, 1);
    Character& target = A.SpawnBot({0, 0, 1.5f}, 2);
    GetParam().Setup(attacker);
    int attacks = 0;
    int swings = 0;
    // The listeners are added after Setup, so whatever Setup raises isn't counted.
    attacker.OnAttack.AddListener([&] { ++attacks; });
    attacker.AttactAbility->OnUserHit.AddListener([&](Character&) { ++swings; });
    // Also read after Setup, because one case sets this cooldown directly and SetMainCooldown can
    // push it too. No frame is stepped before the comparison, so exact equality holds.
    const float cooldown = attacker.AttactAbility->CurrentCooldown();

    attacker.Attack();

    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(swings, 0);
    EXPECT_EQ(attacker.AttactAbility->CurrentCooldown(), cooldown);
    EXPECT_EQ(target.Healty(), target.Stats().Health);
}

// Even 0.01 seconds left on the shared cooldown are enough to refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterAttackGuard,
    ::testing::Values(AttackGuardCase{"AttackLocked", [](Character& c) { c.SetAttackLocked(true); }},
                      AttackGuardCase{"SharedCooldownLeft", [](Character& c) { c.SetMainCooldown(0.01f); }},
                      AttackGuardCase{"MainAttackCoolingDown",
                                      [](Character& c) { c.AttactAbility->SetCurrentCooldown(0.3f); }},
                      AttackGuardCase{"Dead", [](Character& c) { c.HealtyStats->SetCurrentHealty(0); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// ActionCooldown is what both actions have left beforehand, Set is the value passed in, Stored is
// the shared cooldown afterwards and ActionAfter what both actions then have left.
struct MainCooldownCase {
    const char* Name;
    float ActionCooldown;
    float Set;
    float Stored;
    float ActionAfter;
};

class CharacterMainCooldown : public ArenaTest, public ::testing::WithParamInterface<MainCooldownCase> {};

TEST_P(CharacterMainCooldown, PushesBothActionsThatAreNearlyReady) {
    const MainCooldownCase& c = GetParam();
    Character& character = A.SpawnBot({0, 0, 0});
    // The second ability comes with the evolved body, so the swap has to happen before the ability
    // is fetched.
    character.Control->SwipeBody(A.Monster("boulderkin"));
    Abilities::ActiveAbility& ability = *character.Attact2Ability();
    character.AttactAbility->SetCurrentCooldown(c.ActionCooldown);
    ability.SetCurrentCooldown(c.ActionCooldown);

    character.SetMainCooldown(c.Set);

    EXPECT_FLOAT_EQ(character.MainCooldown(), c.Stored);
    EXPECT_FLOAT_EQ(character.AttactAbility->CurrentCooldown(), c.ActionAfter);
    EXPECT_FLOAT_EQ(ability.CurrentCooldown(), c.ActionAfter);
}

// An action with 0.2 left gets the shared 0.7 added and ends at 0.9, while one with 0.6 left is
// not pushed. A negative value is stored as 0 and adds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterMainCooldown,
                         ::testing::Values(MainCooldownCase{"NearlyReadyIsPushed", 0.2f, 0.7f, 0.7f, 0.9f},
                                           MainCooldownCase{"LongCooldownStays", 0.6f, 0.7f, 0.7f, 0.6f},
                                           MainCooldownCase{"NegativeStoresZero", 0.2f, -1.0f, 0.0f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ArenaTest, SharedCooldownCountsDownOnPhysicsSteps) {
    Character& character = A.SpawnBot({0, 0, 0});
    character.SetMainCooldown(0.1f);
    // A step lasts 0.02 seconds, so three steps take 0.1 down to 0.04. Three more would reach
    // -0.02, but the cooldown stops at exactly 0.
    A.T.StepFrames(3);
    EXPECT_NEAR(character.MainCooldown(), 0.04f, 1e-5f);
    A.T.StepFrames(3);
    EXPECT_EQ(character.MainCooldown(), 0.0f);
}

TEST_F(ArenaTest, Attack2NeedsAnEvolvedBodyWithAnAbility) {
    Character& character = A.SpawnBot({0, 0, 0});
    // A baby body with an ability component still has no ability button.
    auto& stray = character.Control->CurrentBody->AddComponent<Abilities::PercChargedAttack>();
    // With the ability linked by hand, the refusal below can't be put down to a missing ability
    // component.
    character.Control->MonsterAbility = stray;
    std::vector<std::string> described;
    character.OnAttack2.AddListener(
        [&](const Progression::MonsterAbilityDescription& d) { described.push_back(d.GameplayButtonIcon); });

    character.Attack2();
    EXPECT_TRUE(described.empty());
    EXPECT_EQ(stray.CurrentCooldown(), 0.0f);

    const Progression::Monster& evolved = A.Monster("boulderkin");
    character.Control->SwipeBody(evolved);
    character.Attack2();
    // Only the second call is described, and with the evolved monster's own icon.
    EXPECT_EQ(described, std::vector<std::string>{evolved.abilityDescription->GameplayButtonIcon});
    EXPECT_GT(character.Attact2Ability()->CurrentCooldown(), 0.0f);
    // Using the ability also starts the shared cooldown, here at 0.5.
    EXPECT_FLOAT_EQ(character.MainCooldown(), 0.5f);
}

TEST_F(ArenaTest, PausedStaysLockedAfterActiveAndDisabledSwitchesOffLater) {
    Character& character = A.SpawnBot({0, 0, 0});
    // Paused locks movement and attack and makes the character invulnerable. Switching to Active
    // lifts none of these, so code that resumes a character must undo them itself.
    character.SetCharacterMode(Character::CharacterMode::Paused);
    character.SetCharacterMode(Character::CharacterMode::Active);
    EXPECT_TRUE(character.MovementLocked());
    EXPECT_TRUE(character.AttackLocked());
    EXPECT_TRUE(character.Invulnerable());
    EXPECT_FALSE(character.Control->CurrentAnimator->GetBool("Run"));

    character.SetCharacterMode(static_cast<int>(Character::CharacterMode::Disabled));
    EXPECT_TRUE(character.Control->CurrentAnimator->IsTriggerSet("Die"));
    // The death animation starts at once, but the object goes inactive later: it is still active
    // after 1.4 seconds and off after 1.6.
    A.T.StepSeconds(1.4);
    EXPECT_TRUE(character.GetGameObject().ActiveSelf());
    A.T.StepSeconds(0.2);
    EXPECT_FALSE(character.GetGameObject().ActiveSelf());
    EXPECT_NE(A.T.World.Find("BotDeathFx"), nullptr);
}

// The parameter is the length of the movement input.
class CharacterMovement : public ArenaTest, public ::testing::WithParamInterface<float> {};

TEST_P(CharacterMovement, AnyInputLengthMovesAtFullSpeed) {
    Character& character = A.SpawnBot({0, 0, 0});
    A.T.StepFrames(5); // settle on the floor
    const Vector3 start = character.GetTransform().Position();
    // Only the direction of the input counts. If its length scaled the speed, 0.2 would cover 0.75
    // units in the same time instead of 3.75.
    character.SetMovementDirection(Vector3{GetParam(), 0, 0});
    A.T.StepFrames(25);
    // (Speed 4.5 + 3) units per second for half a second.
    EXPECT_NEAR((character.GetTransform().Position() - start).Magnitude(), 3.75f, 0.01f);
    EXPECT_TRUE(character.Control->CurrentAnimator->GetBool("Run"));
}

INSTANTIATE_TEST_SUITE_P(Lengths, CharacterMovement, ::testing::Values(0.2f, 1.0f));

TEST_F(ArenaTest, MovingTurnsTheBodyByAtMostEightDegreesPerStep) {
    Character& character = A.SpawnBot({0, 0, 0});
    Core::Transform& body = character.Control->CurrentBodyTransf();
    const Core::Quaternion goal = Core::Quaternion::LookRotation(Vector3::Right());
    character.SetMovementDirection(Vector3::Right());
    float previous = Core::Quaternion::Angle(body.Rotation(), goal);
    // Starting a quarter turn away, eleven steps of 8 degrees cover 88 and the twelfth the
    // remaining 2, so twelve steps are enough.
    for (int step = 0; step < 12; ++step) {
        A.T.StepFrame();
        const float angle = Core::Quaternion::Angle(body.Rotation(), goal);
        // The last step turns only by what is left, so the body never swings past its goal.
        EXPECT_NEAR(previous - angle, std::min(previous, 8.0f), 0.01f) << "step " << step;
        previous = angle;
    }
    EXPECT_NEAR(previous, 0.0f, 0.01f);
    EXPECT_EQ(character.GetTransform().Rotation(), Core::Quaternion::Identity()) << "only the body turns";
}

TEST_F(ArenaTest, DamageAndHealShowFloatingNumbersAboveTheBody) {
    auto& spawner = A.T.Create("Hud").AddComponent<UI::FloatingTextSpawner>();
    Character& character = A.SpawnBot({2, 0, 0});
    character.TryDamage(30, nullptr, false);
    character.Heal(5, true);
    // The flag decides whether a heal shows a number: this one restores 7 health without a text,
    // which is why only two texts are expected.
    character.Heal(7, false);
    const auto& texts = spawner.LiveTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "-30");
    EXPECT_EQ(texts[1].Text, "+5");
    EXPECT_EQ(texts[0].Origin, character.Control->CurrentBodyTransf().Position() + Vector3(0, 2, 0));
    // 30 lost, then 5 and 7 healed, leaves 18 missing.
    EXPECT_EQ(character.Healty(), character.Stats().Health - 18);
    EXPECT_TRUE(character.Control->CurrentAnimator->IsTriggerSet("Damage"));
}

TEST_F(ArenaTest, FirstPlayerCharacterIsRegisteredUntilDestroyed) {
    EXPECT_FALSE(Character::PlayerCharacter(A.T.World));
    Character& bot = A.SpawnBot({5, 0, 0});
    EXPECT_TRUE(bot.ControlledByAI());
    Character& first = A.SpawnPlayer({0, 0, 0});
    // A second player character doesn't take the place of the first.
    Character& second = A.SpawnPlayer({2, 0, 0});
    EXPECT_FALSE(first.ControlledByAI());
    EXPECT_EQ(Character::PlayerCharacter(A.T.World).Get(), &first);
    A.T.World.Destroy(first.GetGameObject());
    // Nobody moves up when the registered character is destroyed, although the second one is still
    // alive. The place stays empty until the next player character spawns.
    EXPECT_FALSE(Character::PlayerCharacter(A.T.World));
    Character& third = A.SpawnPlayer({4, 0, 0});
    EXPECT_EQ(Character::PlayerCharacter(A.T.World).Get(), &third);
    EXPECT_NE(&second, &third);
}

} // namespace
