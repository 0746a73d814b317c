/*
 * Checks that a LoadToMenu component, once started, requests the "Menu" scene through FancyLoad
 * and that the loading screen covers the wait.
 */
#include "menu/LoadToMenu.h"

#include "menu/FancyLoad.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class LoadToMenuTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        T.Scenes.Register("Menu", [](Core::World&) {});
    }
};

TEST_F(LoadToMenuTest, StartingItLoadsTheLobbyBehindTheLoadingScreen) {
    Core::GameObject& loaderObject = T.Create("Loader");
    loaderObject.SetActive(false);
    Core::GameObject& screen = T.Create("Loading screen", &loaderObject);
    screen.SetActive(false);
    loaderObject.AddComponent<Menu::FancyLoad>()._loadingScreen = &screen;
    loaderObject.SetActive(true);

    T.Create("Boot").AddComponent<Menu::LoadToMenu>();
    // Adding the component requests nothing yet; the request comes from Start in the first stepped
    // frame.
    EXPECT_EQ(Menu::FancyLoad::SceneToLoad(T.World), "");
    T.StepFrame(); // Start asks, the one loading frame runs
    EXPECT_EQ(Menu::FancyLoad::SceneToLoad(T.World), "Menu");
    EXPECT_TRUE(screen.ActiveSelf());
    // The second frame makes the switch, which also hides the screen.
    T.StepFrame();
    EXPECT_EQ(T.Scenes.ActiveSceneName(), "Menu");
    EXPECT_FALSE(screen.ActiveSelf());
}

} // namespace
