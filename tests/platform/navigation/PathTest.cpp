#include "platform/navigation/Path.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace Navigation {
namespace {

TEST(PathTest, ClaimsAreCountedPerOwnerAndReleasedByThem) {
    Path path;
    const int bot = 0;
    const int roads = 0;
    path.Claim(&bot);
    path.Claim(&roads);
    EXPECT_EQ(path.ClaimCount(), 2);
    EXPECT_TRUE(path.IsClaimedBy(&bot));

    path.Release(&bot);
    EXPECT_EQ(path.ClaimCount(), 1);
    EXPECT_FALSE(path.IsClaimedBy(&bot));
    EXPECT_TRUE(path.IsClaimedBy(&roads));
    path.Release(&roads);
    EXPECT_EQ(path.ClaimCount(), 0);
}

TEST(PathTest, MismatchedClaimsAreReportedAndChangeNothing) {
    Path path;
    const int owner = 0;
    const int stranger = 0;
    Core::LogCapture log;
    path.Claim(&owner);
    path.Claim(&owner);
    EXPECT_EQ(path.ClaimCount(), 1);
    path.Release(&stranger);
    EXPECT_EQ(path.ClaimCount(), 1);
    path.Release(&owner);
    path.Release(&owner);
    EXPECT_EQ(path.ClaimCount(), 0);

    const auto warnings = log.Messages(Core::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("already claimed"), std::string::npos);
    EXPECT_NE(warnings[1].find("has not claimed it"), std::string::npos);
    EXPECT_NE(warnings[2].find("has not claimed it"), std::string::npos);
}

TEST(PathTest, LengthSumsSegmentsAndFailingDropsWaypoints) {
    Path path;
    path.Waypoints = {{0, 0, 0}, {3, 0, 4}, {3, 2, 4}};
    EXPECT_DOUBLE_EQ(path.Length(), 7.0);

    path.Fail("goal unreachable from start");
    EXPECT_TRUE(path.Error);
    EXPECT_EQ(path.ErrorLog, "goal unreachable from start");
    EXPECT_TRUE(path.Waypoints.empty());
    EXPECT_EQ(path.Length(), 0.0);
}

} // namespace
} // namespace Navigation
