/*
 * Checks how the lobby starts and how its main screen follows the save. A new player gets a
 * number, and that number together with the babies still locked decides which baby is offered as
 * an egg. Later tests cover the money and price texts, the cheat name, the way into a battle and a
 * lobby with a missing link. The last ones swap the saved values onto a database on disk, to see
 * how the lobby shows a save that cannot be written.
 */
#include "menu/Lobby.h"

#include "LobbyTestSupport.h"
#include "platform/store/Database.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using LobbyStart = LobbyTest::LobbyFixture;
using LobbyTest::LobbyWorld;
using Menu::Lobby;

TEST_F(LobbyStart, ANewPlayerGetsAnIdentifierAndTheEggOfOneLockedBaby) {
    W.Values().SetCurrentStage(2); // left over from a battle that was quit
    Lobby& lobby = W.Open();

    EXPECT_GE(W.Values().PlayerID(), 0);
    EXPECT_EQ(W.Values().CurrentStage(), 0);
    EXPECT_EQ(W.T.World.GetTime().TargetFrameRate(), 60);
    // With no baby unlocked, the bar shows a single toggle, the offered one, and it carries the
    // lock icon.
    EXPECT_EQ(W.ShownBranches(), std::vector<int>{lobby.CBranch}) << "only the offered baby";
    EXPECT_EQ(W.LockedToggles(), std::vector<int>{lobby.CBranch});
    EXPECT_TRUE(lobby.BotomBranchesToggles[static_cast<size_t>(lobby.CBranch)]->IsOn());
    EXPECT_TRUE(LobbyWorld::Shown(lobby.Egg));
    // Until it is unlocked, the baby appears as the egg and its mesh stays hidden.
    EXPECT_FALSE(W.MeshShown(lobby.CBranch));
    EXPECT_TRUE(LobbyWorld::Shown(lobby.Lock));
    EXPECT_FALSE(LobbyWorld::Shown(lobby.NextBabyMonsterButton));
    EXPECT_FALSE(LobbyWorld::Shown(lobby.PreviousBabyMonsterButton));
    EXPECT_FALSE(lobby.BattleButton->IsInteractable());
    EXPECT_EQ(lobby.UnlockCostText->Content(), "100");
    EXPECT_EQ(W.Values().SelectedMonsterBrunch(), lobby.CBranch);

    EXPECT_EQ(lobby.MoneyText->Content(), "100");
    EXPECT_EQ(lobby.LevelText->Content(), "1");
    EXPECT_EQ(lobby.ExperienceText->Content(), "0/100");
    EXPECT_EQ(lobby.PlayerNameField->Content(), "Player " + std::to_string(W.Values().PlayerID()));
}

TEST_F(LobbyStart, ReloadingTheMenuOffersTheSameBabyToTheSamePlayer) {
    // Copied as a number, because the reload below destroys this lobby; inside the loop W.Lobby()
    // looks up the new one each time.
    const int offered = W.Open().CBranch;
    const int player = W.Values().PlayerID();
    for (int reload = 0; reload < 3; ++reload) {
        W.Lobby().ReloadScene();
        W.FinishLoad();
        EXPECT_EQ(W.T.Scenes.ActiveSceneName(), "Menu");
        EXPECT_EQ(W.Values().PlayerID(), player);
        EXPECT_EQ(W.Lobby().CBranch, offered);
    }
}

TEST_F(LobbyStart, DifferentPlayersAreOfferedDifferentBabies) {
    std::set<int> offers;
    Lobby& lobby = W.Open();
    for (int player = 0; player < 40; ++player) {
        // Changing the number is enough: the pick is worked out on each call, with no restart of
        // the lobby.
        W.Values().SetPlayerID(player);
        offers.insert(lobby.RandomMonsterBabyIdFromLocked());
    }
    // Forty players over eight babies must reach at least five of them; the test does not fix
    // which player gets which.
    EXPECT_GT(offers.size(), 4u);
    for (int offer : offers)
        EXPECT_TRUE(offer >= 0 && offer < 8) << offer;
}

TEST_F(LobbyStart, TheOfferIsOneOfTheLockedBabiesAndNoneOnceAllAreUnlocked) {
    Lobby& lobby = W.Open();
    // Unlocking stage 0 of branches 0 to 6 leaves branch 7 as the only possible answer. Once that
    // is unlocked too, -1 says there is nothing to offer.
    for (int branch = 0; branch < 7; ++branch)
        W.Values().SetMonsterUnlocked(branch, 0, true);
    EXPECT_EQ(lobby.RandomMonsterBabyIdFromLocked(), 7);
    W.Values().SetMonsterUnlocked(7, 0, true);
    EXPECT_EQ(lobby.RandomMonsterBabyIdFromLocked(), -1);
}

TEST_F(LobbyStart, MoneyAndThePriceFollowEveryChangeOfTheSavedMoney) {
    Lobby& lobby = W.Open();
    W.Values().SetMonsterUnlocked(3, 0, true); // the price rises without a money change
    // The money change makes the lobby refresh both texts: 100 + 250 gives 350, and one unlocked
    // baby has raised the price from 100 to 200.
    W.Values().ChangeMoney(250);
    EXPECT_EQ(lobby.MoneyText->Content(), "350");
    EXPECT_EQ(lobby.UnlockCostText->Content(), "200");
}

TEST_F(LobbyStart, TheMoneyButtonPaysOnlyForTheExactCheatName) {
    struct Case {
        const char* Setting; // CheatPlayerName; empty keeps the default
        const char* Typed;
        int Money;
    };
    // The match is exact in case and in trailing spaces. A name set in CheatPlayerName replaces
    // the default, so "Vexor" then pays nothing. The amounts are those after two presses, starting
    // from 100.
    const Case cases[] = {
        {"", "Vexor", 300}, {"", "vexor", 100},        {"", "Vexor ", 100},
        {"", "", 100},      {"Tester", "Tester", 300}, {"Tester", "Vexor", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Setting) + " / '" + c.Typed + "'");
        LobbyWorld w;
        if (*c.Setting)
            w.Configure = [&](Lobby& lobby) { lobby.CheatPlayerName = c.Setting; };
        Lobby& lobby = w.Open();
        lobby.PlayerNameField->SetContent(c.Typed);
        lobby.GetMoneyCheat();
        lobby.GetMoneyCheat();
        EXPECT_EQ(w.Values().Money(), c.Money);
    }
}

TEST_F(LobbyStart, AMapButtonStoresTheMapClearsTheEndScreenFlagAndLoadsTheBattle) {
    Lobby& lobby = W.Open();
    Lobby::ShowBattleEndScreen(W.T.World) = true;
    EXPECT_TRUE(lobby._bMapsUI[2].Button->OnClick.ListenerCount() > 0);
    lobby.ToBattle(2);
    EXPECT_EQ(W.Values().CurrentBattleMap(), 2);
    // Cleared by ToBattle itself, before the load has finished.
    EXPECT_FALSE(Lobby::ShowBattleEndScreen(W.T.World));
    W.FinishLoad();
    EXPECT_EQ(W.T.Scenes.ActiveSceneName(), "Battle");
}

TEST_F(LobbyStart, AMapThatDoesNotExistIsRefused) {
    Lobby& lobby = W.Open();
    Lobby::ShowBattleEndScreen(W.T.World) = true;
    // One index on each side of the valid range 0 to 2; 3 equals the number of maps.
    for (int map : {-1, 3}) {
        lobby.ToBattle(map);
        W.FinishLoad();
        EXPECT_EQ(W.T.Scenes.ActiveSceneName(), "Menu");
    }
    // A refusal leaves the saved map and the end-screen flag as they were.
    EXPECT_EQ(W.Values().CurrentBattleMap(), 0);
    EXPECT_TRUE(Lobby::ShowBattleEndScreen(W.T.World));
    EXPECT_TRUE(W.Log.Contains(Core::LogLevel::Error, "there is no battle map 3"));
}

TEST_F(LobbyStart, ALobbyWithoutItsBalancerReportsInsteadOfStarting) {
    W.Configure = [](Lobby& lobby) { lobby._valuesBalancer = nullptr; };
    W.Open();
    EXPECT_TRUE(W.Log.Contains(Core::LogLevel::Error, "_valuesBalancer with its Values and MonsterLibrary"));
    // No player number was assigned, so the start stopped before it touched the save.
    EXPECT_EQ(W.Values().PlayerID(), -1);
    // Entry points stay harmless.
    W.Lobby().SwitchToNextMonster();
    W.Lobby().ChangeMonster(1);
    W.Lobby().ClaimDailyGift();
    W.Lobby().Unlock();
    // Lets the lobby's frame updates run for a while without the link as well.
    W.T.StepSeconds(2.0);
}

// A save on disk with some progress, opened as the game opens it and used by the values until the
// end of the test (then they go back to their own store, which outlives the scene).
struct SavedOnDisk {
    // Writes the progress through a first store that is closed at the end of the inner block, then
    // opens the same folder again in the requested mode. The two steps are needed because a store
    // opened read-only could not take the values.
    SavedOnDisk(Store::Database::FileMode mode, Progression::SavedValues& values) : Values(values) {
        {
            Store::SaveStore file(Store::Database::Open(Folder.Path()));
            file.SaveInt("Money", 250);
            file.SaveInt("Level", 3);
        }
        Store.emplace(Store::Database::Open(Folder.Path(), Store::Database::DefaultBusyTimeout, mode));
        // The current store is remembered before SetStore replaces it, so the destructor can put
        // it back.
        Own = &values.GetStore();
        values.SetStore(*Store);
    }
    // Runs before the members are destroyed, so the values never point at a store that is already
    // closed.
    ~SavedOnDisk() { Values.SetStore(*Own); }
    // Declared before Store, so the database closes before its folder is destroyed.
    StoreTest::TempFolder Folder;
    std::optional<Store::SaveStore> Store;
    Progression::SavedValues& Values;
    Store::SaveStore* Own = nullptr;
};

// A save that cannot be written is still shown as it is, with a note that nothing is kept.
TEST_F(LobbyStart, AReadOnlySaveShowsTheSavedProgressWithANote) {
    // A local of the test, so it is destroyed before the fixture's world. The settings the lobby
    // writes as it goes therefore reach the values' own store.
    SavedOnDisk saved(Store::Database::FileMode::AsReadOnly, W.Values());
    Lobby& lobby = W.Open();
    EXPECT_EQ(lobby.MoneyText->Content(), "250");
    EXPECT_EQ(lobby.LevelText->Content(), "3");
    EXPECT_TRUE(LobbyWorld::Shown(lobby.SaveNoteText));
    EXPECT_NE(lobby.SaveNoteText->Content().find("can't be saved (the file is read-only)"), std::string::npos)
        << lobby.SaveNoteText->Content();
}

TEST_F(LobbyStart, AWritableSaveShowsNoNote) {
    // The same progress in a writable file, so only the mode can account for the missing note.
    SavedOnDisk saved(Store::Database::FileMode::AsFound, W.Values());
    Lobby& lobby = W.Open();
    EXPECT_EQ(lobby.MoneyText->Content(), "250");
    EXPECT_FALSE(LobbyWorld::Shown(lobby.SaveNoteText));
}

} // namespace
