/*
 * Drives FancyLoad frame by frame through background loads and checks which loader survives, when
 * its loading screen shows and what progress it reports. The fixture joins a world to a scene
 * manager, and a test asks for a scene through FancyLoad's static calls, which find their state by
 * the world passed in. Nothing moves until World.Step runs, so the number of steps decides which
 * point of a load an expectation sees. The later tests cover loads with no loader left, a loader
 * destroyed in mid-load, and requests that are refused.
 */
#include "menu/FancyLoad.h"

#include "menu/LoadSceenDisplayer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using Menu::FancyLoad;

namespace {

// A world whose background loads take three frames (progress 0.3, 0.6, 0.9, then 1), with a
// "Menu" that brings its own loader, as the lobby scene does.
class FancyLoadTest : public ::testing::Test {
protected:
    Core::World World;
    // Declared after World, which its constructor takes, so it is also destroyed before it.
    Scenes::SceneManager Scenes{World, 3};

    void SetUp() override {
        // The builder runs again for each load of "Menu", so a second loader turns up during the
        // scene switch while the first is still alive.
        Scenes.Register("Menu", [this](Core::World&) { MakeLoader("Menu loader"); });
        Scenes.Register("Battle", [](Core::World& w) { w.CreateGameObject("Arena"); });
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            World.Step(0.02f);
    }
    // A loader with its (hidden) loading screen as a child.
    FancyLoad& MakeLoader(const std::string& name) {
        Core::GameObject& object = World.CreateGameObject(name);
        // The object stays inactive until _loadingScreen is set, so the loader finds its link in
        // place when it wakes. With a living loader already in the world, the new one is gone by
        // the time this method returns.
        object.SetActive(false);
        Core::GameObject& screen = World.CreateGameObject(name + " screen", &object);
        screen.SetActive(false);
        auto& loader = object.AddComponent<FancyLoad>();
        loader._loadingScreen = &screen;
        object.SetActive(true);
        return loader;
    }
    static bool ScreenShown(const FancyLoad& loader) { return loader._loadingScreen->ActiveSelf(); }
    // Steps until the pending load is in (three loading frames, then the switch).
    void FinishLoad() { Step(4); }
};

TEST_F(FancyLoadTest, ASecondLoaderRemovesItselfAndTheFirstKeepsLoadingWithItsScreen) {
    FancyLoad& first = MakeLoader("Loader");
    Core::Ref<FancyLoad> firstRef = &first;
    Core::Ref<FancyLoad> second = &MakeLoader("Loader 2");
    EXPECT_FALSE(second);
    EXPECT_EQ(FancyLoad::Instance(World), &first);

    // The lobby arrives with a loader of its own: it goes too, the first survives the load.
    ASSERT_TRUE(FancyLoad::LoadScene(World, "Menu"));
    // The screen is up as soon as LoadScene returns, before any frame has been stepped.
    EXPECT_TRUE(ScreenShown(first));
    FinishLoad();
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(FancyLoad::Instance(World), &first);
    EXPECT_EQ(World.FindObjectsOfType<FancyLoad>().size(), 1u);
    EXPECT_FALSE(ScreenShown(first));

    ASSERT_TRUE(FancyLoad::LoadScene(World, "Battle"));
    EXPECT_TRUE(ScreenShown(first));
    FinishLoad();
    EXPECT_EQ(Scenes.ActiveSceneName(), "Battle");
    EXPECT_TRUE(firstRef);
}

TEST_F(FancyLoadTest, TheLoadingScreenStaysUpWhileTheSceneLoadsAndGoesWhenItIsIn) {
    FancyLoad& loader = MakeLoader("Loader");
    FancyLoad::LoadScene(World, "Battle");
    for (int frame = 1; frame <= 3; ++frame) {
        Step();
        EXPECT_TRUE(ScreenShown(loader)) << "frame " << frame;
    }
    // The fourth step makes the switch; only then does the screen go down.
    Step();
    EXPECT_EQ(Scenes.ActiveSceneName(), "Battle");
    EXPECT_FALSE(ScreenShown(loader));
}

// The readout runs after the updates and before the scene switch, so each frame it shows the
// progress the previous frame's switch reported.
TEST_F(FancyLoadTest, ProgressReadsZeroBeforeAnyLoadThenRunsUpToOne) {
    FancyLoad& loader = MakeLoader("Loader");
    Core::GameObject& readout = World.CreateGameObject("Readout", &loader.GetGameObject());
    // Kept inactive until both links are set, for the same reason as the loader above.
    readout.SetActive(false);
    auto& text = readout.AddComponent<UI::Text>();
    auto& slider = readout.AddComponent<UI::Slider>();
    auto& displayer = readout.AddComponent<Menu::LoadSceenDisplayer>();
    displayer._procentText = &text;
    displayer._loadSlider = &slider;
    readout.SetActive(true);

    EXPECT_EQ(FancyLoad::LoadProcent(World), 0.0f);
    Step();
    EXPECT_EQ(text.Content(), "0%");
    EXPECT_EQ(slider.Value(), 0.0f);

    ASSERT_TRUE(FancyLoad::LoadScene(World, "Battle"));
    EXPECT_EQ(FancyLoad::SceneToLoad(World), "Battle");
    struct Frame {
        float Procent; // after the frame
        const char* Shown;
    };
    // The fixture's raw progress of 0.3, 0.6 and 0.9 reads as 1/3, 2/3 and 1, as a division by 0.9
    // gives. The final raw 1 would come to 1.11, so the value has to be capped. Shown lags one
    // frame: after the second step the value is 2/3 while the text still says 33%.
    const Frame frames[] = {{1.0f / 3.0f, "0%"}, {2.0f / 3.0f, "33%"}, {1.0f, "67%"}, {1.0f, "100%"}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.Shown);
        Step();
        EXPECT_NEAR(FancyLoad::LoadProcent(World), f.Procent, 1e-6f);
        EXPECT_EQ(text.Content(), f.Shown);
    }
    EXPECT_TRUE(FancyLoad::AsyncLoad(World)->IsDone());
    EXPECT_FLOAT_EQ(FancyLoad::LoadProcent(World), 1.0f); // never over 1 once the scene is in
    Step();
    EXPECT_EQ(text.Content(), "100%");
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
}

TEST_F(FancyLoadTest, TheProcentPatternRoundsToWholePercent) {
    // A half rounds up: 0.125 is 12.5 percent and shows as 13%, where rounding to even would give
    // 12%. 0.999 already shows as 100%.
    const std::pair<float, const char*> cases[] = {{0.0f, "0%"},    {0.5f, "50%"},    {0.125f, "13%"},
                                                   {0.334f, "33%"}, {0.999f, "100%"}, {1.0f, "100%"}};
    for (const auto& [procent, shown] : cases)
        EXPECT_EQ(Menu::LoadSceenDisplayer::FormatProcent(procent), shown) << procent;
}

TEST_F(FancyLoadTest, WithoutALiveLoaderTheSceneStillLoads) {
    FancyLoad& loader = MakeLoader("Loader");
    World.Destroy(loader.GetGameObject());
    // No step comes between the destruction and this check, so Instance must stop returning the
    // loader at once.
    EXPECT_EQ(FancyLoad::Instance(World), nullptr);

    ASSERT_TRUE(FancyLoad::LoadScene(World, "Battle"));
    FinishLoad();
    EXPECT_EQ(Scenes.ActiveSceneName(), "Battle");
    EXPECT_FLOAT_EQ(FancyLoad::LoadProcent(World), 1.0f);
}

TEST_F(FancyLoadTest, ALoaderDestroyedDuringItsLoadLeavesTheLoadToFinish) {
    FancyLoad& loader = MakeLoader("Loader");
    FancyLoad::LoadScene(World, "Battle");
    // Two of the three loading frames have passed here, so the loader goes while the load is still
    // pending. FinishLoad then steps four more frames, two beyond what the load needs.
    Step(2);
    World.Destroy(loader.GetGameObject());
    FinishLoad(); // completion must not reach the destroyed loader
    EXPECT_EQ(Scenes.ActiveSceneName(), "Battle");
    EXPECT_EQ(FancyLoad::Instance(World), nullptr);
}

TEST_F(FancyLoadTest, ARefusedLoadIsReportedAndLeavesTheRunningLoadAlone) {
    FancyLoad& loader = MakeLoader("Loader");
    Core::LogCapture log;
    // "Nowhere" was never registered, so the request fails before any load exists: no screen, no
    // operation and zero progress.
    EXPECT_FALSE(FancyLoad::LoadScene(World, "Nowhere"));
    EXPECT_FALSE(ScreenShown(loader));
    EXPECT_EQ(FancyLoad::AsyncLoad(World), nullptr);
    EXPECT_EQ(FancyLoad::LoadProcent(World), 0.0f);

    ASSERT_TRUE(FancyLoad::LoadScene(World, "Battle"));
    Step();
    EXPECT_FALSE(FancyLoad::LoadScene(World, "Menu")); // one load at a time
    // The refused request must not overwrite the name or the operation of the load that is under
    // way.
    EXPECT_EQ(FancyLoad::SceneToLoad(World), "Battle");
    EXPECT_EQ(FancyLoad::AsyncLoad(World)->SceneName(), "Battle");
    // One error for each refusal: the unknown scene and the second request during a load.
    EXPECT_EQ(log.Messages(Core::LogLevel::Error).size(), 2u);
    FinishLoad();
    EXPECT_EQ(Scenes.ActiveSceneName(), "Battle");
}

TEST_F(FancyLoadTest, AWorldWithoutScenesIsReportedNotCrashedInto) {
    Core::LogCapture log;
    // No scene manager is built on this world, unlike the fixture's own.
    Core::World bare;
    EXPECT_FALSE(FancyLoad::LoadScene(bare, "Battle"));
    EXPECT_EQ(FancyLoad::SceneToLoad(bare), "");
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "no scene manager"));
}

} // namespace
