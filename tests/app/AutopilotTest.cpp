#include "Autopilot.h"

#include "characters/AimBot.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "characters/InputReader.h"
#include "characters/PlayerCharacterInput.h"
#include "platform/physics/BoxCollider.h"
#include "support/Arena.h"

#include <gtest/gtest.h>

namespace {

using Characters::Character;
using Core::Vector3;

// The autopilot on a player bound to the relay as the battle HUD binds it.
struct PilotRig {
    Characters::InputReader relay;
    Core::LogCapture log; // the charged attack's perk may be missing: keep its warning quiet
    TestSupport::Arena A;
    Character& player = A.SpawnPlayer({0, 0, 0});
    Core::GameObject& hud = A.T.Create("hud");
    App::Autopilot pilot{A.T.World, relay, 1};

    PilotRig() {
        Core::GameObject& binder = A.T.Create("input", &hud);
        binder.SetActive(false);
        auto& input = binder.AddComponent<Characters::PlayerCharacterInput>();
        input._inputReader = &relay;
        input._a1Button = &Widget<UI::Button>("attack button");
        input._a2Button = &Widget<UI::Button>("ability button");
        input._a1Mask = &Widget<UI::Image>("attack mask");
        input._a2Mask = &Widget<UI::Image>("ability mask");
        input._a2Icon = &Widget<UI::Image>("ability icon");
        input._damageOverlay = &Widget<UI::UiAnimation>("damage overlay");
        binder.SetActive(true);
        input.ResetInputReader();
        input.SetCharacter(&player);
    }
    template <typename W> W& Widget(const std::string& name) { return A.T.Create(name, &hud).AddComponent<W>(); }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            pilot.Step();
            A.T.StepFrame();
        }
    }
};

// The aim assistance turns the body to the enemy it marks and a bite lands in front of the
// body: with another enemy standing close behind, going for the nearest one bit the air for
// ever (a crowded battle that never ended).
TEST(Autopilot, GoesForTheEnemyTheAimMarksWhenAnotherStandsCloserBehind) {
    PilotRig r;
    Character& marked = r.A.SpawnBot({0, 0, 3.5f});
    Character& behind = r.A.SpawnBot({0, 0, -1.0f}, 2);
    Characters::AimBot* aim = r.player._aimBot.Get();
    ASSERT_TRUE(aim && aim->AimEnabled());
    aim->AssignNewTarget(marked);
    const int full = marked.Healty();
    r.Play(180);
    EXPECT_LT(marked.Healty(), full) << "never bitten";
    EXPECT_TRUE(behind.IsAlive());
}

} // namespace

namespace {

// Something in the way (a rock, a crowd): walking straight at the enemy gets no nearer, so it
// steps aside until it does.
TEST(Autopilot, WalksRoundARockBetweenItAndTheEnemy) {
    PilotRig r;
    Core::GameObject& rock = r.A.T.Create("rock");
    rock.SetActive(false);
    rock.GetTransform().SetPosition({0, 1, 2.5f});
    rock.AddComponent<Physics::BoxCollider>()._size = {3, 2, 1};
    rock.SetActive(true);
    Character& enemy = r.A.SpawnBot({0, 0, 5});
    r.player._aimBot->AssignNewTarget(enemy);
    const int full = enemy.Healty();
    r.Play(600);
    EXPECT_LT(enemy.Healty(), full) << "stuck at the rock";
}

} // namespace

namespace {

// Hurt and outside the safe part of the zone it heads for the middle; an enemy standing in the
// way within reach is bitten on the way rather than pushed against for ever.
TEST(Autopilot, BitesAnEnemyInTheWayToTheZonesMiddle) {
    PilotRig r;
    r.pilot.SetZoneSource([] { return App::ZoneView{{0, 0, 6}, 3.0f}; });
    r.player.HealtyStats->SetCurrentHealty(r.player.Healty() / 4);
    Character& inTheWay = r.A.SpawnBot({0, 0, 1.2f});
    const int full = inTheWay.Healty();
    r.Play(180);
    EXPECT_LT(inTheWay.Healty(), full) << "pushed against, never bitten";
}

} // namespace

namespace {

// Next to an enemy an evolved monster has two buttons, and each holds the other for a moment
// after a press: pressed together, the ability never went off.
TEST(Autopilot, UsesTheAbilityWhenItIsReady) {
    PilotRig r;
    r.player.Control->SwipeBody(r.A.Monster("boulderkin"));
    ASSERT_NE(r.player.Attact2Ability(), nullptr);
    Character& enemy = r.A.SpawnBot({0, 0, 1.5f});
    enemy.SetCharacterMode(Character::CharacterMode::Paused); // a punching bag
    r.player._aimBot->AssignNewTarget(enemy);
    int abilities = 0;
    int bites = 0;
    r.player.OnAttack2.AddListener([&](const Progression::MonsterAbilityDescription&) { ++abilities; });
    r.player.OnAttack.AddListener([&] { ++bites; });
    r.Play(900); // 18 s: the slam cools down for 8
    EXPECT_GE(abilities, 2);
    EXPECT_GT(bites, abilities) << "the bite is pressed between two uses";
}

} // namespace
