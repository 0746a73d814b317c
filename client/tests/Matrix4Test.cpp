#include "client/Matrix4.h"

#include "client/MeshBuilder.h"

#include <gtest/gtest.h>

using Client::Matrix4;
using Core::Quaternion;
using Core::Vector3;

namespace {

constexpr float Width = 1280, Height = 720;

// A camera above and behind the origin, looking at it, as the battle's rig stands.
Matrix4 RigViewProjection() {
    const Vector3 eye{0, 10, -6};
    return Matrix4::Perspective(60, Width / Height, 0.3f, 1000) * Matrix4::View(eye, Quaternion::LookRotation(-eye));
}

TEST(Matrix4, ProjectsTheWorldTheWayTheCameraFacesIt) {
    const Matrix4 vp = RigViewProjection();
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

TEST(Matrix4, TrsScalesThenTurnsThenMoves) {
    const Matrix4 m = Matrix4::TRS({1, 2, 3}, Quaternion::AngleAxis(90, Vector3::Up()), {2, 1, 1});
    const Vector3 p = m.TransformPoint({1, 0, 0});
    // +x scaled to 2, turned a quarter about y (+x goes to -z), then moved.
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
    EXPECT_NEAR(p.z, 1, 1e-5f);
    const Vector3 q = (Matrix4::Translation({1, 0, 0}) * Matrix4::Scale({3, 3, 3})).TransformPoint({1, 1, 1});
    EXPECT_EQ(q, (Vector3{4, 3, 3}));
}

// The renderer culls with clockwise front faces because the view mirrors z: a face wound
// outwards, seen from outside, must land clockwise on the screen (y down), or the world
// would draw inside out.
TEST(Matrix4, OutwardFacesLandClockwiseOnScreen) {
    const Matrix4 vp = RigViewProjection();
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
