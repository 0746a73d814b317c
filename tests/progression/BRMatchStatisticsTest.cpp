/*
 * Checks how match statistics turn into a store record and back. ToRecord feeds SaveRecord, and
 * FromRecord rebuilds the value from what LoadRecord returns, with the record of a default-made
 * value as the fallback. Two tests capture the log, because a damaged record has to be reported
 * while an absent key has to stay silent.
 */
#include "progression/BRMatchStatistics.h"

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"

#include <gtest/gtest.h>

namespace {

using Modes::BRMatchStatistics;
using Store::Record;

TEST(BRMatchStatistics, RecordHasTheFieldsInOrderWithTheirTypes) {
    BRMatchStatistics statistics{187.25f, 6, 11, true};
    EXPECT_EQ(statistics.ToRecord(),
              (Record{{"PlayTime", 187.25f}, {"LocalLevel", 6}, {"KillsCount", 11}, {"WasLastBattleWinned", true}}));
}

TEST(BRMatchStatistics, RoundTripsThroughTheSaveStoreFieldForField) {
    Store::SaveStore store(Store::Database::OpenInMemory());
    const BRMatchStatistics statistics{1234.5678f, 9, 23, true};
    ASSERT_TRUE(store.SaveRecord("LBRStatistics", statistics.ToRecord()));
    auto loaded = BRMatchStatistics::FromRecord(store.LoadRecord("LBRStatistics", BRMatchStatistics{}.ToRecord()));
    EXPECT_EQ(loaded, statistics);
    EXPECT_EQ(loaded.PlayTime, 1234.5678f);
}

TEST(BRMatchStatistics, AbsentKeyGivesTheAllZeroRecord) {
    Store::SaveStore store(Store::Database::OpenInMemory());
    Core::LogCapture log;
    auto loaded = BRMatchStatistics::FromRecord(store.LoadRecord("LBRStatistics", BRMatchStatistics{}.ToRecord()));
    EXPECT_EQ(loaded, (BRMatchStatistics{0.0f, 0, 0, false}));
    EXPECT_TRUE(log.Entries().empty());
}

// Fields are judged one by one: PlayTime is kept, KillsCount holds text and is not converted to 4,
// and LocalLevel and WasLastBattleWinned are absent, which makes three warnings.
TEST(BRMatchStatistics, MissingOrMistypedFieldStaysZeroWithWarning) {
    Core::LogCapture log;
    auto loaded = BRMatchStatistics::FromRecord(Record{{"PlayTime", 3.5f}, {"KillsCount", std::string("4")}});
    EXPECT_EQ(loaded, (BRMatchStatistics{3.5f, 0, 0, false}));
    EXPECT_EQ(log.Messages(Core::LogLevel::Warning).size(), 3u);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "KillsCount"));
}

} // namespace
