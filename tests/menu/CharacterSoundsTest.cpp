#include "menu/CharacterSounds.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "menu/SoundBoard.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFeedback.h"
#include "progression/LevelSystem.h"
#include "progression/Monster.h"
#include "support/Arena.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Characters::Character;

namespace {

// The one-shots a character's source played, by name.
std::vector<std::string> OneShots(const Character& character) {
    std::vector<std::string> names;
    if (const auto* source = character.GetComponent<Media::AudioSource>())
        for (const Media::AudioPlay& play : source->Plays())
            if (play.OneShot)
                names.push_back(play.Clip.Name);
    return names;
}

} // namespace

TEST(CharacterSounds, AHurtCryIsInTheBranchsFolderAndOfTheStagesSize) {
    Progression::Monster card;
    card.attackAudio = "sfx/spark/zap";
    card.MonsterBranchStage = 2;
    EXPECT_EQ(Menu::CharacterSounds::HurtSound(card), "sfx/spark/hurt_2");
    card.attackAudio = "";
    EXPECT_EQ(Menu::CharacterSounds::HurtSound(card), "sfx/hurt_2");
}

// The characters as the templates make them: hurt, they cry (not on the killing blow, whose sound
// is the death's); the player levels up with a fanfare, a bot silently.
TEST(CharacterSounds, TheTemplatesCharactersCryWhenHurtAndThePlayerCheersALevel) {
    Core::LogCapture log;
    TestSupport::Arena A;
    Character& player = A.SpawnPlayer({0, 0, 0});
    Character& bot = A.SpawnBot({5, 0, 0});
    const std::string cry = Menu::CharacterSounds::HurtSound(*player.Control->ActiveMonsterCard());
    player.DamageWithoutCheck(1);
    EXPECT_EQ(OneShots(player), std::vector<std::string>{cry});
    bot.DamageWithoutCheck(100000);
    EXPECT_TRUE(OneShots(bot).empty());
    player.GetComponent<Progression::LevelSystem>()->AddExp(100000);
    EXPECT_EQ(OneShots(player).back(), Menu::CharacterSounds::LevelUpSound);
    bot.GetComponent<Progression::LevelSystem>()->AddExp(100000);
    EXPECT_TRUE(OneShots(bot).empty());
}

// The board plays each scene's loop (a scene without one keeps what plays) and clicks for the
// controls the user works.
TEST(SoundBoard, PlaysTheScenesLoopAndAClickPerPress) {
    TestSupport::TestWorld T;
    UI::UiFeedback feedback(T.World);
    for (const char* scene : {"Menu", "Hub", "Battle"})
        T.Scenes.Register(scene, [](Core::World&) {});
    Core::GameObject& object = T.Create("Board");
    object.SetActive(false);
    auto& ui = object.AddComponent<Media::AudioSource>();
    auto& music = object.AddComponent<Media::AudioSource>();
    auto& board = object.AddComponent<Menu::SoundBoard>();
    board._ui = ui;
    board._music = music;
    board._sceneMusic = {{"Menu", "music/lobby"}, {"Battle", "music/battle"}};
    T.World.DontDestroyOnLoad(object);
    object.SetActive(true);
    const auto loadAndStep = [&](const char* scene) {
        T.Scenes.LoadScene(scene);
        T.StepFrames(2);
    };
    loadAndStep("Menu");
    EXPECT_EQ(music.Clip().Name, "music/lobby");
    EXPECT_TRUE(music.IsPlaying());
    loadAndStep("Hub");
    EXPECT_EQ(music.Clip().Name, "music/lobby");
    EXPECT_EQ(music.Plays().size(), 1u); // not started again
    loadAndStep("Battle");
    EXPECT_EQ(music.Clip().Name, "music/battle");
    auto& button = T.Create("Button").AddComponent<UI::Button>();
    button.Click();
    button.SetInteractable(false);
    button.Click(); // refused: no click heard
    ASSERT_EQ(ui.Plays().size(), 1u);
    EXPECT_EQ(ui.Plays().back().Clip.Name, Menu::SoundBoard::ClickSound);
}
