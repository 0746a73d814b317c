/*
 * Checks the default battle services against a real scene manager: loading by name, the
 * end-of-level ad call, the end screen flag and the finish report in the log.
 */
#include "modes/DefaultBattleServices.h"

#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

TEST(DefaultBattleServices, LoadsThroughTheSceneManagerAndShowsNoAd) {
    Core::LogCapture log;
    TestSupport::TestWorld t;
    int menus = 0;
    t.Scenes.Register("Menu", [&](Core::World&) { ++menus; });
    Modes::DefaultBattleServices services(t.World);

    bool closed = false;
    services.CallEndLevelAd([&] {
        closed = true;
        services.LoadScene("Menu");
    });
    // The flag is read before a frame is stepped, so the callback must have run inside
    // CallEndLevelAd itself.
    EXPECT_TRUE(closed) << "without an ad the continuation runs at once";
    t.StepFrames(4);
    EXPECT_EQ(menus, 1);

    // An unregistered name must log an error and leave the current scene active.
    services.LoadScene("Nowhere");
    t.StepFrame();
    EXPECT_EQ(t.Scenes.ActiveSceneName(), "Menu");
    EXPECT_FALSE(log.Messages(Core::LogLevel::Error).empty());

    EXPECT_FALSE(services.BattleEndScreenRequested());
    services.ShowBattleEndScreen();
    EXPECT_TRUE(services.BattleEndScreenRequested());
    services.SendLevelFinish(2, 67, "Exit from pause");
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "progress 67"));
}
