/*
 * Checks which colliders the sphere queries return, in what order, and how soon they notice a
 * change. Each fixture test places colliders through the shared builders, queries around a point
 * and compares names, pointers or counts; two tests build large random scenes and hold the results
 * against a plain scan with Geometry::Overlaps. Expected lists are ordered, so registration order
 * is tested along with the contents. Fields written straight into a collider need a StepFrame or
 * SyncTransforms before the query that must see them, while moves, layer changes and enabling need
 * neither.
 */
#include "PhysicsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <limits>

namespace PhysicsTest {
namespace {

using Physics::LayerMask;
using Physics::QueryTriggerInteraction;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class PhysicsOverlapQuery : public PhysicsFixture {};

TEST_F(PhysicsOverlapQuery, MaskAndTriggerOptionFilter) {
    // All but far10 reach into the query sphere of radius 1 at the origin, so the mask and the
    // trigger option alone decide between them. far10 starts at x = 8.5 and must stay out even
    // when its layer is asked for.
    Sphere("solid10", 0.5f, {{0, 0, 0}, {}, 10});
    Sphere("solid13", 0.5f, {{0.5f, 0, 0}, {}, 13});
    Sphere("solid0", 0.5f, {{0, 0.5f, 0}, {}, 0});
    Sphere("trigger10", 0.5f, {{0, 0, 0.5f}, {}, 10, true});
    Sphere("far10", 0.5f, {{9, 0, 0}, {}, 10});

    struct Case {
        int Mask;
        QueryTriggerInteraction Triggers;
        std::vector<std::string> Expected;
    };
    // 0x2400 is 0x2000 + 0x400, bits 13 and 10, so a raw number must select the same layers as
    // Of({10, 13}). The UseGlobal row counts on the world still letting queries hit triggers,
    // which is switched off only after the loop.
    const Case cases[] = {
        {LayerMask::Everything(), QueryTriggerInteraction::UseGlobal, {"solid10", "solid13", "solid0", "trigger10"}},
        {LayerMask::Of({10, 13}), QueryTriggerInteraction::Ignore, {"solid10", "solid13"}},
        {0x2400, QueryTriggerInteraction::Collide, {"solid10", "solid13", "trigger10"}},
        {LayerMask::Of({0}), QueryTriggerInteraction::Collide, {"solid0"}},
        {LayerMask::Nothing(), QueryTriggerInteraction::Collide, {}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(Names(Phys.OverlapSphere({0, 0, 0}, 1.0f, c.Mask, c.Triggers)), ElementsAreArray(c.Expected))
            << "mask " << c.Mask;

    Phys.SetQueriesHitTriggers(false);
    // Without an option the query follows the world's setting, now off; an explicit Collide
    // overrides it.
    EXPECT_THAT(Names(Phys.OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Of({10}))), ElementsAre("solid10"));
    EXPECT_THAT(Names(Phys.OverlapSphere({0, 0, 0}, 1.0f, LayerMask::Of({10}), QueryTriggerInteraction::Collide)),
                ElementsAre("solid10", "trigger10"));
}

TEST_F(PhysicsOverlapQuery, ResultsComeInRegistrationOrderAndReEnablingMovesToTheEnd) {
    // Spread over several hash cells, in an order unlike their positions.
    auto& a = Sphere("a", 1, {{5, 0, 5}});
    Sphere("b", 1, {{-5, 0, -5}});
    Sphere("c", 1, {{0, 0, 0}});
    Box("d", {20, 1, 1}, {{0, 0, 0}});
    EXPECT_THAT(Names(Phys.OverlapSphere({0, 0, 0}, 8)), ElementsAre("a", "b", "c", "d"));

    // Disabling takes a out of the order and enabling appends it, so it returns behind d and not
    // to its old first place.
    a.SetEnabled(false);
    EXPECT_THAT(Names(Phys.OverlapSphere({0, 0, 0}, 8)), ElementsAre("b", "c", "d"));
    a.SetEnabled(true);
    EXPECT_THAT(Names(Phys.OverlapSphere({0, 0, 0}, 8)), ElementsAre("b", "c", "d", "a"));
}

TEST_F(PhysicsOverlapQuery, NonAllocKeepsTheFirstInOrderAndReportsBadBuffers) {
    // The spheres are registered from x = 4 down to x = 0, so a query that sorted by rising x
    // would put the wrong three first.
    for (int i = 0; i < 5; ++i)
        Sphere("s" + std::to_string(i), 0.5f, {{static_cast<float>(4 - i), 0, 0}});
    const std::vector<Physics::Collider*> all = Phys.OverlapSphere({2, 0, 0}, 3);
    ASSERT_EQ(all.size(), 5u);

    // One slot more than the capacity passed below, left null to show a write past the end.
    Physics::Collider* buffer[4] = {nullptr, nullptr, nullptr, nullptr};
    ASSERT_EQ(Phys.OverlapSphereNonAlloc({2, 0, 0}, 3, buffer, 3), 3);
    EXPECT_THAT(std::vector<Physics::Collider*>(buffer, buffer + 3), ElementsAre(all[0], all[1], all[2]));
    EXPECT_EQ(buffer[3], nullptr) << "wrote past the capacity";
    EXPECT_EQ(Phys.OverlapSphereNonAlloc({2, 0, 0}, 3, buffer, 0), 0);

    // Capture starts after the zero-capacity call, so the three errors counted are those of the
    // null buffer, the negative radius and the infinite radius.
    Core::LogCapture log;
    EXPECT_EQ(Phys.OverlapSphereNonAlloc({2, 0, 0}, 3, nullptr, 2), 0);
    EXPECT_EQ(Phys.OverlapSphereNonAlloc({2, 0, 0}, -1, buffer, 4), 0);
    EXPECT_THAT(Phys.OverlapSphere({2, 0, 0}, std::numeric_limits<float>::infinity()), IsEmpty());
    EXPECT_EQ(log.Messages(Core::LogLevel::Error).size(), 3u);
}

TEST_F(PhysicsOverlapQuery, QueriesSeeObjectsWhereTheyAreNow) {
    auto& s = Sphere("s", 0.5f, {{0, 0, 0}});
    EXPECT_TRUE(Phys.CheckSphere({0, 0, 0}, 0.1f));
    s.GetTransform().SetPosition({20, 0, 0}); // moved between two queries of one frame
    EXPECT_THAT(Names(Phys.OverlapSphere({20, 0, 0}, 0.1f)), ElementsAre("s"));
    EXPECT_THAT(Phys.OverlapSphere({0, 0, 0}, 0.1f), IsEmpty());

    GameObject& holder = T.Create("holder");
    s.GetGameObject().SetParent(&holder);
    holder.GetTransform().SetPosition({0, 0, 30}); // a parent's move carries the child
    EXPECT_TRUE(Phys.CheckSphere({20, 0, 30}, 0.1f));

    s.GetTransform().SetPosition({-20, 0, 0});
    // Only the new radius reaches the query at x = -18: 2 puts the edge at -18, the old 0.5 at
    // -19.5.
    s._radius = 2;
    T.StepFrame();
    EXPECT_THAT(Names(Phys.OverlapSphere({-18, 0, 0}, 0.1f)), ElementsAre("s"));
    EXPECT_FALSE(Phys.CheckSphere({20, 0, 0}, 0.1f));
}

// The hash against a plain scan over every collider, through moves, huge colliders that
// span many cells, and colliders leaving and coming back.
TEST_F(PhysicsOverlapQuery, MatchesAPlainScanThroughMovesAndRemovals) {
    Core::Random random(11);
    auto point = [&](float range) {
        return Vector3{random.Range(-range, range), random.Range(-2.0f, 2.0f), random.Range(-range, range)};
    };
    std::vector<Physics::Collider*> colliders;
    for (int i = 0; i < 120; ++i) {
        // Layers run through 0 to 3. Every sphere is a trigger, since both depend on i % 3, and
        // the scan below does not filter triggers, so the queries must return them by default.
        const Placement at{point(30), Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0), i % 4, i % 3 == 0};
        const std::string name = "c" + std::to_string(i);
        switch (i % 3) {
        case 0:
            colliders.push_back(&Sphere(name, random.Range(0.1f, 3.0f), at));
            break;
        case 1:
            colliders.push_back(&Make<Physics::CapsuleCollider>(name, at, [&](auto& c) {
                c._radius = random.Range(0.1f, 1.0f);
                c._height = random.Range(0.5f, 6.0f);
            }));
            break;
        // The wide boxes are i = 2, 32, 62 and 92, the values under 120 that leave 2 both by 3 and
        // by 10.
        default:
            // Some far larger than a cell: kept aside by the hash.
            colliders.push_back(&Box(
                name, i % 10 == 2 ? Vector3{300, 1, 3} : Vector3{random.Range(0.2f, 5.0f), 1, random.Range(0.2f, 5.0f)},
                at));
        }
    }
    std::vector<Physics::Collider*> enabled = colliders; // in registration order

    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 15; ++k) {
            // The index is valid only because the integer Range leaves out its upper bound.
            Physics::Collider* c = colliders[static_cast<size_t>(random.Range(0, static_cast<int>(colliders.size())))];
            if (random.Range(0, 4) == 0) {
                const bool on = !c->Enabled();
                c->SetEnabled(on);
                // Erasing first serves both ways: a collider switched off leaves the list, one
                // switched on was not in it and goes to the end, as in the physics world. Disabled
                // colliders may still be moved, and must come back at their new place.
                std::erase(enabled, c);
                if (on)
                    enabled.push_back(c);
            } else {
                c->GetTransform().SetPosition(point(40));
            }
        }
        Phys.SyncTransforms();
        for (int q = 0; q < 10; ++q) {
            const Vector3 center = point(35);
            const float radius = random.Range(0.0f, 8.0f);
            const int mask = LayerMask::Of({0, 2, 3});
            std::vector<Physics::Collider*> expected;
            // The shift binds before the &. With layers 0, 2 and 3 the mask is 13: layer 2 gives
            // 13 >> 2 = 3, whose low bit is set, and layer 1 gives 6, whose low bit is not.
            for (Physics::Collider* c : enabled)
                if (mask >> c->Layer() & 1 &&
                    Physics::Geometry::Overlaps(Physics::WorldShape::Sphere(center, radius), c->ComputeWorldShape()))
                    expected.push_back(c);
            ASSERT_THAT(Phys.OverlapSphere(center, radius, mask), ElementsAreArray(expected)) << "round " << round;
            ASSERT_EQ(Phys.CheckSphere(center, radius, mask), !expected.empty());
        }
    }
    EXPECT_EQ(Phys.ColliderCount(), static_cast<int>(enabled.size()));
}

// Moves, layers and controllers are announced and seen by the very next query; designer fields
// set by code are compared at the full read of the next frame (or SyncTransforms).
TEST_F(PhysicsOverlapQuery, MovesAndLayersCountAtOnceSizesSetByCodeAtTheNextFullRead) {
    auto& s = Sphere("s", 0.5f, {{0, 0, 0}});
    // Uses up this frame's full read, so that the radius written further down comes after it.
    T.StepFrame();
    s.GetGameObject().SetLayer(5);
    EXPECT_THAT(Names(Phys.OverlapSphere({0, 0, 0}, 0.1f, LayerMask::Of({5}))), ElementsAre("s"));
    s.GetTransform().SetPosition({4, 0, 0});
    EXPECT_TRUE(Phys.CheckSphere({4, 0, 0}, 0.1f));

    // From x = 4 a radius of 3 reaches 7 and covers the query at 6; the old 0.5 stops at 4.5.
    s._radius = 3;
    EXPECT_FALSE(Phys.CheckSphere({6, 0, 0}, 0.1f)) << "within the frame of the last full read";
    T.StepFrame();
    EXPECT_TRUE(Phys.CheckSphere({6, 0, 0}, 0.1f));
    s._radius = 0.5f;
    Phys.SyncTransforms();
    EXPECT_FALSE(Phys.CheckSphere({6, 0, 0}, 0.1f));
}

// Colliders that stand still are not worked out again at a full read; one whose fields were
// changed by code (centre, radius, size, height), or whose parent moved, must still be.
TEST_F(PhysicsOverlapQuery, FullReadsSeeFieldsChangedByCodeAndMovedParents) {
    Core::Random random(5);
    auto point = [&](float range) { return Vector3{random.Range(-range, range), 0, random.Range(-range, range)}; };
    GameObject& carrier = T.Create("carrier");
    std::vector<Physics::Collider*> colliders;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "c" + std::to_string(i);
        const Placement at{point(20)};
        switch (i % 4) {
        case 0:
            colliders.push_back(&Sphere(name, 1, at));
            break;
        case 1:
            colliders.push_back(&Box(name, {1, 1, 1}, at));
            break;
        case 2:
            colliders.push_back(&Make<Physics::CapsuleCollider>(name, at, [](auto&) {}));
            break;
        default:
            colliders.push_back(&Make<Physics::CharacterController>(name, at, [](auto&) {}));
        }
        // Since 4 and 5 share no factor, the eight children of the carrier include two of each
        // collider kind.
        if (i % 5 == 0)
            colliders.back()->GetGameObject().SetParent(&carrier);
    }
    for (int round = 0; round < 30; ++round) {
        for (int k = 0; k < 6; ++k) {
            Physics::Collider* c = colliders[static_cast<size_t>(random.Range(0, static_cast<int>(colliders.size())))];
            const float size = random.Range(0.2f, 4.0f);
            // Two times in three the centre stays, so a change of size alone must also be noticed.
            c->_center = random.Range(0, 3) == 0 ? point(2) : c->_center;
            if (auto* sphere = dynamic_cast<Physics::SphereCollider*>(c))
                sphere->_radius = size;
            else if (auto* box = dynamic_cast<Physics::BoxCollider*>(c))
                box->_size = {size, 1, 2 * size};
            else if (auto* capsule = dynamic_cast<Physics::CapsuleCollider*>(c))
                capsule->_height = 2 * size;
            else if (auto* controller = dynamic_cast<Physics::CharacterController*>(c))
                controller->_radius = size / 4;
        }
        if (round % 3 == 0)
            carrier.GetTransform().SetPosition(point(10));
        T.StepFrame(); // a contact pass: every collider read again
        for (int q = 0; q < 10; ++q) {
            const Vector3 center = point(25);
            const float radius = random.Range(0.0f, 6.0f);
            // Nothing is disabled here, so creation order is the expected order; hanging an object
            // under the carrier must not change it.
            std::vector<Physics::Collider*> expected;
            for (Physics::Collider* c : colliders)
                if (Physics::Geometry::Overlaps(Physics::WorldShape::Sphere(center, radius), c->ComputeWorldShape()))
                    expected.push_back(c);
            ASSERT_THAT(Phys.OverlapSphere(center, radius), ElementsAreArray(expected)) << "round " << round;
        }
    }
}

TEST(PhysicsOverlapQueryWithoutPhysics, WorldWithoutPhysicsWorldReportsAndFindsNothing) {
    TestSupport::TestWorld t;
    Core::LogCapture log;
    // Each free function logs one error and answers as if nothing were there, hence two errors in
    // all.
    EXPECT_THAT(Physics::OverlapSphere(t.World, {0, 0, 0}, 1), IsEmpty());
    EXPECT_FALSE(Physics::CheckSphere(t.World, {0, 0, 0}, 1));
    EXPECT_EQ(log.Messages(Core::LogLevel::Error).size(), 2u);
}

} // namespace
} // namespace PhysicsTest
