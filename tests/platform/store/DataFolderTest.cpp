/*
 * Checks how the data folder is chosen and prepared. Resolve works on the three strings it is
 * given and returns a path or an error, while Locate also creates the folder on disk, which is why
 * only its test needs a temporary folder.
 */
#include "platform/store/DataFolder.h"

#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Store::DataFolder;

TEST(DataFolder, ResolvesInOrderOfPrecedence) {
    struct Case {
        std::string_view Override, Xdg, Home, Expected;
    };
    // The override is used as it stands, while the other two sources get the game's folder name
    // appended. A relative XDG value is skipped as if it were empty.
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

    // A plain file already has this name, so no folder can be made there, and the error must
    // mention the path.
    StoreTest::WriteFile(folder.Path() / "plain", "");
    auto blocked = DataFolder::Locate((folder.Path() / "plain").string());
    EXPECT_FALSE(blocked.Ok());
    EXPECT_NE(blocked.Error.find("plain"), std::string::npos) << blocked.Error;
}

} // namespace
