/*
 * Checks the claims owners hold on a Path and what is left of a path once it fails. An owner is
 * just an address: Claim and Release must pair up per owner, and a call that breaks the pairing
 * logs a warning and leaves the count as it was.
 */
#include "platform/navigation/Path.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace Navigation {
namespace {

TEST(PathTest, ClaimsAreCountedPerOwnerAndReleasedByThem) {
    Path path;
    // Both owners hold the same value, so they can be told apart by address alone.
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

// Owners come and go in any order, also a null one; the count and membership must follow a
// plain list of them at every step.
TEST(PathTest, ClaimsFollowAnyOrderOfOwners) {
    const int owners[4] = {};
    const std::vector<const void*> who = {&owners[0], nullptr, &owners[1], &owners[2], &owners[3]};
    struct Step {
        bool Claim;
        int Owner;
    };
    // No owner is claimed twice in a row or released unclaimed. The count runs 1, 2, 3, 2, 3, 2,
    // 3, 2, 1, 2, 1, 0, so claims are removed from the middle as well as the ends.
    const std::vector<Step> steps = {{true, 0}, {true, 1},  {true, 2},  {false, 0}, {true, 3},  {false, 2},
                                     {true, 0}, {false, 1}, {false, 3}, {true, 4},  {false, 0}, {false, 4}};
    Path path;
    std::vector<const void*> reference;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const void* owner = who[static_cast<std::size_t>(steps[i].Owner)];
        if (steps[i].Claim) {
            path.Claim(owner);
            reference.push_back(owner);
        } else {
            path.Release(owner);
            // Erasing the end iterator would be undefined, so a release step must name an owner
            // that is in the list.
            reference.erase(std::find(reference.begin(), reference.end(), owner));
        }
        ASSERT_EQ(path.ClaimCount(), static_cast<int>(reference.size())) << "step " << i;
        for (const void* o : who)
            EXPECT_EQ(path.IsClaimedBy(o), std::find(reference.begin(), reference.end(), o) != reference.end())
                << "step " << i;
    }
}

TEST(PathTest, MismatchedClaimsAreReportedAndChangeNothing) {
    Path path;
    const int owner = 0;
    const int stranger = 0;
    // Has to exist before the first claim to collect the three warnings: the repeated claim, the
    // stranger's release and the repeated release.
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
    // The first segment is sqrt(3² + 4²) = 5 and the second, straight up, is 2.
    EXPECT_DOUBLE_EQ(path.Length(), 7.0);

    path.Fail("goal unreachable from start");
    EXPECT_TRUE(path.Error);
    EXPECT_EQ(path.ErrorLog, "goal unreachable from start");
    EXPECT_TRUE(path.Waypoints.empty());
    EXPECT_EQ(path.Length(), 0.0);
}

} // namespace
} // namespace Navigation
