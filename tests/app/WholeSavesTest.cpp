// A career played through the lobby, with the save looked at after every commit (what a kill at
// that point would leave) and with the store failing at write points of its game actions (a full
// disk): every state the file ever holds must be a whole one.
#include "SaveSession.h"
#include "SimRun.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every row of the save, as "type:value" by key ("key.field" for a record's fields,
// "pref:key" for preferences).
using SaveState = std::map<std::string, std::string>;

SaveState ReadState(StoreTest::RawDb& db) {
    SaveState state;
    const std::vector<std::string> rows = db.Column(
        "SELECT key || char(9) || type || ':' || quote(value) FROM saved_values "
        "UNION ALL SELECT key || '.' || name || char(9) || type || ':' || quote(value) FROM saved_record_fields "
        "UNION ALL SELECT 'pref:' || key || char(9) || quote(value) FROM preferences");
    for (const std::string& row : rows) {
        const size_t tab = row.find('\t');
        state[row.substr(0, tab)] = row.substr(tab + 1);
    }
    return state;
}

// An int key's value, or the default when absent.
int IntOf(const SaveState& s, const std::string& key, int absent) {
    auto it = s.find(key);
    return it == s.end() ? absent : std::stoi(it->second.substr(it->second.find(':') + 1));
}

int BabiesOf(const SaveState& s) {
    int count = 0;
    for (int branch = 0; branch < 8; ++branch)
        count += s.contains("Monster_" + std::to_string(branch) + "_Stage_0") ? 1 : 0;
    return count;
}

bool Changed(const SaveState& a, const SaveState& b, const std::string& key) {
    auto x = a.find(key);
    auto y = b.find(key);
    return (x == a.end()) != (y == b.end()) || (x != a.end() && x->second != y->second);
}

bool AnyChanged(const SaveState& a, const SaveState& b, const std::string& prefix) {
    for (const SaveState* s : {&a, &b})
        for (const auto& [key, value] : *s)
            if (key.starts_with(prefix) && Changed(a, b, key))
                return true;
    return false;
}

// Empty when going from `before` to `after` is nothing or whole game actions; else what is
// half done. The rules are the economy's: a reward pays 100 (won) or 10 (lost) with its
// experience, the n-th daily gift pays 250 n with its claim, the n-th baby costs 100 n, a battle
// end counts a result, stores its record and resets the stage.
std::string HalfDone(const SaveState& before, const SaveState& after) {
    const int money = IntOf(after, "Money", 100) - IntOf(before, "Money", 100);
    const int level = IntOf(after, "Level", 1);
    if (IntOf(after, "Exp", 0) >= level * 100)
        return "experience over its level's threshold";

    // The coins each action in the step explains; a reward's are whatever is left.
    int explained = 0;
    if (Changed(before, after, "DailyGiftClaimLine") || Changed(before, after, "DailyGiftClaimTime")) {
        const int line = IntOf(after, "DailyGiftClaimLine", 0);
        if (line != IntOf(before, "DailyGiftClaimLine", 0) + 1 || !Changed(before, after, "DailyGiftClaimTime"))
            return "a daily gift claimed by halves";
        if (money != 250 * line)
            return "a daily gift claimed without its coins";
        explained += 250 * line;
    }
    const int babies = BabiesOf(after);
    if (Changed(before, after, "Unlock_New_Monster_Upgrade") || babies != BabiesOf(before)) {
        if (babies != BabiesOf(before) + 1 ||
            IntOf(after, "Unlock_New_Monster_Upgrade", 0) != IntOf(before, "Unlock_New_Monster_Upgrade", 0) + 1)
            return "a baby bought by halves";
        if (money - explained != -100 * babies)
            return "coins paid without the unlock, or an unlock without its coins";
        explained -= 100 * babies;
    }
    if (Changed(before, after, "Exp") || Changed(before, after, "Level")) {
        if (money - explained != 100 && money - explained != 10)
            return "a reward's experience without its coins";
        explained = money;
    }
    if (money != explained)
        return "coins changed by no action";

    const int wins = IntOf(after, "WinsCount", 0) - IntOf(before, "WinsCount", 0);
    const int defeats = IntOf(after, "DefeatsCount", 0) - IntOf(before, "DefeatsCount", 0);
    const bool record = AnyChanged(before, after, "LBRStatistics");
    if (wins + defeats > 0 || record || AnyChanged(before, after, "PassedBMap_")) {
        if (wins + defeats != 1 || !record || !AnyChanged(before, after, "PassedBMap_"))
            return "a battle's result without its record";
        if (IntOf(after, "CurrentStage", 0) != 0)
            return "a battle ended without resetting its stage";
        if (after.at("LastBattleWinned") != "bool:" + std::to_string(wins))
            return "a battle's result stored two ways";
    }
    return {};
}

App::SimOptions CareerOptions(int battles) {
    App::SimOptions options;
    options.Seed = 5;
    options.Bots = 1;
    options.Battles = battles;
    options.DaysBetween = 1;
    options.MaxSeconds = 1200;
    return options;
}

// One commit of the career: the write points passed up to it and the state it left.
struct Commit {
    int WritePoint = 0;
    SaveState State;
};

struct CareerRecord {
    std::vector<Commit> Commits;
    App::LobbyVisit Last;
    size_t Stages = 0;
};

CareerRecord PlayCareer(const std::filesystem::path& folder, int battles, int failFromPoint = 0) {
    CareerRecord record;
    App::SaveSession save(folder.string());
    const std::shared_ptr<Store::Database>& database = save.Values().GetStore().GetDatabase();
    StoreTest::RawDb file(folder / "save.db");
    record.Commits.push_back({0, ReadState(file)});
    database->SetCommitObserverForTests([&] {
        record.Commits.push_back({database->WritePointsForTests(), ReadState(file)});
    });
    database->FailWritesFromPointForTests(failFromPoint);
    App::TraceWriter trace("");
    const App::SimOptions options = CareerOptions(battles);
    App::SimRun run(save, options, trace);
    EXPECT_TRUE(run.Play());
    EXPECT_EQ(run.Career().size(), static_cast<size_t>(battles));
    record.Stages = run.Observer().Stages().size();
    if (!run.Career().empty())
        record.Last = run.Career().back().After;
    return record;
}

// Kill points: after every commit the file holds what a kill there would leave.
TEST(WholeSaves, EveryCommitOfACareerLeavesOnlyWholeActions) {
    StoreTest::TempFolder folder;
    const CareerRecord career = PlayCareer(folder.Path(), 4);
    ASSERT_GT(career.Commits.size(), 30u);
    std::set<std::string> kinds;
    for (size_t i = 1; i < career.Commits.size(); ++i) {
        const SaveState& before = career.Commits[i - 1].State;
        const SaveState& after = career.Commits[i].State;
        EXPECT_EQ(HalfDone(before, after), "") << "commit " << i << " at write point " << career.Commits[i].WritePoint;
        for (const char* key : {"Exp", "DailyGiftClaimLine", "Unlock_New_Monster_Upgrade", "WinsCount", "DefeatsCount"})
            if (Changed(before, after, key))
                kinds.insert(key);
    }
    // The career went through every kind of action the rules above look at.
    EXPECT_TRUE(kinds.contains("Exp") && kinds.contains("DailyGiftClaimLine") &&
                kinds.contains("Unlock_New_Monster_Upgrade") &&
                (kinds.contains("WinsCount") || kinds.contains("DefeatsCount")));
}

// The rules catch what they are there for: states a split action leaves.
TEST(WholeSaves, TheRulesSeeHalfDoneActions) {
    const SaveState lobby = {{"Money", "int:150"},
                             {"Level", "int:2"},
                             {"Exp", "int:50"},
                             {"DailyGiftClaimLine", "int:1"},
                             {"DailyGiftClaimTime", "datetime:'d1'"}};
    const auto with = [&](std::initializer_list<std::pair<const std::string, std::string>> changes) {
        SaveState s = lobby;
        for (const auto& [key, value] : changes)
            s[key] = value;
        return s;
    };
    EXPECT_EQ(HalfDone(lobby, with({{"Exp", "int:250"}})), "experience over its level's threshold");
    EXPECT_EQ(HalfDone(lobby, with({{"Exp", "int:0"}, {"Level", "int:3"}})), "a reward's experience without its coins");
    EXPECT_EQ(HalfDone(lobby, with({{"DailyGiftClaimLine", "int:2"}, {"DailyGiftClaimTime", "datetime:'d2'"}})),
              "a daily gift claimed without its coins");
    EXPECT_EQ(HalfDone(lobby, with({{"Money", "int:50"}})), "coins changed by no action");
    EXPECT_EQ(HalfDone(lobby, with({{"Unlock_New_Monster_Upgrade", "int:1"}, {"Money", "int:50"}})),
              "a baby bought by halves");
    EXPECT_EQ(HalfDone(lobby, with({{"WinsCount", "int:1"}})), "a battle's result without its record");
    EXPECT_EQ(HalfDone(lobby, with({{"Exp", "int:0"}, {"Level", "int:3"}, {"Money", "int:250"}})), "");
}

// A full disk at every write point of the game's actions that change several values (the first
// of each kind: its begin, each change, its commit): the career plays on from memory exactly as
// it would have, never repeating a stage, and the file keeps the last whole state before it.
TEST(WholeSaves, AStoreThatFailsMidCareerKeepsPlayingAndTheFileWhole) {
    constexpr int Battles = 1;
    StoreTest::TempFolder reference;
    const CareerRecord whole = PlayCareer(reference.Path(), Battles);

    // The write points of the first action of each kind.
    std::vector<int> points;
    std::set<std::string> seen;
    for (size_t i = 1; i < whole.Commits.size(); ++i) {
        const SaveState& before = whole.Commits[i - 1].State;
        const SaveState& after = whole.Commits[i].State;
        for (const char* key : {"Exp", "DailyGiftClaimLine", "Unlock_New_Monster_Upgrade", "LBRStatistics.PlayTime"})
            if (Changed(before, after, key) && seen.insert(key).second) {
                for (int point = whole.Commits[i - 1].WritePoint + 1; point <= whole.Commits[i].WritePoint; ++point)
                    points.push_back(point);
            }
    }
    ASSERT_EQ(seen.size(), 4u);

    for (int point : points) {
        SCOPED_TRACE("failing from write point " + std::to_string(point));
        StoreTest::TempFolder folder;
        const CareerRecord failed = PlayCareer(folder.Path(), Battles, point);
        EXPECT_EQ(failed.Stages, whole.Stages) << "no stage played again";
        EXPECT_FALSE(failed.Last.Kept);
        EXPECT_EQ(failed.Last.Money, whole.Last.Money);
        EXPECT_EQ(failed.Last.Level, whole.Last.Level);
        EXPECT_EQ(failed.Last.Exp, whole.Last.Exp);
        EXPECT_EQ(failed.Last.Unlocked, whole.Last.Unlocked);

        // What the file holds is the whole run's last commit before the failing point.
        size_t kept = 0;
        while (kept + 1 < whole.Commits.size() && whole.Commits[kept + 1].WritePoint < point)
            ++kept;
        StoreTest::RawDb file(folder.Path() / "save.db");
        EXPECT_EQ(ReadState(file), whole.Commits[kept].State);
    }
}

} // namespace
