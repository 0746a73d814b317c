/*
 * Checks how Menu::StopFXOnLoad treats a looping effect when scenes change: it stops on a load
 * and, with _enableOnLoad set, plays again 0.5 s later. SetUp leaves the effect playing in "Menu",
 * and each test then loads further scenes and counts frames of 0.02 s.
 */
#include "menu/StopFXOnLoad.h"

#include "platform/media/ParticleEffect.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// A looping effect on an object kept across loads.
class StopFXOnLoadTest : public TestSupport::WorldTest {
protected:
    Media::ParticleEffect* fx = nullptr;
    Menu::StopFXOnLoad* stopper = nullptr;

    void SetUp() override {
        T.Scenes.Register("Menu", [](Core::World&) {});
        T.Scenes.Register("Battle", [](Core::World&) {});
        Load("Menu");
        Core::GameObject& object = T.Create("Sparkles");
        // Without this the load would destroy the effect together with the old scene.
        T.World.DontDestroyOnLoad(object);
        fx = &object.AddComponent<Media::ParticleEffect>();
        fx->_looping = true;
        stopper = &object.AddComponent<Menu::StopFXOnLoad>();
        stopper->_fx = fx;
        fx->Play();
    }
    void Load(const std::string& scene) {
        T.Scenes.LoadScene(scene);
        T.StepFrame();
    }
};

TEST_F(StopFXOnLoadTest, TheEffectStopsWithTheOldSceneAndPlaysHalfASecondAfterTheNewOne) {
    stopper->_enableOnLoad = true;
    Load("Battle");
    EXPECT_FALSE(fx->IsPlaying());
    T.StepFrames(24); // 0.48 s after the load
    EXPECT_FALSE(fx->IsPlaying());
    // The 25th frame completes the delay: 25 x 0.02 s = 0.5 s.
    T.StepFrame();
    EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(StopFXOnLoadTest, WithoutEnableOnLoadTheEffectStaysStopped) {
    Load("Battle");
    EXPECT_FALSE(fx->IsPlaying());
    T.StepSeconds(1.0);
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(StopFXOnLoadTest, ASceneLeftBeforeTheDelayCancelsItsPlay) {
    stopper->_enableOnLoad = true;
    Load("Battle");
    T.StepFrames(10);
    Load("Menu");     // 0.22 s after the first load
    T.StepFrames(20); // the first load's play would be due here
    EXPECT_FALSE(fx->IsPlaying());
    // Now 20 + 5 frames, or 0.5 s, have passed since the second load, so its own play is due.
    T.StepFrames(5);
    EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(StopFXOnLoadTest, ADestroyedStopperHearsNoMoreLoads) {
    // Destroys just the component; the effect on the same object goes on.
    T.World.Destroy(*stopper);
    Load("Battle");
    EXPECT_TRUE(fx->IsPlaying());
}

} // namespace
