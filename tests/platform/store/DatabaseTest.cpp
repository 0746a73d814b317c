/*
 * Checks what opening the save database does with the file it finds, and which access mode
 * results. A file that cannot be used is renamed and replaced, a locked one is left alone while
 * the session runs in memory, and a write-protected one is still read. The tests prepare the file
 * first, start a log capture, open the database and then work through a SaveStore, so both the
 * stored data and the number of log entries are checked.
 */
#include "platform/store/Database.h"

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace {

using Store::Database;
using Store::SaveStore;
using StoreTest::RawDb;
using StoreTest::ReadFile;
using StoreTest::TempFolder;
using StoreTest::WriteFile;

// The seed is fixed, so each run gets the same bytes and a failure can be repeated.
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
        // The inner block closes the database before the file is read and altered below.
        SaveStore store(Database::Open(folder));
        for (int i = 0; i < 400; ++i)
            store.SaveString("Key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadFile(folder / "save.db");
    // 400 values of 200 characters make at least 80000 bytes, well above the 16384 required here,
    // so the overwritten range lies inside the file.
    ASSERT_GT(bytes.size(), 4u * 4096);
    // Replaces bytes 8192 to 12287 and leaves the start of the file, with the SQLite header,
    // untouched.
    bytes.replace(2 * 4096, 4096, std::string(4096, '\x5a'));
    WriteFile(folder / "save.db", bytes);
}

void WriteForeignDatabase(const std::filesystem::path& folder) {
    RawDb raw(folder / "save.db");
    // A valid SQLite file whose table has the expected name but other columns, so only a look at
    // the schema can tell it apart from a save.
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
        // Read before the open, to compare with the moved file afterwards.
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
        // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
        EXPECT_TRUE(ReadFile(folder.Path() / aside[0]) == original) << "the moved file must be kept as it was";

        // The fresh store works and keeps what it is given.
        SaveStore store(std::move(database));
        // The damaged save did contain this key, so finding it here would mean that old content
        // had leaked into the new file.
        EXPECT_FALSE(store.HasKey("Key1"));
        ASSERT_TRUE(store.SaveInt("Money", 42));
        EXPECT_EQ(SaveStore(Database::Open(folder.Path())).LoadInt("Money", 0), 42);
    }
}

// Another program holding the file is not damage: nothing is moved and the save survives.
TEST(Database, LockedFileIsLeftAloneAndTheSessionRunsInMemory) {
    TempFolder folder;
    SaveStore(Database::Open(folder.Path())).SaveInt("Money", 5);
    {
        RawDb holder(folder.SaveFile());
        // Takes the exclusive lock and keeps it until the holder is closed at the end of this
        // block.
        ASSERT_EQ(holder.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"), "");

        Core::LogCapture log;
        // With no waiting time the open gives up on the lock at once.
        auto database = Database::Open(folder.Path(), std::chrono::milliseconds(0));
        EXPECT_EQ(database->GetAccess(), Database::Access::InMemory);
        EXPECT_EQ(log.Messages(Core::LogLevel::Error).size(), 1u);
        for (const auto& name : folder.Names())
            EXPECT_FALSE(name.starts_with("save.db.corrupt")) << name;

        SaveStore session(database);
        // The stored 5 is not visible in memory, so the default comes back.
        EXPECT_EQ(session.LoadInt("Money", -1), -1);
        EXPECT_TRUE(session.SaveInt("Money", 999));
    }
    // The lock is gone by now. The 999 was saved in memory only, and the file still holds 5.
    EXPECT_EQ(SaveStore(Database::Open(folder.Path())).LoadInt("Money", -1), 5);
}

TEST(Database, ReadOnlyFileIsReadButNotWritten) {
    // Root may write in spite of the permission bits, so the read-only case cannot be set up.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    TempFolder folder;
    SaveStore(Database::Open(folder.Path())).SaveInt("Money", 5);
    std::filesystem::permissions(folder.SaveFile(), std::filesystem::perms::owner_read);

    Core::LogCapture log;
    SaveStore store(Database::Open(folder.Path()));
    EXPECT_EQ(store.GetDatabase()->GetAccess(), Database::Access::ReadOnly);
    EXPECT_EQ(store.LoadInt("Money", -1), 5);
    // Reading works but a save reports failure, so the caller can tell that the value was not
    // kept.
    EXPECT_FALSE(store.SaveInt("Money", 6));
    EXPECT_FALSE(store.SaveInt("Money", 7));
    EXPECT_EQ(log.Messages(Core::LogLevel::Warning).size(), 1u) << "a dropped save is reported once";
    for (const auto& name : folder.Names())
        EXPECT_FALSE(name.starts_with("save.db.corrupt")) << name;
    EXPECT_EQ(log.Messages(Core::LogLevel::Error).size(), 1u);
}

TEST(Database, FolderThatCannotBeMadeFallsBackToMemory) {
    TempFolder folder;
    // A plain file stands where a parent folder is needed, so "file/sub" cannot be created.
    WriteFile(folder.Path() / "file", "x");
    Core::LogCapture log;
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
    // A first start is normal, so creating the folder and the file must leave no log entry.
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
