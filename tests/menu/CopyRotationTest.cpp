/*
 * Checks that a trail object takes on the world rotation of a character's current body, frame by
 * frame. The trail starts following once Init has given it the body holder, and picks up a
 * replaced body without another Init.
 */
#include "menu/CopyRotation.h"

#include "characters/BodyControl.h"
#include "platform/core/Quaternion.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class CopyRotationTest : public TestSupport::WorldTest {
protected:
    Core::GameObject& character = T.Create("Character");
    Characters::BodyControl& control = character.AddComponent<Characters::BodyControl>();
    Core::GameObject& trail = T.Create("Speed trail");
    Menu::CopyRotation& copy = trail.AddComponent<Menu::CopyRotation>();

    // The body is a child of the character, so its world rotation combines its own turn with the
    // character's. An earlier body stays in the scene but is no longer current.
    Core::GameObject& PutOnBody(float yawDegrees) {
        Core::GameObject& body = T.Create("Body", &character);
        body.GetTransform().SetLocalRotation(Core::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
        control.CurrentBody = &body;
        return body;
    }
    float AngleTo(float yawDegrees) const {
        // The angle between the two rotations is near 0 when they agree, whichever signs their
        // quaternions have.
        return Core::Quaternion::Angle(trail.GetTransform().Rotation(),
                                       Core::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
    }
};

TEST_F(CopyRotationTest, FollowsTheCurrentBodyModelOnlyOnceInitialised) {
    PutOnBody(90.0f);
    T.StepFrames(2);
    EXPECT_NEAR(AngleTo(0.0f), 0.0f, 1e-3f);

    copy.Init(&control);
    T.StepFrame();
    EXPECT_NEAR(AngleTo(90.0f), 0.0f, 1e-3f);

    // An evolution puts on another body; the character's own turn counts too.
    PutOnBody(30.0f);
    character.GetTransform().SetRotation(Core::Quaternion::Euler(0.0f, 10.0f, 0.0f));
    T.StepFrame();
    // The character's 10 degrees and the new body's 30 add up to 40.
    EXPECT_NEAR(AngleTo(40.0f), 0.0f, 1e-3f);
}

TEST_F(CopyRotationTest, AGoneBodyHolderLeavesTheRotationAsItWas) {
    PutOnBody(90.0f);
    copy.Init(&control);
    T.StepFrame();
    // The body is a child of the character and goes with it, so the trail has nothing left to
    // copy.
    T.World.Destroy(character);
    T.StepFrame();
    EXPECT_NEAR(AngleTo(90.0f), 0.0f, 1e-3f);
}

} // namespace
