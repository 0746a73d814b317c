/*
 * Checks the lobby's settings page and its saved player data. Stored values are applied to the
 * sliders, mixer, icons and haptics when the lobby starts; changes made by the player act at once
 * but reach the save only when the lobby is destroyed. Clearing the game data resets progress and
 * settings except for the auto-aim choice, and the new player number comes later, from a reload or
 * from ShowFreshSave. The name field follows another rule and saves an accepted name immediately.
 */
#include "LobbyTestSupport.h"
#include "menu/Lobby.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using LobbySettings = LobbyTest::LobbyFixture;
using LobbyTest::LobbyWorld;
using Menu::Lobby;

// Above zero the level is -40 + 30 x value, so 0.5 gives -25 and 0.01 gives -39.7. Zero itself
// drops to -80 instead of -40. Values over 1 count as 1, and negative values and NaN count as
// silence. NaN fails every ordered comparison, so a plain range check could let it through to the
// mixer.
TEST(LobbyAudioLevel, SliderValuesMapToDecibels) {
    struct Case {
        float Value;
        float Decibels;
    };
    const Case cases[] = {{0.0f, -80.0f},
                          {0.5f, -25.0f},
                          {1.0f, -10.0f},
                          {0.01f, -39.7f},
                          {-0.3f, -80.0f},
                          {2.0f, -10.0f},
                          {std::numeric_limits<float>::quiet_NaN(), -80.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Lobby::AudioLevel(c.Value), c.Decibels, 1e-4f) << c.Value;
}

TEST_F(LobbySettings, TheSlidersSetTheMixerAndTheIcons) {
    Lobby& lobby = W.Open();
    struct Case {
        float Value;
        float Decibels;
        bool IconOn;
    };
    for (const Case& c : {Case{0.0f, -80.0f, false}, Case{0.5f, -25.0f, true}, Case{1.0f, -10.0f, true}}) {
        SCOPED_TRACE(c.Value);
        lobby._soundSlider->SetValue(c.Value);
        // Music gets the opposite value, so crossed wiring between the sliders would show. At 0
        // for sound, music is at 1 with its icon on, and at 1 for sound the music icon goes off.
        lobby._musicSlider->SetValue(1.0f - c.Value);
        EXPECT_FLOAT_EQ(W.Decibels("SfxVolume"), c.Decibels);
        // The one sound slider drives both the effects and the interface volume.
        EXPECT_FLOAT_EQ(W.Decibels("UiVolume"), c.Decibels);
        EXPECT_FLOAT_EQ(W.Decibels("MusicVolume"), Lobby::AudioLevel(1.0f - c.Value));
        EXPECT_EQ(lobby._soundToggle->IsOn(), c.IconOn);
        EXPECT_EQ(lobby._musicIcon->IsOn(), c.Value < 1.0f);
    }
}

TEST_F(LobbySettings, TheStoredSettingsAreShownAndAppliedAtStart) {
    W.Values().SetSound(0.5f);
    W.Values().SetMusic(0.0f);
    W.Values().SetVibrations(false);
    W.Values().SetAimBot(false);
    Lobby& lobby = W.Open();
    EXPECT_EQ(lobby._soundSlider->Value(), 0.5f);
    EXPECT_EQ(lobby._musicSlider->Value(), 0.0f);
    EXPECT_FALSE(lobby._vibrationsToggle->IsOn());
    EXPECT_FALSE(lobby._autoAimToggle->IsOn());
    EXPECT_FLOAT_EQ(W.Decibels("SfxVolume"), -25.0f);
    EXPECT_FLOAT_EQ(W.Decibels("MusicVolume"), -80.0f);
    EXPECT_FALSE(lobby._musicIcon->IsOn());
    EXPECT_FALSE(lobby._vibrationsIcon->IsOn());
    EXPECT_FALSE(W.Haptics.IsEnabled());

    // The toggle started off from the save, so this click turns it on, and the change reaches
    // haptics and icon through the toggle's listener.
    lobby._vibrationsToggle->Click();
    EXPECT_TRUE(W.Haptics.IsEnabled());
    EXPECT_TRUE(lobby._vibrationsIcon->IsOn());
}

TEST_F(LobbySettings, TheSettingsAreSavedWhenTheLobbyGoes) {
    Lobby& lobby = W.Open();
    lobby._soundSlider->SetValue(0.25f);
    lobby._musicSlider->SetValue(0.75f);
    // Both toggles start on in a fresh save, so one click each turns them off.
    lobby._vibrationsToggle->Click();
    lobby._autoAimToggle->Click();
    EXPECT_EQ(W.Values().Sound(), 1.0f) << "nothing is stored while the player drags";

    // The switch to "Battle" destroys the lobby, and that is when it writes the settings.
    lobby.ToBattle(0);
    W.FinishLoad();
    EXPECT_EQ(W.Values().Sound(), 0.25f);
    EXPECT_EQ(W.Values().Music(), 0.75f);
    EXPECT_FALSE(W.Values().Vibrations());
    EXPECT_FALSE(W.Values().AimBot());
}

TEST_F(LobbySettings, ClearingTheGameDataKeepsOnlyDefaultAudioVibrationAndTheAutoAimChoice) {
    W.Values().SetMoney(999);
    W.Values().SetExperience(350);
    W.E.UnlockBabies(3);
    W.Values().SetSound(0.2f);
    W.Values().SetVibrations(false);
    W.Values().SetAimBot(false);
    W.Values().SetDailyRewardClaimLine(5);
    Lobby& lobby = W.Open();
    // Read after Open, because the lobby assigns the number as it starts.
    const int player = W.Values().PlayerID();

    lobby.ClearGameData();
    EXPECT_EQ(W.Values().Sound(), 1.0f);
    EXPECT_EQ(W.Values().Music(), 1.0f);
    EXPECT_TRUE(W.Values().Vibrations());
    // Auto-aim stays off as the player had it, while sound and vibration, also changed above,
    // return to their defaults.
    EXPECT_FALSE(W.Values().AimBot());
    EXPECT_TRUE(W.E.Store.HasKey("Sound")) << "stored again after the clear";
    EXPECT_EQ(W.Values().Money(), 100);
    EXPECT_EQ(W.Values().Level(), 1);
    EXPECT_EQ(W.Values().Experience(), 0);
    EXPECT_EQ(W.Values().DailyRewardClaimLine(), 0);
    EXPECT_EQ(W.Values().GetLocketBabiesIds().size(), 8u);
    // -1 stands for no player yet; the next lobby start assigns a number, as the reload below
    // shows.
    EXPECT_EQ(W.Values().PlayerID(), -1);
    EXPECT_TRUE(W.Haptics.IsEnabled());
    EXPECT_FLOAT_EQ(W.Decibels("SfxVolume"), -10.0f);

    lobby.ReloadScene();
    W.FinishLoad();
    EXPECT_GE(W.Values().PlayerID(), 0);
    EXPECT_NE(W.Values().PlayerID(), player) << "a fresh player";
    EXPECT_EQ(W.Lobby().MoneyText->Content(), "100");
}

TEST_F(LobbySettings, AfterTheClearTheLobbyShowsTheFreshSaveAtOnce) {
    W.Values().SetMoney(999);
    W.Values().SetPlayerName("Old name");
    W.E.UnlockBabies(3);
    Lobby& lobby = W.Open();
    ASSERT_TRUE(lobby.BattleButton->Interactable());

    lobby.ClearGameData();
    // Must follow the clear: it assigns the new player and refreshes the widgets that still show
    // the old save, without a scene load.
    lobby.ShowFreshSave();
    EXPECT_EQ(lobby.MoneyText->Content(), "100");
    EXPECT_NE(lobby.PlayerNameField->Content(), "Old name");
    EXPECT_EQ(lobby.PlayerNameField->Content(), W.Values().DefaultPlayerName());
    EXPECT_GE(W.Values().PlayerID(), 0) << "a fresh player at once";
    EXPECT_FALSE(lobby.BattleButton->Interactable()) << "no monster to battle with";
    EXPECT_EQ(W.Values().GetLocketBabiesIds().size(), 8u);
}

TEST_F(LobbySettings, TheNameFieldSavesAnAcceptableNameAndPutsTheSavedOneBackOtherwise) {
    W.Values().SetPlayerName("Keeper");
    Lobby& lobby = W.Open();
    EXPECT_TRUE(lobby.SavePlayerName("Tëster"));
    EXPECT_EQ(W.Values().PlayerName(), "Tëster");
    for (const char* refused : {"", "tab\there", "this name is far too long for it"}) {
        // Puts the refused text in the field without firing its listeners, so finding the saved
        // name there afterwards proves that SavePlayerName restored it.
        lobby.PlayerNameField->SetContentWithoutNotify(refused);
        EXPECT_FALSE(lobby.SavePlayerName(refused)) << refused;
        EXPECT_EQ(W.Values().PlayerName(), "Tëster") << "nothing saved for " << refused;
        EXPECT_EQ(lobby.PlayerNameField->Content(), "Tëster") << "the saved name is back";
    }
}

} // namespace
