/*
 * Checks the player's saved values against the store beneath them: defaults, keys, level and money
 * arithmetic, map results, unlocks, clearing, and reopening a database from disk. Tests often
 * write on one side and read on the other, through a setter and then the raw store, or the
 * reverse. The fixture gives each test an empty in-memory store and records the raised events in
 * moneyChanges and clears, which tests compare with the writes they made.
 */
#include "progression/SavedValues.h"

#include "platform/store/StoreTestSupport.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Core::DateTime;
using Progression::SavedValues;
using Progression::ValuesBalancer;
using Store::IntPair;

// Saved values over a fresh in-memory store, linked to a balancer both ways as the game
// creates them, with every MoneyChange and ClearAllData raise recorded.
class SavedValuesTest : public ::testing::Test {
protected:
    SavedValuesTest() {
        // SetExperience depends on this link and throws without it, as a test below shows by
        // removing it.
        values.ValuesBalancer = &balancer;
        balancer.Values = &values;
        // The first number is the balance after the write and the second the signed change, so a
        // spend of 30 from 100 is recorded as {70, -30}.
        values.MoneyChange.AddListener([this](int amount, int delta) { moneyChanges.emplace_back(amount, delta); });
        values.ClearAllData.AddListener([this] { ++clears; });
    }

    // The state of a store without saved values. It is also what ClearAll and switching god mode
    // off must return to, so a new default belongs here to be covered in those cases as well.
    void ExpectFreshValues() {
        EXPECT_EQ(values.Money(), 100);
        EXPECT_EQ(values.Level(), 1);
        EXPECT_EQ(values.Experience(), 0);
        EXPECT_EQ(values.Sound(), 1.0f);
        EXPECT_EQ(values.Music(), 1.0f);
        EXPECT_TRUE(values.Vibrations());
        EXPECT_TRUE(values.AimBot());
        EXPECT_EQ(values.SelectedMonsterBrunch(), 0);
        EXPECT_EQ(values.CurrentStage(), 0);
        EXPECT_EQ(values.CurrentBattleMap(), 0);
        EXPECT_EQ(values.PlayerID(), -1);
        // No name is stored, so this one is built from the default id of -1.
        EXPECT_EQ(values.PlayerName(), "Player -1");
        EXPECT_EQ(values.DailyRewardClaimLine(), 0);
        EXPECT_EQ(values.DailyRewardClaimTime(), DateTime::FromParts(1, 1, 1));
        EXPECT_EQ(values.WinsCount(), 0);
        EXPECT_EQ(values.DefeatsCount(), 0);
        EXPECT_FALSE(values.WasLastBattleWinned());
        EXPECT_EQ(values.LBRStatistics(), Modes::BRMatchStatistics{});
        for (int branch = 0; branch < 8; ++branch)
            for (int stage = 0; stage < 3; ++stage)
                EXPECT_FALSE(values.IsMonsterUnlocked(branch, stage)) << branch << "/" << stage;
        // Map 0 starts from zero counts, while map 1 starts from -1 in both places.
        EXPECT_EQ(values.BattleMapPassInfo(0), (IntPair{0, 0}));
        EXPECT_EQ(values.BattleMapPassInfo(1), (IntPair{-1, -1}));
    }

    // The store is declared before the values that refer to it, so it is built first and destroyed
    // last.
    Store::SaveStore store{Store::Database::OpenInMemory()};
    SavedValues values{store};
    ValuesBalancer balancer;
    std::vector<std::pair<int, int>> moneyChanges;
    int clears = 0;
};

TEST_F(SavedValuesTest, FreshStoreReadsTheDefaults) {
    ExpectFreshValues();
    EXPECT_TRUE(moneyChanges.empty());
}

TEST_F(SavedValuesTest, DefaultNameFollowsThePlayerIdUntilANameIsStored) {
    values.SetPlayerID(4711);
    EXPECT_EQ(values.DefaultPlayerName(), "Player 4711");
    EXPECT_EQ(values.PlayerName(), "Player 4711");
    values.SetPlayerName("Rex");
    // The id changes again, but a stored name wins over the one built from the id.
    values.SetPlayerID(5);
    EXPECT_EQ(values.PlayerName(), "Rex");
}

// Each property writes under its key of the save format and reads whatever the store holds now.
TEST_F(SavedValuesTest, PropertiesGoThroughTheStoreUnderTheirKeys) {
    struct IntProperty {
        const char* key;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    const IntProperty ints[] = {
        {"PlayerID", [&] { return values.PlayerID(); }, [&](int v) { values.SetPlayerID(v); }},
        {"Money", [&] { return values.Money(); }, [&](int v) { values.SetMoney(v); }},
        {"Level", [&] { return values.Level(); }, [&](int v) { values.SetLevel(v); }},
        {"DailyGiftClaimLine", [&] { return values.DailyRewardClaimLine(); },
         [&](int v) { values.SetDailyRewardClaimLine(v); }},
        {"SelectedBrunch", [&] { return values.SelectedMonsterBrunch(); },
         [&](int v) { values.SetSelectedMonsterBrunch(v); }},
        {"WinsCount", [&] { return values.WinsCount(); }, [&](int v) { values.SetWinsCount(v); }},
        {"DefeatsCount", [&] { return values.DefeatsCount(); }, [&](int v) { values.SetDefeatsCount(v); }},
        {"CurrentStage", [&] { return values.CurrentStage(); }, [&](int v) { values.SetCurrentStage(v); }},
        {"CurrentBattleMap", [&] { return values.CurrentBattleMap(); }, [&](int v) { values.SetCurrentBattleMap(v); }},
    };
    // The setter's 42 is looked up under the literal key, with -7 as the fallback that would
    // expose a missing or renamed key. Then 43 is written behind the property's back, and a getter
    // that kept its own copy would still answer 42.
    for (const IntProperty& p : ints) {
        p.set(42);
        EXPECT_EQ(store.LoadInt(p.key, -7), 42) << p.key;
        store.SaveInt(p.key, 43);
        EXPECT_EQ(p.get(), 43) << p.key;
    }

    struct BoolProperty {
        const char* key;
        bool fresh;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    const BoolProperty bools[] = {
        {"Vibration", true, [&] { return values.Vibrations(); }, [&](bool v) { values.SetVibrations(v); }},
        {"AimBot", true, [&] { return values.AimBot(); }, [&](bool v) { values.SetAimBot(v); }},
        {"LastBattleWinned", false, [&] { return values.WasLastBattleWinned(); },
         [&](bool v) { values.SetWasLastBattleWinned(v); }},
        {"Monster_6_Stage_2", false, [&] { return values.IsMonsterUnlocked(6, 2); },
         [&](bool v) { values.SetMonsterUnlocked(6, 2, v); }},
    };
    for (const BoolProperty& p : bools) {
        // The opposite of the default is written, because a lookup that found no key would return
        // the default and look like a success.
        p.set(!p.fresh);
        EXPECT_EQ(store.LoadBool(p.key, p.fresh), !p.fresh) << p.key;
        store.SaveBool(p.key, p.fresh);
        EXPECT_EQ(p.get(), p.fresh) << p.key;
    }

    values.SetSound(0.25f);
    values.SetMusic(0.75f);
    EXPECT_EQ(store.LoadFloat("Sound", 1.0f), 0.25f);
    EXPECT_EQ(store.LoadFloat("Music", 1.0f), 0.75f);
    values.SetPlayerName("Rex");
    EXPECT_EQ(store.LoadString("PlayerName", ""), "Rex");
    const DateTime claim = DateTime::FromParts(2026, 2, 28, 7, 30, 15);
    values.SetDailyRewardClaimTime(claim);
    EXPECT_EQ(store.LoadDateTime("DailyGiftClaimTime", {}), claim);
    // Experience is written straight to the store here, since SetExperience can also change the
    // level and is tested on its own.
    store.SaveInt("Exp", 77);
    EXPECT_EQ(values.Experience(), 77);

    const Modes::BRMatchStatistics statistics{312.5f, 6, 9, true};
    values.SetLBRStatistics(statistics);
    // The statistics are stored as one record, so the raw record is converted back before the
    // comparison.
    EXPECT_EQ(Modes::BRMatchStatistics::FromRecord(store.LoadRecord("LBRStatistics", {})), statistics);
    EXPECT_EQ(values.LBRStatistics(), statistics);
}

TEST_F(SavedValuesTest, ExperienceCarriesFullLevelsOver) {
    struct Case {
        int level, experience, expLevel, expExperience;
    };
    // Leaving level n costs n * 100. From level 1 with 350, 100 is spent to reach level 2 and 200
    // to reach level 3, leaving 50. From level 3 with 701, 300 and 400 are spent, leaving 1 at
    // level 5. Exactly 100 at level 1 is enough to move up, and 299 at level 3 is one short.
    const Case cases[] = {
        {1, 99, 1, 99}, {1, 100, 2, 0}, {1, 350, 3, 50}, {3, 299, 3, 299}, {3, 701, 5, 1}, {15, 0, 15, 0},
    };
    for (const Case& c : cases) {
        // The level is put back for each case because the one before may have raised it. The
        // experience needs no reset: SetExperience replaces the stored amount, so the 99 of the
        // first case is not added to the 100 of the second.
        store.SaveInt("Level", c.level);
        values.SetExperience(c.experience);
        EXPECT_EQ(values.Level(), c.expLevel) << "level " << c.level << " + " << c.experience;
        EXPECT_EQ(values.Experience(), c.expExperience) << "level " << c.level << " + " << c.experience;
    }
}

TEST_F(SavedValuesTest, ExperienceWithoutTheBalancerLinkChangesNothing) {
    values.ValuesBalancer = nullptr;
    EXPECT_THROW(values.SetExperience(500), std::logic_error);
    // The exception must come before the first write, or the save would hold new experience beside
    // an old level.
    EXPECT_FALSE(store.HasKey("Exp"));
    EXPECT_EQ(values.Level(), 1);
}

TEST_F(SavedValuesTest, MoneyWritesRaiseTheNewAmountAndTheChange) {
    values.ChangeMoney(-30);
    EXPECT_EQ(store.LoadInt("Money", 0), 70);
    values.SetMoney(250);
    values.ChangeMoney(-400); // spenders check the balance; the front does not
    EXPECT_EQ(values.Money(), -150);
    // From the default 100: 100 - 30 = 70, then 250 - 70 = 180 as the change, then 250 - 400 =
    // -150. SetMoney reports the difference from the old balance, not the amount it was given.
    EXPECT_EQ(moneyChanges, (std::vector<std::pair<int, int>>{{70, -30}, {250, 180}, {-150, -400}}));
}

TEST_F(SavedValuesTest, MoneyFromADamagedSaveDoesNotOverflow) {
    // This goes past the setter, so it raises no event; the list at the end holds just the two
    // later writes.
    store.SaveInt("Money", INT_MAX);
    values.ChangeMoney(100);
    EXPECT_EQ(values.Money(), INT_MAX);
    values.SetMoney(INT_MIN);
    // The sum stops at INT_MAX, and the reported change is 0 because the balance did not move.
    // Going from INT_MAX to INT_MIN is a larger step than an int can hold, so that change is cut
    // off at INT_MIN.
    EXPECT_EQ(moneyChanges, (std::vector<std::pair<int, int>>{{INT_MAX, 0}, {INT_MIN, INT_MIN}}));
}

TEST_F(SavedValuesTest, MapPassCountsDefeatsFirstAndWinsSecond) {
    struct Case {
        int mapId;
        std::vector<bool> results; // true for a win
        IntPair expected;
    };
    // A count that starts at -1 becomes 0 with the first result of its kind. On map 1, two defeats
    // and a win take the defeats from -1 to 1 and the wins from -1 to 0. Map 0 starts at zero, so
    // one win and one defeat give {1, 1}.
    const Case cases[] = {
        {-1, {}, {0, 0}},     {0, {}, {0, 0}},       {1, {}, {-1, -1}},          {2, {}, {-1, -1}},
        {1, {true}, {-1, 0}}, {2, {false}, {0, -1}}, {0, {true, false}, {1, 1}}, {1, {false, false, true}, {1, 0}},
        {5, {true}, {-1, 0}},
    };
    for (const Case& c : cases) {
        // Maps repeat between cases and the win and defeat totals run across maps, so each case
        // starts from a cleared store.
        values.ClearAll();
        for (bool won : c.results)
            values.SetBattleMapPassed(c.mapId, won);
        EXPECT_EQ(values.BattleMapPassInfo(c.mapId), c.expected) << "map " << c.mapId;
        if (!c.results.empty()) {
            EXPECT_EQ(store.LoadIntPair("PassedBMap_" + std::to_string(c.mapId), {}), c.expected) << c.mapId;
        }
        // The totals have no -1 start: two defeats and a win count as 2 and 1 here, although the
        // map's pair reads {1, 0}.
        const auto wins = std::count(c.results.begin(), c.results.end(), true);
        EXPECT_EQ(values.WinsCount(), wins) << "map " << c.mapId;
        EXPECT_EQ(values.DefeatsCount(), static_cast<long>(c.results.size()) - wins) << "map " << c.mapId;
    }
}

TEST_F(SavedValuesTest, LockedBabiesAreTheBranchesWithoutStageZero) {
    EXPECT_EQ(values.GetLocketBabiesIds(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    values.SetMonsterUnlocked(3, 0, true);
    // Branch 5 stays in the list, because an unlocked stage 1 does not make up for a locked stage
    // 0.
    values.SetMonsterUnlocked(5, 1, true);
    EXPECT_EQ(values.GetLocketBabiesIds(), (std::vector<int>{0, 1, 2, 4, 5, 6, 7}));
}

TEST_F(SavedValuesTest, ClearAllForgetsEverySavedValueButTheUpgrades) {
    // God mode comes first since it fills the unlocks, money, level and name in one go; the writes
    // after it change what it leaves or add the rest.
    values.SetGodMode(true);
    values.SetPlayerID(12);
    values.SetExperience(30);
    values.SetSound(0.1f);
    values.SetMusic(0.2f);
    values.SetVibrations(false);
    values.SetAimBot(false);
    values.SetDailyRewardClaimLine(4);
    values.SetDailyRewardClaimTime(DateTime::FromParts(2026, 1, 2));
    values.SetSelectedMonsterBrunch(6);
    values.SetCurrentStage(2);
    values.SetCurrentBattleMap(1);
    values.SetWasLastBattleWinned(true);
    values.SetLBRStatistics({10.0f, 3, 4, true});
    for (int map = 0; map < 3; ++map)
        values.SetBattleMapPassed(map, map % 2 == 0);
    // This key belongs to an upgrade rather than to these values, and it must still read 2 after
    // the clear.
    store.SaveInt("StartUnit_Upgrade", 2);

    // This second listener reads the balance from inside the event. God mode had set it to 100000,
    // so finding 100 shows that the deletion came before the raise.
    values.ClearAllData.AddListener([this] { EXPECT_EQ(values.Money(), 100) << "raised after the keys are gone"; });
    values.ClearAll();

    EXPECT_EQ(clears, 1);
    ExpectFreshValues();
    // Map 2 is checked here because ExpectFreshValues looks at maps 0 and 1 alone.
    EXPECT_EQ(values.BattleMapPassInfo(2), (IntPair{-1, -1}));
    EXPECT_EQ(store.LoadInt("StartUnit_Upgrade", 0), 2);
}

TEST_F(SavedValuesTest, GodModeUnlocksEverythingAndOffClearsAll) {
    values.SetGodMode(true);
    for (int branch = 0; branch < 8; ++branch)
        for (int stage = 0; stage < 3; ++stage)
            EXPECT_TRUE(values.IsMonsterUnlocked(branch, stage)) << branch << "/" << stage;
    EXPECT_EQ(values.Money(), 100000);
    EXPECT_EQ(values.Level(), 15);
    EXPECT_EQ(values.PlayerName(), "GOD");
    // One event covers the grant: 100000 - 100 = 99900.
    EXPECT_EQ(moneyChanges, (std::vector<std::pair<int, int>>{{100000, 99900}}));

    // Switching off does not bring back what was saved before god mode; it goes back to the
    // defaults.
    values.SetGodMode(false);
    EXPECT_EQ(clears, 1);
    ExpectFreshValues();
}

TEST_F(SavedValuesTest, InspectorMirrorsTheStore) {
    values.SetPlayerID(9);
    values.SetMoney(321);
    values.SetLevel(4);
    store.SaveInt("Exp", 55);
    values.SetSound(0.5f);
    values.SetVibrations(false);
    values.SetDailyRewardClaimLine(3);
    values.SetDailyRewardClaimTime(DateTime::FromParts(2026, 5, 6, 7, 8, 9));
    values.SetMonsterUnlocked(2, 0, true);
    values.SetMonsterUnlocked(2, 2, true);
    values.SetBattleMapPassed(1, true);
    values.SetBattleMapPassed(0, false);

    // The underscore fields are a snapshot taken by this call, so the setters have to come first.
    values.LoadValuesToInspector();
    values.LoadValuesToInspector(); // the lists are rebuilt, not appended to
    EXPECT_EQ(values._playerId, 9);
    EXPECT_EQ(values._playerName, "Player 9");
    EXPECT_EQ(values._money, 321);
    EXPECT_EQ(values._level, 4);
    EXPECT_EQ(values._experience, 55);
    EXPECT_EQ(values._sound, 0.5f);
    EXPECT_EQ(values._music, 1.0f);
    EXPECT_FALSE(values._vibration);
    EXPECT_EQ(values._winsCount, 1);
    EXPECT_EQ(values._defeatsCount, 1);
    EXPECT_EQ(values._dailyRewardClaimLine, 3);
    // The time is mirrored as ISO 8601 text with six decimals of a second.
    EXPECT_EQ(values._dailyRewardLastClaimTime, "2026-05-06T07:08:09.000000");
    ASSERT_EQ(values._unlockedBabies.size(), 8u);
    // A row is a branch and its three numbers are the stages, 1 for unlocked: stages 0 and 2 were
    // opened above, which gives {1, 0, 1}.
    EXPECT_EQ(values._unlockedBabies[2], (std::array<int, 3>{1, 0, 1}));
    EXPECT_EQ(values._unlockedBabies[3], (std::array<int, 3>{0, 0, 0}));
    // Map 0 took one defeat from {0, 0}, map 1 one win from {-1, -1}, and map 2 was not played.
    EXPECT_EQ(values._passedBattleMaps, (std::vector<IntPair>{{1, 0}, {-1, 0}, {-1, -1}}));
}

TEST(SavedValuesFile, ValuesSurviveReopeningTheDatabase) {
    StoreTest::TempFolder folder;
    const Modes::BRMatchStatistics statistics{95.5f, 5, 7, false};
    const DateTime claim = DateTime::FromParts(2026, 4, 1, 18, 0, 0);
    {
        // The inner scope ends the first store before the same folder is opened again, so the
        // later reads can't come from objects still in memory.
        Store::SaveStore store(Store::Database::Open(folder.Path()));
        ValuesBalancer balancer;
        SavedValues values(store);
        values.ValuesBalancer = &balancer;
        values.SetMoney(640);
        // At level 1 this spends 100 and leaves level 2 with 50, which is what the reopened
        // database must return.
        values.SetExperience(150);
        values.SetPlayerName("Rex");
        values.SetMonsterUnlocked(7, 1, true);
        values.SetBattleMapPassed(2, true);
        values.SetDailyRewardClaimTime(claim);
        values.SetLBRStatistics(statistics);
    }
    Store::SaveStore store(Store::Database::Open(folder.Path()));
    // No balancer is linked this time, as reading these values does not need one.
    SavedValues values(store);
    EXPECT_EQ(values.Money(), 640);
    EXPECT_EQ(values.Level(), 2);
    EXPECT_EQ(values.Experience(), 50);
    EXPECT_EQ(values.PlayerName(), "Rex");
    EXPECT_TRUE(values.IsMonsterUnlocked(7, 1));
    EXPECT_EQ(values.BattleMapPassInfo(2), (IntPair{-1, 0}));
    EXPECT_EQ(values.DailyRewardClaimTime(), claim);
    EXPECT_EQ(values.LBRStatistics(), statistics);
}

} // namespace
