/*
 * Checks how a save file is renamed out of the way under a given time stamp. An earlier copy with
 * the same stamp must survive, and the journal beside the file has to move with it.
 */
#include "platform/store/MoveAside.h"

#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

using StoreTest::ReadFile;
using StoreTest::TempFolder;
using StoreTest::WriteFile;

TEST(MoveAside, NeverReplacesAnEarlierCopyAndTakesTheJournalAlong) {
    TempFolder folder;
    auto file = folder.SaveFile();
    // Occupies the name that this stamp would give, which forces the "-2" suffix.
    WriteFile(folder.Path() / "save.db.corrupt-20260101-000000", "first");
    WriteFile(file, "second");
    WriteFile(folder.Path() / "save.db-wal", "journal");

    std::string error;
    auto moved = Store::MoveAside(file, "20260101-000000", error);
    EXPECT_EQ(moved, folder.Path() / "save.db.corrupt-20260101-000000-2") << error;
    // The number goes before "-wal" because SQLite finds a journal by appending that ending to the
    // database's file name.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"save.db.corrupt-20260101-000000", "save.db.corrupt-20260101-000000-2",
                                        "save.db.corrupt-20260101-000000-2-wal"}));
    EXPECT_EQ(ReadFile(folder.Path() / "save.db.corrupt-20260101-000000"), "first");
    EXPECT_EQ(ReadFile(moved), "second");
}

TEST(MoveAside, MissingFileIsAnErrorNotACrash) {
    TempFolder folder;
    std::string error;
    // An empty path signals failure, and the reason is in the error string.
    EXPECT_TRUE(Store::MoveAside(folder.SaveFile(), "x", error).empty());
    EXPECT_FALSE(error.empty());
}

} // namespace
