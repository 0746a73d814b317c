/*
 * Exercises the map between player actions and keys: the default keys, the swap when an action
 * takes a key already in use, capturing the next pressed key, and storing bindings in a
 * SaveSession's preferences. The cases call KeyBindings directly, and a shared helper walks the
 * actions afterwards to confirm that no two hold the same key. The restart case opens its sessions
 * one after another on the same folder, because a later session has to read what an earlier one
 * stored.
 */
#include "characters/KeyBindings.h"

#include "SaveSession.h"
#include "platform/core/Log.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <set>

using Characters::InputAction;
using Characters::Key;
using Characters::KeyBindings;

namespace {

constexpr int ActionCount = static_cast<int>(InputAction::Count);

// No key does two things, whatever was bound.
void ExpectNoKeyShared(const KeyBindings& bindings) {
    // insert() reports false in .second when the key is already in the set, so the failure names
    // the second action found on a shared key.
    std::set<Key> keys;
    for (int a = 0; a < ActionCount; ++a)
        EXPECT_TRUE(keys.insert(bindings.KeyOf(static_cast<InputAction>(a))).second) << "action " << a;
}

} // namespace

TEST(KeyBindingsTest, DefaultsAreTheUsualKeysAndNamed) {
    KeyBindings bindings;
    EXPECT_EQ(bindings.KeyOf(InputAction::MoveUp), Key::W);
    EXPECT_EQ(bindings.KeyOf(InputAction::Attack), Key::Space);
    EXPECT_EQ(bindings.KeyOf(InputAction::Pause), Key::Escape);
    EXPECT_EQ(bindings.KeyOf(InputAction::Console), Key::Backquote);
    EXPECT_EQ(bindings.ActionOf(Key::E), InputAction::Ability);
    EXPECT_EQ(bindings.ActionOf(Key::Q), std::nullopt);
    EXPECT_EQ(Characters::KeyName(Key::LeftShift), "Left Shift");
    EXPECT_EQ(KeyBindings::PreferenceKey(InputAction::MoveLeft), "Key.MoveLeft");
    ExpectNoKeyShared(bindings);
}

TEST(KeyBindingsTest, TakingAnothersKeyGivesItTheOldOneAndNoneIsRefused) {
    KeyBindings bindings;
    EXPECT_EQ(bindings.Bind(InputAction::Attack, Key::J), std::nullopt);
    EXPECT_EQ(bindings.KeyOf(InputAction::Attack), Key::J);
    // The ability takes J: the attack gets the ability's E.
    EXPECT_EQ(bindings.Bind(InputAction::Ability, Key::J), InputAction::Attack);
    EXPECT_EQ(bindings.KeyOf(InputAction::Ability), Key::J);
    EXPECT_EQ(bindings.KeyOf(InputAction::Attack), Key::E);
    ExpectNoKeyShared(bindings);
    // A nullopt result does not prove a refusal, since binding a free key such as J above returns
    // it too. The unchanged revision shows that the three calls below did nothing.
    const int revision = bindings.Revision();
    EXPECT_EQ(bindings.Bind(InputAction::Attack, Key::None), std::nullopt);
    EXPECT_EQ(bindings.Bind(InputAction::Count, Key::K), std::nullopt);
    EXPECT_EQ(bindings.Bind(InputAction::Attack, Key::E), std::nullopt); // its own key
    EXPECT_EQ(bindings.Revision(), revision);
    bindings.ResetToDefaults();
    EXPECT_EQ(bindings.KeyOf(InputAction::Attack), Key::Space);
}

TEST(KeyBindingsTest, ACaptureBindsTheNextKeyOnceOrIsCancelled) {
    KeyBindings bindings;
    EXPECT_EQ(bindings.CompleteCapture(Key::K), std::nullopt); // nobody asked
    EXPECT_EQ(bindings.ActionOf(Key::K), std::nullopt);
    bindings.BeginCapture(InputAction::Pause);
    bindings.CompleteCapture(Key::P);
    EXPECT_EQ(bindings.KeyOf(InputAction::Pause), Key::P);
    EXPECT_FALSE(bindings.Capturing());
    bindings.BeginCapture(InputAction::Console);
    bindings.CancelCapture();
    // F1 arrives after the cancel, so it must be ignored like a key pressed with no capture begun.
    bindings.CompleteCapture(Key::F1);
    EXPECT_EQ(bindings.KeyOf(InputAction::Console), Key::Backquote);
}

// What the player bound is there again when the game starts next time; a broken stored set
// gives way to the defaults with a warning.
TEST(KeyBindingsTest, BindingsSurviveARestartAndABrokenSetIsSetAside) {
    StoreTest::TempFolder folder;
    {
        // The inner scope ends this session before the next one opens the folder, so the bindings
        // have to come back from the store and not from a live object.
        App::SaveSession save(folder.Path().string());
        KeyBindings bindings;
        bindings.UsePreferences(&save.Preferences());
        bindings.Bind(InputAction::MoveUp, Key::I);
        bindings.Bind(InputAction::Attack, Key::W); // MoveUp had given W away already
    }
    {
        App::SaveSession save(folder.Path().string());
        KeyBindings bindings;
        bindings.UsePreferences(&save.Preferences());
        EXPECT_EQ(bindings.KeyOf(InputAction::MoveUp), Key::I);
        EXPECT_EQ(bindings.KeyOf(InputAction::Attack), Key::W);
        EXPECT_EQ(bindings.KeyOf(InputAction::Ability), Key::E);
        // Two actions on one key, as a hand-edited store might have it.
        save.Preferences().SetInt(KeyBindings::PreferenceKey(InputAction::Ability), static_cast<int>(Key::I));
    }
    App::SaveSession save(folder.Path().string());
    KeyBindings bindings;
    // The capture has to exist before UsePreferences, because the warning is logged during that
    // call.
    Core::LogCapture log;
    bindings.UsePreferences(&save.Preferences());
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "key bindings are broken"));
    // One conflict discards the stored set as a whole: had the ability alone been reset, MoveUp
    // would still be on I.
    EXPECT_EQ(bindings.KeyOf(InputAction::MoveUp), Key::W);
    ExpectNoKeyShared(bindings);
    // A stored 9999 must not end up as the key of Pause.
    save.Preferences().SetInt(KeyBindings::PreferenceKey(InputAction::Pause), 9999);
    bindings.UsePreferences(&save.Preferences());
    EXPECT_EQ(bindings.KeyOf(InputAction::Pause), Key::Escape);
}
