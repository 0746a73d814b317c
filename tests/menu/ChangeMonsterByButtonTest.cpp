/*
 * Checks the switch that changes the player's monster by key. Swipe moves an index through the
 * list of cards and wraps at its end, then puts the card on the character that the level-up
 * handler holds. A key press leads to the same swipe when a frame runs, so the tests either call
 * Swipe directly or play single frames through Frame.
 */
#include "menu/ChangeMonsterByButton.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/KeyState.h"
#include "levelup/PlayerLevelUp.h"
#include "progression/Monster.h"
#include "support/Arena.h"

#include <gtest/gtest.h>

namespace {

using Characters::KeyCode;

// The player on the selected baby, with three cards to cycle through.
class ChangeMonsterByButtonTest : public TestSupport::ArenaTest {
protected:
    Progression::PlayerLevelUp& handler = A.T.Create("Player level up").AddComponent<Progression::PlayerLevelUp>();
    Characters::KeyState keys;
    Menu::ChangeMonsterByButton* changer = nullptr;

    void SetUp() override {
        handler._playerSaveData = &A.Balancer;
        handler._monsterLibrary = &A.Library;
        // The object stays inactive until handler, cards and keys are set, so the switch does not
        // start half wired.
        Core::GameObject& object = A.T.Create("Monster switch");
        object.SetActive(false);
        changer = &object.AddComponent<Menu::ChangeMonsterByButton>();
        changer->_playerLevelUp = &handler;
        changer->_cards = {A.Library.Get(0), A.Library.Get(1), A.Library.Get(2)};
        changer->_keys = &keys;
        object.SetActive(true);
    }
    Characters::Character& StartBattle() {
        Characters::Character& player = A.SpawnPlayer({0, 0, 0});
        // The switch reaches the player only through the handler, so spawning alone would not be
        // enough.
        handler.SetCharacter(&player);
        return player;
    }
    // One frame as the window client runs it: fresh key transitions, then the frame.
    void Frame(void (Characters::KeyState::*edit)(KeyCode) = nullptr, KeyCode key = KeyCode::M) {
        // NewFrame has to come before the edit: it ends the last frame's transitions, and called
        // later it would also wipe the press that StepFrame should see.
        keys.NewFrame();
        if (edit)
            (keys.*edit)(key);
        A.T.StepFrame();
    }
};

TEST_F(ChangeMonsterByButtonTest, SwipeCyclesThroughTheCardsStartingWithTheSecond) {
    Characters::Character& player = StartBattle();
    // The index starts at 0 and moves before it is used, so card 0 comes up only at the third
    // swipe.
    for (int expected : {1, 2, 0, 1}) {
        changer->Swipe();
        EXPECT_EQ(changer->CardId(), expected);
        EXPECT_EQ(player.Control->ActiveMonsterCard(), changer->_cards[static_cast<size_t>(expected)]);
    }
}

TEST_F(ChangeMonsterByButtonTest, OnlyAFreshPressOfTheKeySwipes) {
    StartBattle();
    // W is pressed just as freshly, but the switch listens to M, Frame's default key.
    Frame(&Characters::KeyState::Press, KeyCode::W);
    EXPECT_EQ(changer->CardId(), 0);
    Frame(&Characters::KeyState::Press);
    EXPECT_EQ(changer->CardId(), 1);
    Frame(); // still held
    EXPECT_EQ(changer->CardId(), 1);
    Frame(&Characters::KeyState::Release);
    Frame(&Characters::KeyState::Press);
    EXPECT_EQ(changer->CardId(), 2);
}

TEST_F(ChangeMonsterByButtonTest, WithoutACharacterTheCardStillAdvances) {
    changer->Swipe();
    EXPECT_EQ(changer->CardId(), 1);
    Characters::Character& player = StartBattle();
    const Progression::Monster* baby = player.Control->ActiveMonsterCard();
    changer->_playerLevelUp = nullptr;
    changer->Swipe();
    EXPECT_EQ(changer->CardId(), 2);
    // With no handler the index went from 1 to 2, yet the player kept the monster it began with.
    EXPECT_EQ(player.Control->ActiveMonsterCard(), baby);
}

} // namespace
