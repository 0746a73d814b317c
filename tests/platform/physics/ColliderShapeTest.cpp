/*
 * Checks how a collider's settings and its transform combine into the world shape that the physics
 * tests work on. Spheres, capsules and character controllers all come out as a capsule, meaning a
 * segment from A to B with a radius, and a sphere is the case where both ends coincide. Boxes come
 * out as half extents along turned axes. The expected values are worked out by hand from scale,
 * rotation and parents.
 */
#include "PhysicsTestSupport.h"

#include <cmath>
#include <functional>

namespace PhysicsTest {
namespace {

class PhysicsColliderShape : public PhysicsFixture {};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(PhysicsColliderShape, CapsuleShapesFollowScaleRotationAndParents) {
    struct Case {
        const char* Name;
        std::function<Physics::Collider&()> Build;
        Vector3 A;
        Vector3 B;
        float Radius;
    };
    const Case cases[] = {
        // The offset is scaled per axis, then turned (+x turns to -z under 90 degrees of yaw);
        // the radius takes the largest scale.
        {"sphere",
         [&]() -> Physics::Collider& {
             auto& s = Sphere("s", 0.5f, {{10, 0, 0}, Quaternion::Euler(0, 90, 0)});
             // The offset 1 becomes 2 after scaling and turns to z = -2, which gives (10, 0, -2).
             // The radius is 0.5 times the largest scale 3, so 1.5.
             s._center = {1, 0, 0};
             s.GetTransform().SetLocalScale({2, 1, 3});
             return s;
         },
         {10, 0, -2},
         {10, 0, -2},
         1.5f},
        {"sphere under a scaled parent",
         [&]() -> Physics::Collider& {
             GameObject& parent = T.Create("parent");
             parent.GetTransform().SetPosition({5, 0, 0});
             // The parent's scale acts on the child's offset as well as its radius: x = 5 + 2 * 1
             // = 7, and the radius goes from 0.5 to 1.
             parent.GetTransform().SetLocalScale({2, 2, 2});
             GameObject& child = T.Create("child", &parent);
             child.GetTransform().SetLocalPosition({1, 0, 0});
             return child.AddComponent<Physics::SphereCollider>();
         },
         {7, 0, 0},
         {7, 0, 0},
         1.0f},
        // Radius by the larger of x and z, height (caps included) by y.
        {"capsule",
         [&]() -> Physics::Collider& {
             auto& c = Make<Physics::CapsuleCollider>("c", {{0, 5, 0}}, [](auto&) {});
             // The height becomes 2 * 3 = 6 and the radius 0.5 * 2 = 1. The segment therefore
             // reaches 3 - 1 = 2 to each side of y = 5.
             c.GetTransform().SetLocalScale({2, 3, -1});
             return c;
         },
         {0, 3, 0},
         {0, 7, 0},
         1.0f},
        {"capsule shorter than its diameter",
         [&]() -> Physics::Collider& {
             // The height 0.5 is less than the two caps need, so the segment shrinks to a point
             // and the radius stays. Without that limit the ends would swap sides.
             return Make<Physics::CapsuleCollider>("c", {}, [](auto& c) { c._height = 0.5f; });
         },
         {0, 0, 0},
         {0, 0, 0},
         0.5f},
        // The controller's capsule stays upright whatever the object's rotation.
        {"controller",
         [&]() -> Physics::Collider& {
             // The turn about x would swing the centre offset from y to z if it were applied, so
             // the expected ends show that the offset ignores rotation too.
             auto& c = Make<Physics::CharacterController>("cc", {{0, 0, 0}, Quaternion::Euler(90, 0, 0)}, [](auto& c) {
                 c._center = {0, 1, 0};
             });
             return c;
         },
         {0, 0.5f, 0},
         {0, 1.5f, 0},
         0.5f},
    };
    for (const Case& c : cases) {
        const Physics::WorldShape shape = c.Build().ComputeWorldShape();
        ASSERT_EQ(shape.Type, Physics::WorldShape::Kind::Capsule) << c.Name;
        ExpectNear(shape.A, c.A, c.Name);
        ExpectNear(shape.B, c.B, c.Name);
        EXPECT_NEAR(shape.Radius, c.Radius, 1e-5f) << c.Name;
    }
}

TEST_F(PhysicsColliderShape, TurnedCapsuleLiesAlongItsTurnedAxis) {
    auto& c = Make<Physics::CapsuleCollider>("c", {{1, 2, 3}, Quaternion::Euler(0, 0, 90)}, [](auto&) {});
    const Physics::WorldShape shape = c.ComputeWorldShape();
    EXPECT_NEAR(shape.A.y, 2.0f, 1e-5f);
    EXPECT_NEAR(shape.B.y, 2.0f, 1e-5f);
    // Height 2 less two caps of 0.5 leaves a segment of length 1. Which end is A is left open, so
    // only the distance and the middle are checked.
    EXPECT_NEAR(Vector3::Distance(shape.A, shape.B), 1.0f, 1e-5f);
    ExpectNear((shape.A + shape.B) * 0.5f, {1, 2, 3}, "middle");
}

TEST_F(PhysicsColliderShape, BoxIsScaledPerAxisAndTurned) {
    auto& box = Box("b", {1, 2, 3}, {{0, 1, 0}, Quaternion::Euler(0, 90, 0)});
    // A mirrored axis must still give a positive half extent: 1.5 * 1 on z, not -1.5.
    box.GetTransform().SetLocalScale({2, 1, -1});
    const Physics::WorldShape shape = box.ComputeWorldShape();
    ASSERT_EQ(shape.Type, Physics::WorldShape::Kind::Box);
    ExpectNear(shape.HalfExtents, {1, 1, 1.5f}, "half extents");
    ExpectNear(shape.Axes[0], {0, 0, -1}, "x axis");
    const Physics::Bounds bounds = shape.GetBounds();
    // The quarter turn swaps the x and z extents in world space, so the bounds reach 1.5 along x
    // and 1 along z.
    ExpectNear(bounds.Min, {-1.5f, 0, -1}, "min");
    ExpectNear(bounds.Max, {1.5f, 2, 1}, "max");
}

} // namespace
} // namespace PhysicsTest
