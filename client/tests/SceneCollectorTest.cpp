/*
 * Builds small worlds and checks the frame that SceneCollector draws up from them: instances
 * listed by primitive, kept apart as opaque, transparent and ground, along with the camera, the
 * zone and counts. A test sets up objects, steps the World where time matters, calls Collect, and
 * reads Frame through Count and FirstAt. Animation and particles play out over several collects,
 * and a Collect uses up animator triggers, so the order of Step and Collect is part of what is
 * tested. The last test covers the field of view fitting alone.
 */
#include "client/SceneCollector.h"

#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <cmath>
#include <gtest/gtest.h>

using Client::Primitive;
using Client::SceneFrame;
using Core::GameObject;
using Core::Vector3;

namespace {

// GoogleTest makes a new fixture for every test, so no objects or animation carry over. Within a
// test the same collector and Frame serve every Collect.
class SceneCollectorTest : public ::testing::Test {
protected:
    Core::World World;
    // Declared after World because it is built on it. Members are destroyed in reverse order, so
    // it also goes first.
    Physics::PhysicsWorld Physics{World};
    Client::SceneCollector Collector;
    SceneFrame Frame;

    void Collect(std::optional<Client::ZoneView> zone = std::nullopt) {
        // Hands over the root objects of the active scene only, with a fixed 16:9 view.
        Collector.Collect(World, World.RootObjects(World.ActiveSceneId()), 16.0f / 9.0f, zone, Frame);
    }
    size_t Count(Primitive p, bool transparent = false) const {
        // The lists are indexed by the primitive's enum value. Ground is a third set that is not
        // counted here, so tests read it directly.
        return (transparent ? Frame.Transparent : Frame.Opaque)[static_cast<size_t>(p)].size();
    }
    GameObject& Body(const std::string& name, const std::string& shape, Vector3 at = {}) {
        GameObject& o = World.CreateGameObject(name);
        o.GetTransform().SetPosition(at);
        auto& renderer = o.AddComponent<Media::Renderer>();
        renderer._look.Shape = shape;
        // Eyes are drawn as dots, so they are off by default to keep the counts down to the body.
        renderer._look.Eyes = 0;
        return o;
    }
    // Has a collider and no renderer, so whatever is drawn for it comes from the collider.
    GameObject& Block(int layer, Vector3 at, Vector3 size, bool trigger = false) {
        GameObject& o = World.CreateGameObject("block");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        auto& box = o.AddComponent<Physics::BoxCollider>();
        box._size = size;
        box._isTrigger = trigger;
        return o;
    }
    // Where the centre of the first copy of a primitive is.
    Vector3 FirstAt(Primitive p, bool transparent = false) const {
        // Mapping the origin through the model matrix gives the instance's position. The list must
        // not be empty, since front() on an empty one is undefined.
        return Client::TransformPoint(
            (transparent ? Frame.Transparent : Frame.Opaque)[static_cast<size_t>(p)].front().Model, {});
    }
};

TEST_F(SceneCollectorTest, BodiesAreDrawnFromTheirLookStandingOnTheirObject) {
    GameObject& monster = Body("monster", "cone", {2, 0, 3});
    auto& renderer = *monster.GetComponent<Media::Renderer>();
    // Twice as tall, so the centre is expected at y = 2 / 2 = 1 above the object's own position.
    renderer._look.Scale = {1, 2, 1};
    renderer._look.Horns = 3;
    renderer._look.Eyes = 2;
    Body("odd", "teapot");
    Collect();
    EXPECT_EQ(Count(Primitive::Cone), 1u + 3u); // the body and its horns
    EXPECT_EQ(Count(Primitive::Capsule), 1u);   // an unknown shape
    EXPECT_EQ(Count(Primitive::Dot), 2u * 2u);  // each eye and its pupil
    // The body stands on its object: its centre is half its height up.
    EXPECT_EQ(Client::TransformPoint(Frame.Opaque[static_cast<size_t>(Primitive::Cone)].front().Model, {}),
              (Vector3{2, 1, 3}));
    // Counts renderers and not instances: the two bodies here produce nine.
    EXPECT_EQ(Frame.RendererCount, 2);
}

TEST_F(SceneCollectorTest, TintGhostAndSwitchedOffRenderers) {
    GameObject& ghost = Body("ghost", "sphere");
    auto& renderer = *ghost.GetComponent<Media::Renderer>();
    renderer._look.BodyColor = {1, 0.5f, 0.5f};
    // Tint multiplies the body colour channel by channel: 1 * 0.5 for red and 0.5 * 1 for green,
    // both 0.5.
    renderer._material.Tint = {0.5f, 1, 1};
    // Moves the body from the opaque lists to the transparent ones, with alpha under one half.
    renderer._material.Ghost = true;
    // Two ways of being off, a disabled component and an inactive object. Both are boxes, so one
    // count of zero covers them.
    Body("off", "box").GetComponent<Media::Renderer>()->SetEnabled(false);
    Body("hidden", "box").SetActive(false);
    Collect();
    EXPECT_EQ(Count(Primitive::Sphere), 0u);
    ASSERT_EQ(Count(Primitive::Sphere, true), 1u);
    const Media::Color& c = Frame.Transparent[static_cast<size_t>(Primitive::Sphere)].front().Color;
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_LT(c.a, 0.5f);
    EXPECT_EQ(Count(Primitive::Box), 0u);
}

TEST_F(SceneCollectorTest, OnlySolidCollidersOfTheLevelLayersAreLevelGeometry) {
    Block(8, {0, -0.5f, 0}, {40, 1, 40});  // ground
    Block(9, {5, 1, 5}, {2, 2, 2});        // an obstacle
    Block(9, {-5, 1, 5}, {2, 2, 2}, true); // a trigger volume
    Block(13, {0, 1, -5}, {1, 1, 1});      // a character's layer
    // Has a collider on a level layer as well as a renderer. It must be drawn once, not once for
    // each.
    GameObject& drawn = Block(9, {0, 1, 9}, {1, 1, 1});
    auto& look = drawn.AddComponent<Media::Renderer>()._look; // its look is what shows
    look.Shape = "box";
    look.Eyes = 0;
    GameObject& pillar = World.CreateGameObject("pillar");
    pillar.SetLayer(9);
    pillar.GetTransform().SetPosition({0, 0, 20});
    auto& capsule = pillar.AddComponent<Physics::CapsuleCollider>();
    capsule._radius = 0.5f;
    capsule._height = 3;
    Collect();
    EXPECT_TRUE(Frame.HasLevelGeometry);
    // The trigger and the block on layer 13 add nothing, and the ground is listed apart, which
    // leaves two.
    EXPECT_EQ(Count(Primitive::Box), 1u + 1u);                               // the obstacle and the drawn box's look
    ASSERT_EQ(Frame.Ground[static_cast<size_t>(Primitive::Box)].size(), 1u); // a floor: it casts no shadow
    const Client::DrawInstance& ground = Frame.Ground[static_cast<size_t>(Primitive::Box)].front();
    // The unit box's corner is scaled by 40, 1 and 40 and then lowered by 0.5, giving (20, 0, 20):
    // the ground's top lies at height 0.
    EXPECT_EQ(Client::TransformPoint(ground.Model, {0.5f, 0.5f, 0.5f}), (Vector3{20, 0, 20}));
    EXPECT_EQ(Count(Primitive::Cylinder), 1u);
    EXPECT_EQ(Count(Primitive::Sphere), 2u); // the capsule's ends
}

TEST_F(SceneCollectorTest, TheAnimatorMovesTheBodyAndItsTriggersAreConsumed) {
    GameObject& monster = Body("monster", "box");
    auto& animator = monster.AddComponent<Media::Animator>();
    // One step and one collect before any trigger record the resting pose that the later positions
    // are compared with.
    World.Step(0.02f);
    Collect();
    const Vector3 rest = FirstAt(Primitive::Box);
    animator.SetTrigger("Attack");
    World.Step(0.02f);
    Collect(); // the lunge starts when the window first sees the trigger
    // Collect has used the trigger up, so later collects do not start the lunge again.
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));
    World.Step(0.12f);
    Collect();
    EXPECT_GT(FirstAt(Primitive::Box).z, rest.z + 0.1f); // lunging forward
    World.Step(0.5f);
    Collect();
    EXPECT_NEAR(FirstAt(Primitive::Box).z, rest.z, 1e-4f); // back in place
    animator.SetTrigger("Die");
    // 60 steps of 0.02 make 1.2 seconds, collected at every step as a running window would.
    for (int i = 0; i < 60; ++i) {
        World.Step(0.02f);
        Collect();
    }
    EXPECT_LT(FirstAt(Primitive::Box).y, rest.y); // fallen, and it stays down
}

TEST_F(SceneCollectorTest, ParticleEffectsShowWhilePlayingAndForEveryEmit) {
    GameObject& hit = World.CreateGameObject("HitFx");
    auto& effect = hit.AddComponent<Media::ParticleEffect>();
    effect._duration = 0.5f;
    Collect();
    // Dots may be opaque or transparent, so both lists are added wherever the total matters.
    EXPECT_EQ(Count(Primitive::Dot, true) + Count(Primitive::Dot), 0u);
    effect.Play();
    World.Step(0.1f);
    Collect();
    EXPECT_GT(Count(Primitive::Dot, true), 0u);
    // With the 0.1 already stepped, the two steps of 0.3 reach 0.7 seconds, past the duration of
    // 0.5.
    World.Step(0.3f);
    World.Step(0.3f); // the play is over
    Collect();
    EXPECT_EQ(Count(Primitive::Dot, true), 0u);
    // Emitted after the play has ended: exactly five dots appear without another Play, and they
    // too must run out.
    effect.Emit(5);
    World.Step(0.1f);
    Collect();
    EXPECT_EQ(Count(Primitive::Dot, true) + Count(Primitive::Dot), 5u);
    World.Step(0.3f);
    World.Step(0.3f);
    Collect();
    EXPECT_EQ(Count(Primitive::Dot, true) + Count(Primitive::Dot), 0u);
}

TEST_F(SceneCollectorTest, TheViewComesFromTheActiveCameraAndAFloorFromNowhere) {
    Body("model", "capsule");
    GameObject& eye = World.CreateGameObject("camera");
    eye.GetTransform().SetPosition({0, 5, -10});
    // From (0, 5, -10) this direction leads straight to the origin, which is why the origin lands
    // in the middle of the screen below.
    eye.GetTransform().SetRotation(Core::Quaternion::LookRotation({0, -5, 10}));
    eye.AddComponent<Media::Camera>();
    Collect(Client::ZoneView{{1, 0, 2}, 30});
    EXPECT_TRUE(Frame.HasCamera);
    EXPECT_EQ(Frame.CameraPosition, (Vector3{0, 5, -10}));
    ASSERT_TRUE(Frame.Zone.has_value());
    EXPECT_FLOAT_EQ(Frame.Zone->Radius, 30);
    // 1600 by 900 has the same 16:9 shape that Collect passes, so the projection is not stretched.
    const Client::ScreenPoint center = Client::ProjectToScreen(Frame.ViewProjection, {0, 0, 0}, 1600, 900);
    EXPECT_NEAR(center.X, 800, 1);
    EXPECT_NEAR(center.Y, 450, 1);
    // No level geometry: a floor under the model, where the camera looks.
    ASSERT_EQ(Frame.Ground[static_cast<size_t>(Primitive::Disc)].size(), 1u);
    // The model and the point looked at share z = 0, while the camera stands at z = -10, so a
    // floor centred under the camera would fail.
    EXPECT_NEAR(Client::TransformPoint(Frame.Ground[static_cast<size_t>(Primitive::Disc)].front().Model, {}).z, 0.0f,
                1e-3f);
}

} // namespace

TEST(SceneCollectorView, NarrowWindowsSeeTheReferenceViewAcrossAndMoreUpAndDown) {
    using Client::SceneCollector;
    // 16:9 is the reference, and at that shape or wider the vertical angle is left alone.
    EXPECT_FLOAT_EQ(SceneCollector::FittedFieldOfView(45, 16.0f / 9.0f), 45);
    EXPECT_FLOAT_EQ(SceneCollector::FittedFieldOfView(45, 3456.0f / 1080.0f), 45); // wider: as is
    // At 4:3 the horizontal view is the 16:9 one: tan(h/2) = tan(v/2) * aspect stays.
    const float narrow = SceneCollector::FittedFieldOfView(45, 4.0f / 3.0f);
    const float radians = 3.14159265f / 180.0f;
    // In numbers, tan(22.5°) is 0.414, times 16/9 over 4/3 gives 0.552, so the 45 degree view
    // opens to about 57.8.
    EXPECT_NEAR(std::tan(narrow * radians / 2) * 4.0f / 3.0f, std::tan(45 * radians / 2) * 16.0f / 9.0f, 1e-4f);
    // The angle has to be widened through its tangent. Scaling 60 degrees itself by the ratio of
    // the shapes, about 178, would go far beyond 180.
    EXPECT_LT(SceneCollector::FittedFieldOfView(60, 0.01f), 180.0f); // a sliver of a window stays a view
}
