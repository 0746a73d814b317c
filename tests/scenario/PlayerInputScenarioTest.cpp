#include "characters/Character.h"
#include "characters/InputReader.h"
#include "characters/PlayerCharacterInput.h"
#include "characters/actions/AtackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedJoystick.h"
#include "progression/LevelSystem.h"
#include "support/Arena.h"

#include <gtest/gtest.h>

using namespace Characters;
using Core::Vector2;
using Core::Vector3;

namespace {

// The player's monster is steered only the way a thumb steers it: the on-screen joystick
// writes into the shared relay, and the attack button raises the relay's attack event. It
// walks up to a bot standing in the arena and bites it until it dies.
TEST(PlayerInputScenario, APlayerSteeredThroughTheRelayWalksToABotAndKillsIt) {
    InputReader relay; // the shared asset outlives the scene
    TestSupport::Arena A;
    Character& player = A.SpawnPlayer({0, 0, 0});
    Character& bot = A.SpawnBot({3, 0, 9});

    Core::GameObject& hud = A.T.Create("hud");
    auto& stick = A.T.Create("joystick", &hud).AddComponent<UI::FixedJoystick>();
    stick.inputReader = &relay;
    stick._center = {150, 150};
    stick._backgroundRadius = 100;
    stick._deadZone = 0.1f;
    auto& attackButton = A.T.Create("attack button", &hud).AddComponent<UI::Button>();
    attackButton.OnClick.AddPersistentListener([&] { relay.CallAttack(); });
    Core::GameObject& binder = A.T.Create("input", &hud);
    binder.SetActive(false);
    auto& input = binder.AddComponent<PlayerCharacterInput>();
    input._inputReader = &relay;
    input._a1Button = &attackButton;
    binder.SetActive(true);
    input.ResetInputReader();
    input.SetCharacter(&player);

    int hitsTaken = 0, swings = 0, acceptedClicks = 0;
    Character* killed = nullptr;
    bot.OnTakeHit.AddListener([&](int, Character* sender, bool) { hitsTaken += sender == &player ? 1 : 0; });
    player.AttactAbility->OnUserHit.AddListener([&](Character&) { ++swings; });
    player.OnKill.AddListener([&](Character& victim) { killed = &victim; });

    const float biteDistance = 1.6f;
    float closest = Vector3::Distance(player.GetTransform().Position(), bot.GetTransform().Position());
    for (int frame = 0; frame < 30 * 50 && bot.IsAlive(); ++frame) {
        Vector3 toBot = bot.GetTransform().Position() - player.GetTransform().Position();
        toBot.y = 0;
        closest = std::min(closest, toBot.Magnitude());
        if (toBot.Magnitude() > biteDistance) {
            const Vector3 way = toBot.Normalized();
            if (!stick.IsPressed())
                stick.PointerDown(stick._center);
            stick.Drag(stick._center + Vector2{way.x, way.z} * stick._backgroundRadius);
        } else {
            stick.PointerUp();
            acceptedClicks += attackButton.Click() ? 1 : 0;
        }
        A.T.StepFrame();
    }

    EXPECT_FALSE(bot.IsAlive());
    EXPECT_LE(closest, biteDistance);
    EXPECT_EQ(killed, &bot);
    EXPECT_EQ(bot.LastHitSender(), &player);
    EXPECT_EQ(hitsTaken, (bot.Stats().Health + player.Stats().Damage - 1) / player.Stats().Damage);
    // The button is only pressable while the attack can swing, so every accepted press swung.
    EXPECT_EQ(acceptedClicks, swings);
    auto* levels = player.GetComponent<Progression::LevelSystem>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Level(), 1); // the kill's 100 experience
    EXPECT_EQ(levels->Exp(), 0);
}

} // namespace
