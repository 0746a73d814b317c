/*
 * Checks the screen on which the player changes keys. Rebind starts waiting for a key,
 * CompleteCapture on the shared bindings delivers it, and the rows and the status line show the
 * result after the next frame. Hiding the screen while it waits cancels the wait.
 */
#include "menu/ControlsSettings.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using Characters::InputAction;
using Characters::Key;

namespace {

// The controls screen with two rows (attack and ability) and its status line.
class ControlsSettingsTest : public ::testing::Test {
protected:
    // Each test gets its own bindings, so they begin with the default keys.
    TestSupport::TestWorld T;
    Characters::KeyBindings Bindings;
    Menu::ControlsSettings* Controls = nullptr;
    UI::Text* Attack = nullptr;
    UI::Text* Ability = nullptr;
    UI::Text* Status = nullptr;

    void SetUp() override {
        Core::GameObject& screen = T.Create("Controls screen");
        // Bindings, rows and status line are set while the screen is inactive, so it has them all
        // when it opens.
        screen.SetActive(false);
        Attack = &T.Create("Attack key", &screen).AddComponent<UI::Text>();
        Ability = &T.Create("Ability key", &screen).AddComponent<UI::Text>();
        Status = &T.Create("Status", &screen).AddComponent<UI::Text>();
        Controls = &screen.AddComponent<Menu::ControlsSettings>();
        Controls->_bindings = &Bindings;
        Controls->_rows = {{InputAction::Attack, Attack}, {InputAction::Ability, Ability}};
        Controls->_status = Status;
        screen.SetActive(true);
        T.StepFrame();
    }
};

} // namespace

TEST_F(ControlsSettingsTest, RowsShowTheKeysAndARebindSaysWhatMoved) {
    EXPECT_EQ(Attack->Content(), "Space");
    EXPECT_EQ(Ability->Content(), "E");
    Controls->Rebind(InputAction::Attack);
    T.StepFrame();
    EXPECT_NE(Attack->Content().find("Press a key"), std::string::npos);
    EXPECT_NE(Status->Content().find("Attack"), std::string::npos);
    // E already belongs to Ability, so the two actions trade keys: Attack gets E and Ability takes
    // over Space. No action is left without a key.
    Bindings.CompleteCapture(Key::E); // the window hands over the key pressed
    T.StepFrame();
    EXPECT_EQ(Attack->Content(), "E");
    EXPECT_EQ(Ability->Content(), "Space");
    EXPECT_EQ(Status->Content(), "Attack: E   Ability: Space");
    Controls->ResetToDefaults();
    T.StepFrame();
    EXPECT_EQ(Attack->Content(), "Space");
    EXPECT_EQ(Status->Content(), "Default keys");
}

TEST_F(ControlsSettingsTest, LeavingTheScreenGivesUpTheKeyAwaited) {
    Controls->Rebind(InputAction::Ability);
    T.StepFrame();
    Controls->GetGameObject().SetActive(false);
    EXPECT_FALSE(Bindings.Capturing());
    // With nothing awaited, a key that arrives late is ignored and Ability keeps E.
    Bindings.CompleteCapture(Key::K);
    EXPECT_EQ(Bindings.KeyOf(InputAction::Ability), Key::E);
}
