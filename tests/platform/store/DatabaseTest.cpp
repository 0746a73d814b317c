/*
 * Tests what the save database does when its file is damaged, foreign, not writable or runs out of
 * room, and that grouped changes reach the file together or not at all. Most tests write through a
 * SaveStore, then open the folder again to see what the file really holds, as opposed to what the
 * session shows. An unreadable file is moved aside and replaced; one that cannot be written is
 * left alone while the session goes on from memory. The block scopes matter: they close a store,
 * lift a size limit or end an action before the next check.
 */
#include "platform/store/Database.h"

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/FileSizeLimit.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

namespace {

using Store::Database;
using Store::SaveStore;
using StoreTest::RawDb;
using StoreTest::ReadFile;
using StoreTest::TempFolder;
using StoreTest::WriteFile;

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string RandomBytes(size_t count) {
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real save, then a page in its middle overwritten: the header still looks right.
void WriteDamagedSave(const std::filesystem::path& folder) {
    {
        // The block closes the store before the file is read, so SQLite has moved its write-ahead
        // log into save.db by then.
        SaveStore store(Database::Open(folder));
        for (int i = 0; i < 400; ++i)
            store.SaveString("Key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadFile(folder / "save.db");
    // 400 values of 200 characters come to 80,000, well over the 16,384 bytes required. That puts
    // the overwritten range, bytes 8192 to 12287, inside the file and clear of the header.
    ASSERT_GT(bytes.size(), 4u * 4096);
    bytes.replace(2 * 4096, 4096, std::string(4096, '\x5a'));
    WriteFile(folder / "save.db", bytes);
}

// A sound SQLite file whose table has the expected name but other columns, so only a look at the
// table's layout can tell that it is not a save.
void WriteForeignDatabase(const std::filesystem::path& folder) {
    RawDb raw(folder / "save.db");
    ASSERT_EQ(raw.Exec("CREATE TABLE saved_values (name, score)"), "");
}

TEST(Database, UnreadableFileIsMovedAsideKeptAndReplaced) {
    struct Unreadable {
        std::string_view What;
        std::function<void(const std::filesystem::path&)> Make;
    };
    const std::vector<Unreadable> cases = {
        {"random bytes", [](const auto& f) { WriteFile(f / "save.db", RandomBytes(3 * 4096)); }},
        {"a text file", [](const auto& f) { WriteFile(f / "save.db", "Money=100\nLevel=3\n"); }},
        {"a save with a damaged page", WriteDamagedSave},
        {"someone else's database", WriteForeignDatabase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TempFolder folder;
        c.Make(folder.Path());
        // Read before Open touches the file, to compare with the copy moved aside.
        std::string original = ReadFile(folder.SaveFile());

        Core::LogCapture log;
        auto database = Database::Open(folder.Path());
        EXPECT_EQ(database->GetAccess(), Database::Access::ReadWrite);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Level, Core::LogLevel::Error);

        std::vector<std::string> aside;
        for (const auto& name : folder.Names())
            if (name.starts_with("save.db.corrupt-"))
                aside.push_back(name);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(log.Entries()[0].Message.find(aside[0]), std::string::npos) << log.Entries()[0].Message;
        EXPECT_TRUE(ReadFile(folder.Path() / aside[0]) == original) << "the moved file must be kept as it was";

        // The fresh store works and keeps what it is given.
        SaveStore store(std::move(database));
        // The damaged save did hold Key1, so its absence shows a new store and not a partly
        // rescued one.
        EXPECT_FALSE(store.HasKey("Key1"));
        ASSERT_TRUE(store.SaveInt("Money", 42));
        EXPECT_EQ(SaveStore(Database::Open(folder.Path())).LoadInt("Money", 0), 42);
    }
}

// A save that cannot be written at open is still read: the session shows the saved progress,
// goes on from memory, says so once, and leaves the file as it was (nothing moved aside).
// Read-only is asked for (file permissions do not bind root); the full disk is a real file size
// limit, under which even a read cannot make the log's index; the lock is another program's.
TEST(Database, AFileThatCannotBeWrittenAtOpenIsReadAndLeftAlone) {
    struct Case {
        const char* What;
        std::function<std::shared_ptr<Database>(const TempFolder&)> Open;
    };
    const Case cases[] = {
        {"read-only",
         [](const TempFolder& f) {
             return Database::Open(f.Path(), Database::DefaultBusyTimeout, Database::FileMode::AsReadOnly);
         }},
        {"a full disk",
         [](const TempFolder& f) {
             // The limit covers only the open and ends on return. The saves made later have room
             // again, yet still stay in memory: what was settled at open holds for the session.
             TestSupport::FileSizeLimit full(1024);
             return Database::Open(f.Path());
         }},
        {"locked by another program",
         [](const TempFolder& f) {
             RawDb holder(f.SaveFile());
             // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read; the exclusive
             // locking mode shuts them out too. The zero timeout below makes Open give up at once
             // instead of waiting.
             EXPECT_EQ(holder.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"), "");
             return Database::Open(f.Path(), std::chrono::milliseconds(0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TempFolder folder;
        // The temporary store closes at the end of this statement, so 5 is in the file before the
        // case opens it.
        SaveStore(Database::Open(folder.Path())).SaveInt("Money", 5);
        {
            Core::LogCapture log;
            SaveStore store(c.Open(folder));
            EXPECT_EQ(store.GetDatabase()->GetAccess(), Database::Access::ReadOnly);
            EXPECT_FALSE(store.GetDatabase()->NotKeptReason().empty());
            EXPECT_EQ(store.LoadInt("Money", -1), 5) << "the saved progress is read";
            EXPECT_TRUE(store.SaveInt("Money", 6));
            EXPECT_TRUE(store.SaveInt("Level", 7));
            EXPECT_EQ(store.LoadInt("Money", -1), 6) << "and the session goes on from memory";
            EXPECT_EQ(store.LoadInt("Level", -1), 7);
            EXPECT_EQ(log.Entries().size(), 1u) << "said once, not per save";
        }
        for (const auto& name : folder.Names())
            EXPECT_FALSE(name.starts_with("save.db.corrupt")) << name;
        // Opened normally after the session has ended. Money is 5, not 6, so the memory changes
        // were not written back on closing.
        SaveStore file(Database::Open(folder.Path()));
        EXPECT_EQ(file.LoadInt("Money", -1), 5) << "the file is untouched";
        EXPECT_FALSE(file.HasKey("Level"));
    }
}

// A disk that fills up mid-action (every write point from the failing one on fails, as on a full
// disk): the file keeps the state before the action, the session keeps all of it in memory.
TEST(Database, AFailingWriteLeavesTheFileWholeAndTheSessionInMemory) {
    const auto act = [](SaveStore& store) {
        Database::Action action(*store.GetDatabase());
        store.SaveInt("Money", 50);
        store.SaveIntPair("Pair", {1, 2});
        store.Delete("Gift");
    };
    TempFolder counting;
    int points = 0;
    {
        SaveStore store(Database::Open(counting.Path()));
        // Opening the database may use write points of its own, so only the difference across the
        // action counts.
        const int before = store.GetDatabase()->WritePointsForTests();
        act(store);
        points = store.GetDatabase()->WritePointsForTests() - before;
    }
    ASSERT_EQ(points, 5) << "begin, three changes, commit";

    // Point 1 fails the begin, 2 to 4 fail one change each, and 5 fails the commit. The outcome
    // must be the same for all of them.
    for (int point = 1; point <= points; ++point) {
        SCOPED_TRACE(point);
        TempFolder folder;
        {
            SaveStore store(Database::Open(folder.Path()));
            store.SaveInt("Money", 100);
            store.SaveInt("Gift", 1);
            // The failing point is an absolute count, so the points already used by opening and by
            // the two saves above are added in.
            store.GetDatabase()->FailWritesFromPointForTests(store.GetDatabase()->WritePointsForTests() + point);
            Core::LogCapture log;
            act(store);
            // Saved after the action has failed: it too must be readable in the session and
            // missing from the file.
            store.SaveInt("Level", 2);
            EXPECT_FALSE(store.GetDatabase()->IsKept());
            EXPECT_EQ(log.Entries().size(), 1u) << "said once";
            EXPECT_EQ(store.LoadInt("Money", -1), 50);
            EXPECT_EQ(store.LoadIntPair("Pair", {}), (Store::IntPair{1, 2}));
            EXPECT_FALSE(store.HasKey("Gift"));
            EXPECT_EQ(store.LoadInt("Level", -1), 2);
        }
        // Money is back at 100, Gift still exists and Pair does not, so no part of the action got
        // through, even when only the commit failed.
        SaveStore file(Database::Open(folder.Path()));
        EXPECT_EQ(file.LoadInt("Money", -1), 100);
        EXPECT_TRUE(file.HasKey("Gift"));
        EXPECT_FALSE(file.HasKey("Pair"));
        EXPECT_FALSE(file.HasKey("Level"));
    }
}

// The real thing: the file system refuses to let the files grow.
TEST(Database, AFullDiskMidSessionKeepsTheGameGoingFromMemory) {
    TempFolder folder;
    {
        SaveStore store(Database::Open(folder.Path()));
        store.SaveInt("Money", 250);
        Core::LogCapture log;
        {
            // Capping at the largest present file leaves what exists intact but stops growth
            // beyond that size; the 80,000 characters of filler below are there to run into it.
            uintmax_t largest = 0;
            for (const auto& name : folder.Names())
                largest = std::max(largest, std::filesystem::file_size(folder.Path() / name));
            TestSupport::FileSizeLimit full(largest);
            // Declared after the limit and so ended before it, which makes the commit run while
            // the disk still counts as full.
            Database::Action action(*store.GetDatabase());
            for (int i = 0; i < 20; ++i)
                store.SaveString("Filler" + std::to_string(i), std::string(4000, 'f'));
            store.SaveInt("Money", 300);
        }
        EXPECT_FALSE(store.GetDatabase()->IsKept());
        EXPECT_EQ(log.Messages(Core::LogLevel::Error).size(), 1u) << log.Messages(Core::LogLevel::Error).front();
        EXPECT_EQ(store.LoadInt("Money", -1), 300);
        // The limit is gone by now, but the session stays in memory, so neither 300 nor 310
        // reaches the file.
        EXPECT_TRUE(store.SaveInt("Money", 310));
        EXPECT_EQ(store.LoadInt("Money", -1), 310);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    SaveStore file(Database::Open(folder.Path()));
    EXPECT_EQ(file.LoadInt("Money", -1), 250) << "the file holds the last whole state";
    EXPECT_FALSE(file.HasKey("Filler0"));
}

TEST(Database, ActionsNestAndCommitTogetherOrNotAtAll) {
    TempFolder folder;
    auto database = Database::Open(folder.Path());
    SaveStore store(database);
    int commits = 0;
    database->SetCommitObserverForTests([&] { ++commits; });
    {
        Database::Action outer(*database);
        store.SaveInt("A", 1);
        {
            Database::Action inner(*database);
            store.SaveInt("B", 2);
        }
        // Ending the inner action commits nothing; its change waits for the outer one, and both
        // then go in a single commit.
        EXPECT_EQ(commits, 0);
        // A separate raw connection sees only committed rows, unlike the store, which reads
        // through the connection that holds the open action.
        EXPECT_TRUE(RawDb(folder.SaveFile()).Column("SELECT key FROM saved_values").empty())
            << "nothing reaches the file before the end";
        EXPECT_EQ(store.LoadInt("B", 0), 2) << "but the action reads its own changes";
    }
    EXPECT_EQ(commits, 1);
    // The exception destroys the action while unwinding, which must drop its changes instead of
    // committing them: A returns to 1 and the commit count stays at 1.
    try {
        Database::Action action(*database);
        store.SaveInt("A", 10);
        throw std::runtime_error("cut short");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.LoadInt("A", 0), 1) << "an action cut short by an exception leaves the save as it was";
    EXPECT_EQ(commits, 1);
}

TEST(Database, FolderThatCannotBeMadeFallsBackToMemory) {
    TempFolder folder;
    WriteFile(folder.Path() / "file", "x");
    Core::LogCapture log;
    // A folder cannot be made beneath a plain file. There is no save to read either, so access is
    // InMemory and not ReadOnly, and saving still reports success.
    auto database = Database::Open(folder.Path() / "file" / "sub");
    EXPECT_EQ(database->GetAccess(), Database::Access::InMemory);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "cannot create the data folder"));
    EXPECT_TRUE(SaveStore(database).SaveInt("Money", 1));
}

TEST(Database, FirstOpenCreatesFolderAndFile) {
    TempFolder folder;
    auto nested = folder.Path() / "a" / "b";
    Core::LogCapture log;
    auto database = Database::Open(nested);
    EXPECT_EQ(database->GetAccess(), Database::Access::ReadWrite);
    EXPECT_EQ(database->FilePath(), nested / "save.db");
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "save.db"));
    // A missing save is normal on a first start, so creating one must log nothing.
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
