/*
 * Checks that a haptics object can be found through its world just as long as it lives, and that
 * its counters follow what really took effect: vibrations made while feedback is on, and changes
 * of the on/off state.
 */
#include "platform/sdk/Haptics.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(Haptics, RegistersWithItsWorldWhileItLives) {
    TestSupport::TestWorld t;
    EXPECT_EQ(SDK::Haptics::Of(t.World), nullptr);
    {
        SDK::Haptics haptics(t.World);
        EXPECT_EQ(SDK::Haptics::Of(t.World), &haptics);
        EXPECT_TRUE(haptics.IsEnabled());
    }
    EXPECT_EQ(SDK::Haptics::Of(t.World), nullptr);
}

TEST(Haptics, VibrationsAreFeltOnlyWhileFeedbackIsOn) {
    TestSupport::TestWorld t;
    SDK::Haptics haptics(t.World);
    haptics.Vibrate();
    haptics.SetEnabled(false);
    haptics.Vibrate();
    haptics.Vibrate();
    haptics.SetEnabled(true);
    haptics.Vibrate();
    // The first and last calls count. The two made while off are dropped, not replayed later.
    EXPECT_EQ(haptics.VibrationCount(), 2);
}

TEST(Haptics, OnlyRealChangesCountAsSwitches) {
    TestSupport::TestWorld t;
    SDK::Haptics haptics(t.World, false);
    haptics.SetEnabled(false);
    haptics.SetEnabled(true);
    haptics.SetEnabled(true);
    haptics.SetEnabled(false);
    EXPECT_FALSE(haptics.IsEnabled());
    // It starts off, so off to on and on to off count; the two repeated settings do not.
    EXPECT_EQ(haptics.SwitchCount(), 2);
}

} // namespace
