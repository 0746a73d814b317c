#include "platform/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>

namespace Core {
namespace {

TEST(WallClockTest, SimulatedClockStartsAtItsDateAndAdvances) {
    SimulatedWallClock clock;
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2026, 1, 1, 12, 0, 0));
    clock.Advance(1.5);
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2026, 1, 1, 12, 0, 1, 500000));
    clock.Advance(-0.5);
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2026, 1, 1, 12, 0, 1));
    clock.Advance(86400);
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2026, 1, 2, 12, 0, 1));

    clock.SetNow(DateTime::FromParts(2030, 6, 1));
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2030, 6, 1));

    // The last second of a leap day must carry into March 1.
    SimulatedWallClock custom(DateTime::FromParts(2024, 2, 29, 23, 59, 59));
    custom.Advance(1);
    EXPECT_EQ(custom.Now(), DateTime::FromParts(2024, 3, 1));
}

TEST(WallClockTest, SimulatedClockDoesNotDriftOverManyFrames) {
    // An hour of frames at 60 per second: per-frame rounding to microseconds would drift by
    // tens of microseconds.
    SimulatedWallClock clock;
    DateTime start = clock.Now();
    for (int frame = 0; frame < 60 * 3600; ++frame)
        clock.Advance(1.0 / 60.0);
    EXPECT_NEAR(DateTime::SecondsBetween(clock.Now(), start), 3600.0, 2e-6);
}

// The bounds are read from the clock the game reads (std::time is a coarser clock that can lag it
// by a tick across a second boundary), to the microsecond, in local time.
DateTime LocalNowFromSystemClock() {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::time_t whole = static_cast<std::time_t>(micros / 1'000'000);
    std::tm local{};
    if (!localtime_r(&whole, &local))
        return DateTime::MinValue();
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               std::min(local.tm_sec, 59), static_cast<int>(micros % 1'000'000));
}

TEST(WallClockTest, RealClockReadsTheLocalTime) {
    RealWallClock clock;
    const DateTime before = LocalNowFromSystemClock();
    const DateTime now = clock.Now();
    const DateTime after = LocalNowFromSystemClock();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_GE(clock.Now(), now);
}

} // namespace
} // namespace Core
