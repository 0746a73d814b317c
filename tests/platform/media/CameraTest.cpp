/*
 * Checks how a camera is placed by its virtual rig: each frame the rig moves to its followed
 * object plus an offset and turns to its look-at object, and the camera takes over that pose and
 * the field of view. Noise shifts the camera only, so the rig stays put. A disabled rig no longer
 * moves the camera, and instantiating a template must point the copy's camera at the copy's rig.
 */
#include "platform/media/Camera.h"

#include "platform/media/CameraNoise.h"
#include "platform/media/VirtualCamera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Core;
using namespace Media;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MediaCamera : public TestSupport::WorldTest {
protected:
    GameObject& player = T.Create("player");
    VirtualCamera& rig = T.CreateWith<VirtualCamera>("rig");
    Camera& camera = T.CreateWith<Camera>("camera");

    void SetUp() override {
        camera._rig = &rig;
        rig._followOffset = {0, 10, -6};
        rig._fieldOfView = 45;
    }
};

TEST_F(MediaCamera, TheCameraTakesTheRigsPoseOverItsTargetsEveryFrame) {
    rig.Follow = &player;
    rig.LookAt = &player;
    player.GetTransform().SetPosition({5, 0, 5});
    T.StepFrame();
    // The player at (5, 0, 5) plus the offset (0, 10, -6); the view direction below is the player
    // minus this point, (0, -10, 6).
    ExpectNear(camera.GetTransform().Position(), {5, 10, -1});
    ExpectNear(camera.GetTransform().Forward(), Vector3{0, -10, 6}.Normalized());
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 45);
    ExpectNear(rig.GetTransform().Position(), {5, 10, -1});

    player.GetTransform().SetPosition({-3, 0, 0});
    T.StepFrame();
    ExpectNear(camera.GetTransform().Position(), {-3, 10, -6});
}

TEST_F(MediaCamera, WithoutTargetsTheRigKeepsItsOwnPlaceAndTurn) {
    rig.GetTransform().SetPosition({1, 2, 3});
    rig.GetTransform().SetEulerAngles({30, 0, 0});
    T.StepFrame();
    ExpectNear(camera.GetTransform().Position(), {1, 2, 3});
    EXPECT_LT(Quaternion::Angle(camera.GetTransform().Rotation(), Quaternion::Euler(30, 0, 0)), 0.01f);
}

TEST_F(MediaCamera, ASwitchedOffRigLeavesTheCameraWhereItIs) {
    rig.Follow = &player;
    T.StepFrame();
    rig.SetEnabled(false);
    // Far enough away that a camera still following would be seen to move.
    player.GetTransform().SetPosition({50, 0, 0});
    T.StepFrame();
    ExpectNear(camera.GetTransform().Position(), {0, 10, -6});
}

TEST_F(MediaCamera, NoiseShakesWithinItsAmplitudeAndStopsWhenTheGainsReturnToZero) {
    rig.Follow = &player;
    auto& noise = rig.GetGameObject().AddComponent<CameraNoise>();
    noise.AmplitudeGain = 0.1f;
    noise.FrequencyGain = 10;
    const Vector3 rest{0, 10, -6};
    float largest = 0;
    for (int i = 0; i < 50; ++i) {
        T.StepFrame();
        float away = Vector3::Distance(camera.GetTransform().Position(), rest);
        // 1.4143 is just above the square root of 2, so the bound allows a full 0.1 along two
        // perpendicular axes at once.
        EXPECT_LE(away, 0.1f * 1.4143f) << "frame " << i;
        largest = std::max(largest, away);
    }
    EXPECT_GT(largest, 0.02f) << "it did shake";
    ExpectNear(rig.GetTransform().Position(), rest); // the rig itself never shakes

    noise.AmplitudeGain = 0;
    noise.FrequencyGain = 0;
    T.StepFrame();
    // A tighter tolerance than elsewhere: with both gains at zero, not even a trace of the shake
    // may remain.
    ExpectNear(camera.GetTransform().Position(), rest, 1e-6f);
}

TEST(MediaCameraTemplate, ACopiedCameraFollowsTheCopiedRig) {
    TestSupport::TestWorld T;
    GameObject& tmpl = T.World.CreateTemplate("camera rig");
    auto& rig = T.World.CreateGameObject("rig", &tmpl).AddComponent<VirtualCamera>();
    rig._followOffset = {0, 7, 0};
    // The reference points inside the template, so copying has to redirect it to the matching
    // child of the copy.
    tmpl.AddComponent<Camera>()._rig = &rig;

    GameObject& copy = T.World.Instantiate(tmpl);
    auto* camera = copy.GetComponent<Camera>();
    auto* copiedRig = copy.GetChild(0).GetComponent<VirtualCamera>();
    EXPECT_EQ(camera->_rig.Get(), copiedRig);
    EXPECT_EQ(copiedRig->_followOffset, (Vector3{0, 7, 0}));
}

} // namespace
