/*
 * Covers how the data folder is picked from an override, an XDG value and a home path, how it is
 * created, and which permissions it and its files get. Resolve only has to name a path, while
 * Locate must also leave a usable folder there or give an error that names the obstacle. The
 * permission tests build a real save and analytics file under different umasks and read the modes
 * back with stat. What is newly made must be private, and what already exists keeps its modes.
 */
#include "platform/store/DataFolder.h"

#include "platform/core/World.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/store/Database.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Store::DataFolder;

TEST(DataFolder, ResolvesInOrderOfPrecedence) {
    struct Case {
        std::string_view Override, Xdg, Home, Expected;
    };
    // The override is taken as it stands, while the XDG and home paths get subfolders appended. In
    // the last case the XDG value is relative, so it is passed over as if it were empty.
    const Case cases[] = {
        {"/games/mine", "/xdg", "/home/u", "/games/mine"},
        {"", "/xdg", "/home/u", "/xdg/monster-royale"},
        {"", "", "/home/u", "/home/u/.local/share/monster-royale"},
        {"", "relative/xdg", "/home/u", "/home/u/.local/share/monster-royale"},
    };
    for (const auto& c : cases) {
        auto result = DataFolder::Resolve(c.Override, c.Xdg, c.Home);
        EXPECT_TRUE(result.Ok()) << result.Error;
        EXPECT_EQ(result.Path, std::filesystem::path(c.Expected)) << c.Override << "|" << c.Xdg << "|" << c.Home;
    }
}

TEST(DataFolder, NoHomeAtAllIsAClearError) {
    auto result = DataFolder::Resolve("", "", "");
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error.find("HOME"), std::string::npos) << result.Error;
}

TEST(DataFolder, LocateCreatesTheFolderOrSaysWhyNot) {
    StoreTest::TempFolder folder;
    auto nested = folder.Path() / "x" / "y";
    auto made = DataFolder::Locate(nested.string());
    EXPECT_TRUE(made.Ok()) << made.Error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    // A plain file already holds the wanted name, so no folder can be made there.
    StoreTest::WriteFile(folder.Path() / "plain", "");
    auto blocked = DataFolder::Locate((folder.Path() / "plain").string());
    EXPECT_FALSE(blocked.Ok());
    EXPECT_NE(blocked.Error.find("plain"), std::string::npos) << blocked.Error;
}

// The mask keeps the permission bits with setuid, setgid and sticky. A failed stat gives 0xffff,
// which is above 07777 and so can never equal an expected mode.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0xffff;
}

// The umask is the process's; each test runs in a process of its own, and this one puts it back.
struct UmaskScope {
    explicit UmaskScope(mode_t mask) : Old(::umask(mask)) {}
    ~UmaskScope() { ::umask(Old); }
    mode_t Old;
};

TEST(DataFolder, FolderAndFilesArePrivateWhateverTheUmask) {
    // Mask 0 takes nothing away, so files made with default modes would be open to others. Mask
    // 0777 takes everything away, so asking for 0700 at creation would not be enough.
    for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
        StoreTest::TempFolder folder;
        const auto data = folder.Path() / "share" / "monster-royale";
        {
            // Declared first and so undone last, after the sink, store and database have closed
            // under the same mask.
            UmaskScope umask(mask);
            ASSERT_TRUE(DataFolder::Locate(data.string()).Ok());
            auto database = Store::Database::Open(data);
            Store::SaveStore store(database);
            EXPECT_TRUE(store.SaveInt("Money", 250));
            Core::World world;
            SDK::AnalyticsSink sink(world, data);
            sink.ReportEvent("level_start", {});
            EXPECT_TRUE(sink.SendNow());
            // Checked while the database is open, because SQLite normally deletes its write-ahead
            // log when the last connection closes.
            EXPECT_EQ(ModeOf(data / "save.db-wal"), 0600u) << "umask " << mask;
        }
        EXPECT_EQ(ModeOf(folder.Path() / "share"), 0700u) << "umask " << mask;
        EXPECT_EQ(ModeOf(data), 0700u) << "umask " << mask;
        EXPECT_EQ(ModeOf(data / "save.db"), 0600u) << "umask " << mask;
        EXPECT_EQ(ModeOf(data / "analytics.jsonl"), 0600u) << "umask " << mask;
    }
}

TEST(DataFolder, AnExistingFolderAndSaveKeepTheirModes) {
    StoreTest::TempFolder folder;
    ::chmod(folder.Path().c_str(), 0755);
    StoreTest::WriteFile(folder.SaveFile(), "");
    ::chmod(folder.SaveFile().c_str(), 0640);
    std::string error;
    // 0755 and 0640 differ from the 0700 and 0600 given to new items, so any tightening here would
    // show.
    EXPECT_TRUE(DataFolder::Ensure(folder.Path(), error)) << error;
    EXPECT_TRUE(DataFolder::EnsurePrivateFile(folder.SaveFile(), error)) << error;
    EXPECT_EQ(ModeOf(folder.Path()), 0755u);
    EXPECT_EQ(ModeOf(folder.SaveFile()), 0640u);
}

} // namespace
