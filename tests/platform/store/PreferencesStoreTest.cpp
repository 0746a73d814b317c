/*
 * Checks the integer preferences kept in the same database as the save values. Each store is built
 * on an opened database, so closing and reopening the folder shows what really reached the file,
 * while the in-memory database serves where only the separation from save keys matters.
 */
#include "platform/store/PreferencesStore.h"

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Store::Database;
using Store::PreferencesStore;
using StoreTest::TempFolder;

TEST(PreferencesStore, SetGetDeleteAndSurviveReopen) {
    TempFolder folder;
    {
        PreferencesStore prefs(Database::Open(folder.Path()));
        EXPECT_EQ(prefs.GetInt("NoAds", 0), 0);
        EXPECT_FALSE(prefs.HasKey("NoAds"));
        EXPECT_TRUE(prefs.SetInt("NoAds", 1));
        EXPECT_TRUE(prefs.SetInt("LevelStartCountAllTime", 41));
        // The second value must replace the first, not fail on the existing key.
        EXPECT_TRUE(prefs.SetInt("LevelStartCountAllTime", 42));
        // The quote and the SQL text must end up as part of the key, without being run as a
        // statement.
        EXPECT_TRUE(prefs.SetInt("it's; DROP TABLE preferences", -5));
        EXPECT_TRUE(prefs.SetInt("NoAdOffer", 1));
        EXPECT_TRUE(prefs.DeleteKey("NoAdOffer"));
        // Deleting a key that was never set counts as success.
        EXPECT_TRUE(prefs.DeleteKey("NeverSet"));
    }
    PreferencesStore prefs(Database::Open(folder.Path()));
    EXPECT_EQ(prefs.GetInt("NoAds", 0), 1);
    EXPECT_EQ(prefs.GetInt("LevelStartCountAllTime", 0), 42);
    EXPECT_EQ(prefs.GetInt("it's; DROP TABLE preferences", 0), -5);
    EXPECT_FALSE(prefs.HasKey("NoAdOffer"));
    EXPECT_EQ(prefs.GetInt("NoAdOffer", 7), 7);
}

// Same database, separate key spaces: a save key never shadows a preference of the same name.
TEST(PreferencesStore, IsSeparateFromSaveKeys) {
    auto database = Database::OpenInMemory();
    PreferencesStore prefs(database);
    Store::SaveStore saves(database);
    saves.SaveString("NoAds", "text");
    EXPECT_FALSE(prefs.HasKey("NoAds"));
    prefs.SetInt("NoAds", 1);
    // Checks the other direction: deleting the save key must leave the preference of the same name
    // in place.
    saves.Delete("NoAds");
    EXPECT_EQ(prefs.GetInt("NoAds", 0), 1);
}

TEST(PreferencesStore, NonIntegerValueReadsTheDefaultWithWarning) {
    TempFolder folder;
    PreferencesStore(Database::Open(folder.Path())).SetInt("NoAds", 1);
    // The temporary store above is gone by now. The statement has no WHERE clause because the
    // table holds just this one row.
    ASSERT_EQ(StoreTest::RawDb(folder.SaveFile()).Exec("UPDATE preferences SET value = 'yes'"), "");
    Core::LogCapture log;
    EXPECT_EQ(PreferencesStore(Database::Open(folder.Path())).GetInt("NoAds", 0), 0);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "\"NoAds\""));
}

} // namespace
