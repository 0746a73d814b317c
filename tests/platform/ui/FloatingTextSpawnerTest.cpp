/*
 * Steps world time past a spawner with a lifetime of one second and a speed of 2, and checks where
 * its texts are, how far along they are and when they leave the live list. Position and progress
 * are read for a given moment, so the tests pass in the spawner's own Now.
 */
#include "platform/ui/FloatingTextSpawner.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Core;
using namespace UI;

namespace {

class UiFloatingText : public TestSupport::WorldTest {
protected:
    FloatingTextSpawner& spawner = T.CreateWith<FloatingTextSpawner>("spawner");
    void SetUp() override {
        spawner._lifetime = 1.0f;
        spawner._speed = 2.0f;
    }
};

TEST_F(UiFloatingText, TextsDriftAlongTheirDirectionAndExpireAfterTheLifetime) {
    spawner.Spawn("-12", {0, 2, 0}, {0, 1, 1});
    T.StepSeconds(0.5);
    spawner.Spawn("+3", {4, 2, 0}, {0, 1, 1}, 2.0f);
    ASSERT_EQ(spawner.LiveTexts().size(), 2u);
    const FloatingText& first = spawner.LiveTexts()[0];
    EXPECT_EQ(first.Text, "-12");
    Vector3 at = first.PositionAt(spawner.Now());
    // The direction (0, 1, 1) has length √2. Half a second at speed 2 covers 1 unit, about 0.707
    // on each axis, so y is about 2.707.
    EXPECT_NEAR(at.y, 2 + 0.5f * 2 / std::sqrt(2.0f), 1e-4f) << "speed along the normalised direction";
    EXPECT_NEAR(at.z, 0.5f * 2 / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(first.ProgressAt(spawner.Now()), 0.5f, 1e-4f);

    // The first text is now one second old and gone; the second is half that age and moves to
    // index 0.
    T.StepSeconds(0.5);
    ASSERT_EQ(spawner.LiveTexts().size(), 1u);
    EXPECT_EQ(spawner.LiveTexts()[0].Text, "+3");
    EXPECT_FLOAT_EQ(spawner.LiveTexts()[0].Intensity, 2.0f);
    T.StepSeconds(0.5);
    EXPECT_TRUE(spawner.LiveTexts().empty());
}

TEST_F(UiFloatingText, APauseHoldsTheTextsAndASwitchedOffSpawnerShowsNothingNew) {
    spawner.Spawn("-1", {}, {0, 1, 0});
    T.World.GetTime().SetTimeScale(0);
    // Five times the lifetime, but at time scale 0 the text does not age.
    T.StepSeconds(5);
    EXPECT_EQ(spawner.LiveTexts().size(), 1u);
    T.World.GetTime().SetTimeScale(1);

    spawner.SetEnabled(false);
    spawner.Spawn("-2", {}, {0, 1, 0});
    EXPECT_EQ(spawner.LiveTexts().size(), 1u);
}

} // namespace
