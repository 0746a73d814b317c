/*
 * Checks which scene a pick on the map buttons loads. The fixture registers three empty scenes and
 * records the name of each loaded one, so a test picks an id, steps two frames and compares the
 * record.
 */
#include "menu/MapSwitch.h"

#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class MapSwitchTest : public TestSupport::WorldTest {
protected:
    Menu::MapSwitch* maps = nullptr;
    std::vector<std::string> loaded;

    void SetUp() override {
        for (const char* name : {"Forest", "Desert", "Ice"})
            T.Scenes.Register(name, [](Core::World&) {});
        T.Scenes.OnSceneLoaded.AddListener([this](const std::string& name) { loaded.push_back(name); });
        Core::GameObject& object = T.Create("Map buttons");
        // Picks load scenes, so the switch has to outlive them to take the next pick.
        T.World.DontDestroyOnLoad(object);
        maps = &object.AddComponent<Menu::MapSwitch>();
        maps->_scenes = {"Forest", "Desert", "Ice"};
    }
};

TEST_F(MapSwitchTest, PickSceneWrapsTheIdOntoTheList) {
    // Ids wrap in both directions: 5 leaves 2 over three scenes, and -4 leaves -1 in C++, which
    // becomes 2 after adding 3.
    const std::pair<int, const char*> cases[] = {{0, "Forest"}, {1, "Desert"}, {5, "Ice"},
                                                 {3, "Forest"}, {-1, "Ice"},   {-4, "Ice"}};
    std::vector<std::string> expected;
    for (const auto& [id, scene] : cases) {
        maps->PickScene(id);
        T.StepFrames(2); // one loading frame, then the switch
        expected.push_back(scene);
    }
    EXPECT_EQ(loaded, expected);
}

TEST_F(MapSwitchTest, AnEmptyListIsReportedAndLoadsNothing) {
    maps->_scenes.clear();
    Core::LogCapture log;
    maps->PickScene(0);
    T.StepFrames(2);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "no scenes"));
}

} // namespace
