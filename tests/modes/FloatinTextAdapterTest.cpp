/*
 * Checks how the static Spawn finds a world's adapter and passes a text on to that adapter's
 * spawner. The adapter supplies the motion, while lifetime, speed and colour come from the
 * spawner. With no adapter registered, Spawn does nothing.
 */
#include "modes/FloatinTextAdapter.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Menu;
using Core::Vector3;

namespace {

// The adapter registers itself when it is added, so the order of MakeHud calls decides which HUD
// serves the world.
UI::FloatingTextSpawner& MakeHud(TestSupport::TestWorld& t, const std::string& name) {
    Core::GameObject& hud = t.Create(name);
    auto& spawner = hud.AddComponent<UI::FloatingTextSpawner>();
    hud.AddComponent<FloatinTextAdapter>().spawner = &spawner;
    return spawner;
}

TEST(FloatinTextAdapter, WithoutAnAdapterNothingIsShown) {
    TestSupport::TestWorld t;
    FloatinTextAdapter::Spawn(t.World, "-12", {0, 2, 0}); // no HUD in this scene: no crash, nothing
    EXPECT_EQ(FloatinTextAdapter::Instance(t.World), nullptr);
}

TEST(FloatinTextAdapter, ShowsTheTextDriftingUpAndForwardWithTheSpawnersLook) {
    TestSupport::TestWorld t;
    auto& spawner = MakeHud(t, "hud");
    spawner._lifetime = 0.8f;
    spawner._speed = 2.0f;
    spawner._color = Media::Color{1, 0, 0, 1};

    FloatinTextAdapter::Spawn(t.World, "-12", {1, 2, 3});

    ASSERT_EQ(spawner.LiveTexts().size(), 1u);
    const UI::FloatingText& text = spawner.LiveTexts()[0];
    EXPECT_EQ(text.Text, "-12");
    EXPECT_EQ(text.Origin, (Vector3{1, 2, 3}));
    // The speed is split evenly between up and forward: 2 / 1.414 = 1.414 on each axis, which
    // gives a velocity of length 2 again.
    const float along = 2.0f / std::sqrt(2.0f);
    EXPECT_NEAR(text.Velocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(text.Velocity.y, along, 1e-5f);
    EXPECT_NEAR(text.Velocity.z, along, 1e-5f);
    EXPECT_FLOAT_EQ(text.Intensity, 1.0f);
    EXPECT_FLOAT_EQ(text.Lifetime, 0.8f);
    EXPECT_EQ(text.Color, spawner._color);
}

TEST(FloatinTextAdapter, TheAdapterCreatedLastServesUntilItIsDestroyed) {
    TestSupport::TestWorld t;
    auto& first = MakeHud(t, "first hud");
    auto& second = MakeHud(t, "second hud");
    FloatinTextAdapter::Spawn(t.World, "+5", {});
    EXPECT_EQ(first.LiveTexts().size(), 0u);
    EXPECT_EQ(second.LiveTexts().size(), 1u);

    // Destroying the serving adapter does not hand the role back to the earlier one, so this text
    // is dropped although the first HUD still exists.
    t.World.Destroy(second.GetGameObject());
    FloatinTextAdapter::Spawn(t.World, "+5", {});
    EXPECT_EQ(FloatinTextAdapter::Instance(t.World), nullptr);
    EXPECT_EQ(first.LiveTexts().size(), 0u);
}

} // namespace
