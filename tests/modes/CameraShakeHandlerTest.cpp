/*
 * Drives a camera shake handler frame by frame and checks the noise gains it sets and later
 * restores. The fixture puts the camera noise, a virtual camera and the handler on one object,
 * then steps a frame so that the handler's Start can record the default gains. Each test changes
 * the gains through Shake or Noise and compares them with those defaults after simulated time has
 * passed.
 */
#include "modes/CameraShakeHandler.h"

#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Menu;

namespace {

class CameraShakeHandlerTest : public TestSupport::WorldTest {
protected:
    Core::GameObject& camera = T.Create("follow camera");
    Media::CameraNoise& noise = camera.AddComponent<Media::CameraNoise>();
    CameraShakeHandler* shaker = nullptr;

    void SetUp() override {
        camera.AddComponent<Media::VirtualCamera>();
        // These gains must be set before the StepFrame below, since whatever Start finds becomes
        // the default that ends every shake.
        noise.AmplitudeGain = 0.02f;
        noise.FrequencyGain = 0.5f;
        shaker = &camera.AddComponent<CameraShakeHandler>();
        shaker->vcam = camera.GetComponent<Media::VirtualCamera>();
        T.StepFrame(); // Start finds the noise and remembers its gains
    }

    void ExpectGains(float amplitude, float frequency) {
        EXPECT_FLOAT_EQ(noise.AmplitudeGain, amplitude);
        EXPECT_FLOAT_EQ(noise.FrequencyGain, frequency);
    }
};

TEST_F(CameraShakeHandlerTest, AShakeHoldsItsGainsForItsDurationThenRestoresTheDefaults) {
    shaker->Shake(0.5f, 0.1f, 10.0f);
    ExpectGains(0.1f, 10.0f);
    T.StepFrames(24); // 0.48 s
    ExpectGains(0.1f, 10.0f);
    // A frame lasts 0.02 s, so this 25th one reaches 0.5 s and ends the shake.
    T.StepFrame();
    ExpectGains(0.02f, 0.5f);
    EXPECT_FALSE(shaker->IsShaking());
}

TEST_F(CameraShakeHandlerTest, ASecondShakeReplacesTheFirstAndTheDefaultsReturnAfterIt) {
    shaker->Shake(0.5f, 0.1f, 10.0f);
    T.StepFrames(10); // 0.2 s
    shaker->Shake(0.5f, 0.3f, 20.0f);
    ExpectGains(0.3f, 20.0f);
    T.StepFrames(15); // the first shake would have ended here
    ExpectGains(0.3f, 20.0f);
    T.StepFrames(10); // 0.5 s after the second began
    ExpectGains(0.02f, 0.5f);
}

TEST_F(CameraShakeHandlerTest, TheGainsFoundAtStartAreRestoredEvenAfterADirectNoise) {
    shaker->Noise(1.0f, 2.0f);
    ExpectGains(1.0f, 2.0f);
    // The shake begins while the gains are 1 and 2, yet it must end on 0.02 and 0.5. Restoring the
    // values found when the shake began would fail here.
    shaker->Shake(0.1f, 0.1f, 10.0f);
    T.StepSeconds(0.2);
    ExpectGains(0.02f, 0.5f);
}

TEST_F(CameraShakeHandlerTest, APauseHoldsTheShake) {
    shaker->Shake(0.5f, 0.1f, 10.0f);
    T.World.GetTime().SetTimeScale(0);
    // Two seconds is four times the shake's length, so the gains hold only if the handler counts
    // scaled time.
    T.StepSeconds(2);
    ExpectGains(0.1f, 10.0f);
    T.World.GetTime().SetTimeScale(1);
    T.StepSeconds(0.5);
    ExpectGains(0.02f, 0.5f);
}

TEST(CameraShakeHandler, WithoutCameraNoiseItSaysSoAndShakingDoesNothing) {
    TestSupport::TestWorld t;
    Core::LogCapture log;
    auto& shaker = t.CreateWith<CameraShakeHandler>("camera without noise");
    t.StepFrame();
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "found no camera noise"));
    shaker.Shake(0.5f, 0.1f, 10.0f);
    t.StepSeconds(1);
    EXPECT_FALSE(shaker.IsShaking());
}

} // namespace
