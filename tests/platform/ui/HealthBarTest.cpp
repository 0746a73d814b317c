/*
 * Feeds one bar a series of values and checks that the fill is the current value's share of the
 * range, kept within 0 and 1, and that the show flag is followed.
 */
#include "platform/ui/HealthBar.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace UI;

namespace {

TEST(UiHealthBar, TheFillShowsCurrentBetweenMinimumAndMaximum) {
    struct Case {
        float Current, Min, Max;
        bool Show;
        float Fill;
    };
    // 50 of 200 gives 0.25, 150 of 100 stops at 1, and the empty range 0 to 0 gives 0 instead of a
    // division by zero.
    const Case cases[] = {
        {50, 0, 200, true, 0.25f}, {0, 0, 100, true, 0}, {150, 0, 100, false, 1},
        {-5, 0, 100, true, 0},     {7, 0, 0, true, 0}, // no maximum yet
    };
    TestSupport::TestWorld T;
    auto& bar = T.CreateWith<HealthBar>("bar");
    for (const Case& c : cases) {
        bar.UpdateBar(c.Current, c.Min, c.Max, c.Show);
        EXPECT_FLOAT_EQ(bar.Fill(), c.Fill) << c.Current << " of " << c.Max;
        EXPECT_EQ(bar.IsShown(), c.Show);
    }
}

} // namespace
