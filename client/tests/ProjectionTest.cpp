#include "client/Projection.h"

#include "client/MeshBuilder.h"

#include <gtest/gtest.h>

using Core::Quaternion;
using Core::Vector3;

namespace {

constexpr float Width = 1280, Height = 720;

// A camera above and behind the origin, looking at it, as the battle's rig stands.
glm::mat4 RigViewProjection() {
    const Vector3 eye{0, 10, -6};
    return Client::PerspectiveMatrix(60, Width / Height, 0.3f, 1000) *
           Client::ViewMatrix(eye, Quaternion::LookRotation(-eye));
}

Vector3 Apply(const glm::mat4& m, const Vector3& p) { return Client::TransformPoint(m, p); }

TEST(Projection, ProjectsTheWorldTheWayTheCameraFacesIt) {
    const glm::mat4 vp = RigViewProjection();
    const Client::ScreenPoint center = Client::ProjectToScreen(vp, {0, 0, 0}, Width, Height);
    ASSERT_TRUE(center.InFront);
    EXPECT_NEAR(center.X, Width / 2, 0.5f);
    EXPECT_NEAR(center.Y, Height / 2, 0.5f);
    // World right is screen right; farther forward is higher up the screen.
    EXPECT_GT(Client::ProjectToScreen(vp, {2, 0, 0}, Width, Height).X, center.X + 10);
    EXPECT_LT(Client::ProjectToScreen(vp, {0, 0, 3}, Width, Height).Y, center.Y - 10);
    const Client::ScreenPoint nearer = Client::ProjectToScreen(vp, {0, 0, -3}, Width, Height);
    EXPECT_LT(nearer.Depth, center.Depth);
    EXPECT_FALSE(Client::ProjectToScreen(vp, {0, 20, -20}, Width, Height).InFront);
}

TEST(Projection, TrsScalesThenTurnsThenMoves) {
    const Vector3 p =
        Apply(Client::ModelMatrix({1, 2, 3}, Quaternion::AngleAxis(90, Vector3::Up()), {2, 1, 1}), {1, 0, 0});
    // +x scaled to 2, turned a quarter about y (+x goes to -z), then moved.
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
    EXPECT_NEAR(p.z, 1, 1e-5f);
    // Any turn does to a point what the game's own rotation does to it.
    const Quaternion turn = Quaternion::Euler(30, 75, -20);
    const Vector3 point{0.3f, -1.2f, 2.0f};
    const Vector3 expected = turn * point;
    const Vector3 got = Apply(Client::ModelMatrix({}, turn, Vector3::One()), point);
    EXPECT_NEAR(got.x, expected.x, 1e-5f);
    EXPECT_NEAR(got.y, expected.y, 1e-5f);
    EXPECT_NEAR(got.z, expected.z, 1e-5f);
}

// The renderer culls with clockwise front faces because the view mirrors z: a face wound
// outwards, seen from outside, must land clockwise on the screen (y down), or the world
// would draw inside out.
TEST(Projection, OutwardFacesLandClockwiseOnScreen) {
    const glm::mat4 vp = RigViewProjection();
    const Client::MeshData box = Client::BuildPrimitive(Client::Primitive::Box);
    int seen = 0;
    for (size_t i = 0; i < box.Indices.size(); i += 3) {
        const auto& a = box.Vertices[box.Indices[i]];
        if (a.Normal[1] < 0.5f) // the top face: the camera looks down on it
            continue;
        Client::ScreenPoint p[3];
        for (int k = 0; k < 3; ++k) {
            const auto& v = box.Vertices[box.Indices[i + static_cast<size_t>(k)]].Position;
            p[k] = Client::ProjectToScreen(vp, {v[0], v[1], v[2]}, Width, Height);
        }
        // With y down, a positive cross product is clockwise as seen.
        const float cross = (p[1].X - p[0].X) * (p[2].Y - p[0].Y) - (p[1].Y - p[0].Y) * (p[2].X - p[0].X);
        EXPECT_GT(cross, 0.0f);
        ++seen;
    }
    EXPECT_EQ(seen, 2);
}

} // namespace
