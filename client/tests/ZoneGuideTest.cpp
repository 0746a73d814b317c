#include "client/ZoneGuide.h"

#include "client/Projection.h"
#include "platform/core/Quaternion.h"

#include <gtest/gtest.h>

using Client::ZoneGuide;
using Client::ZoneView;

namespace {

// The game's view: from above and behind the player, looking down at them.
Client::SceneFrame ViewOf(const Core::Vector3& player) {
    Client::SceneFrame frame;
    const Core::Vector3 eye = player + Core::Vector3{0.0f, 14.0f, -12.0f};
    frame.View = Client::ViewMatrix(eye, Core::Quaternion::LookRotation(player - eye));
    frame.Projection = Client::PerspectiveMatrix(60.0f, 1280.0f / 720.0f, 0.3f, 1000.0f);
    frame.ViewProjection = frame.Projection * frame.View;
    frame.HasCamera = true;
    return frame;
}

} // namespace

TEST(ZoneGuide, PointsFromTheScreensEdgeToAZoneOutOfSightWithTheDistanceLeft) {
    const Core::Vector3 player{0.0f, 0.0f, -100.0f};
    const Client::SceneFrame frame = ViewOf(player);
    const float margin = 60.0f;

    // The zone lies far ahead, up the screen.
    const auto ahead = ZoneGuide::Find(frame, ZoneView{{0, 0, 0}, 20.0f}, player, 1280, 720, margin);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->Distance, 80);
    EXPECT_LT(ahead->Direction.y, -0.9f) << "up the screen";
    EXPECT_NEAR(ahead->Position.y, margin, 1.0f) << "at the top edge, inside the margin";
    EXPECT_NEAR(ahead->Position.x, 640.0f, 1.0f);

    // To the side: the arrow goes to the side edge.
    const auto side = ZoneGuide::Find(frame, ZoneView{{-200, 0, -100}, 20.0f}, player, 1280, 720, margin);
    ASSERT_TRUE(side);
    EXPECT_NEAR(std::min(side->Position.x, 1280.0f - side->Position.x), margin, 1.0f);

    // Inside the zone, or with its edge in sight, no arrow.
    EXPECT_FALSE(ZoneGuide::Find(frame, ZoneView{{0, 0, -90}, 20.0f}, player, 1280, 720, margin));
    EXPECT_FALSE(ZoneGuide::Find(frame, ZoneView{{0, 0, 0}, 96.0f}, player, 1280, 720, margin));
}
