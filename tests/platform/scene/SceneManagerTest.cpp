/*
 * Drives scene loading one fixed step at a time and checks what a background load does to
 * progress, world objects, notices and the level clock. The fixture registers two scenes that
 * create a marker object each, so finding a marker by name tells which scene is present. Listeners
 * put loads and unloads into one list, which exposes their order.
 */
#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Core;
using ::testing::ElementsAre;
using ::testing::FloatEq;

namespace {

class SceneLoading : public ::testing::Test {
protected:
    Core::World world;
    // The 3 spreads a background load over three steps, 0.3, 0.6 and 0.9, with activation in a
    // fourth.
    Scenes::SceneManager scenes{world, 3};
    std::vector<std::string> notices;

    void SetUp() override {
        scenes.Register("Menu", [](World& w) { w.CreateGameObject("menu-root"); });
        scenes.Register("Battle", [](World& w) { w.CreateGameObject("battle-root"); });
        scenes.OnSceneLoaded.AddListener([this](const std::string& n) { notices.push_back("loaded " + n); });
        scenes.OnSceneUnloaded.AddListener([this](const std::string& n) { notices.push_back("unloaded " + n); });
    }
    void Step() { world.Step(0.02f); }
};

TEST_F(SceneLoading, BackgroundLoadReportsProgressThenReplacesTheScene) {
    scenes.LoadScene("Menu");
    Step();
    GameObject& kept = world.CreateGameObject("loader");
    world.DontDestroyOnLoad(kept);

    auto op = scenes.LoadSceneAsync("Battle");
    ASSERT_NE(op, nullptr);
    bool completed = false;
    op->OnCompleted.AddListener([&] { completed = true; });
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        Step();
        progress.push_back(op->Progress());
    }
    EXPECT_THAT(progress, ElementsAre(FloatEq(0.3f), FloatEq(0.6f), FloatEq(0.9f), FloatEq(1.0f)));
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(scenes.ActiveSceneName(), "Battle");
    EXPECT_EQ(world.Find("menu-root"), nullptr);
    EXPECT_NE(world.Find("battle-root"), nullptr);
    EXPECT_NE(world.Find("loader"), nullptr);
    EXPECT_THAT(notices, ElementsAre("loaded Menu", "unloaded Menu", "loaded Battle"));
    // Several 0.02 s steps have run, so a value near zero means the clock restarted in the step
    // that activated Battle.
    EXPECT_NEAR(world.GetTime().TimeSinceLevelLoad(), 0.0f, 1e-6f);
}

TEST_F(SceneLoading, ActivationCanBeHeldAtNinetyPercent) {
    auto op = scenes.LoadSceneAsync("Battle");
    op->AllowSceneActivation = false;
    // Ten steps are well past the four an unheld load needs, so 0.9 is a hold and not slow
    // progress.
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    op->AllowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneLoading, UnknownSceneOrASecondLoadIsRefusedWithAnError) {
    LogCapture capture;
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
    // No step runs between these calls, so Menu is still loading when Battle is asked for. The two
    // errors belong to Nowhere and Battle.
    EXPECT_NE(scenes.LoadSceneAsync("Menu"), nullptr);
    EXPECT_EQ(scenes.LoadSceneAsync("Battle"), nullptr);
    EXPECT_EQ(capture.Messages(LogLevel::Error).size(), 2u);
}

} // namespace
