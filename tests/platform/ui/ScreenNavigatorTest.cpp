/*
 * Walks a navigator through three screens and checks which one is active and what its history
 * holds. Opening a screen hides the current one and appends to the history; going back removes the
 * last entry and shows the one before it. The first screen always stays, so Back returns false
 * there.
 */
#include "platform/ui/ScreenNavigator.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Core;
using namespace UI;
using ::testing::ElementsAre;

namespace {

class UiScreenNavigator : public TestSupport::WorldTest {
protected:
    GameObject& main = T.Create("main");
    GameObject& settings = T.Create("settings");
    GameObject& bestiary = T.Create("bestiary");
    ScreenNavigator* navigator = nullptr;

    void SetUp() override {
        settings.SetActive(false);
        bestiary.SetActive(false);
        GameObject& lobby = T.Create("lobby");
        // The lobby is inactive while the navigator is added, so the initial screen is already set
        // when the navigator wakes. The tests rely on main being in the history from the start.
        lobby.SetActive(false);
        navigator = &lobby.AddComponent<ScreenNavigator>();
        navigator->_initialScreen = &main;
        lobby.SetActive(true);
    }
    std::vector<bool> Shown() const { return {main.ActiveSelf(), settings.ActiveSelf(), bestiary.ActiveSelf()}; }
};

TEST_F(UiScreenNavigator, OpeningAndGoingBackWalkTheHistory) {
    EXPECT_THAT(navigator->History(), ElementsAre(&main));
    navigator->Open(settings);
    navigator->Open(bestiary);
    navigator->Open(bestiary); // already current
    EXPECT_THAT(Shown(), ElementsAre(false, false, true));
    EXPECT_THAT(navigator->History(), ElementsAre(&main, &settings, &bestiary));

    EXPECT_TRUE(navigator->Back());
    EXPECT_THAT(Shown(), ElementsAre(false, true, false));
    EXPECT_TRUE(navigator->Back());
    EXPECT_FALSE(navigator->Back()) << "nothing before the first screen";
    EXPECT_THAT(Shown(), ElementsAre(true, false, false));
}

TEST_F(UiScreenNavigator, ADestroyedScreenDropsOutOfTheHistory) {
    navigator->Open(settings);
    navigator->Open(bestiary);
    // Destroys the middle entry of main, settings, bestiary, so a single Back from bestiary has to
    // land on main.
    T.World.Destroy(settings);
    EXPECT_TRUE(navigator->Back());
    EXPECT_EQ(navigator->Current(), &main);
    EXPECT_TRUE(main.ActiveSelf());
}

} // namespace
