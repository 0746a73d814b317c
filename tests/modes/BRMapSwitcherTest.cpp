/*
 * Checks that Modes::BRMapSwitcher activates the saved map alone, falls back to map 0 with an
 * error for an unknown number, and reports itself ready only after the second frame. Walkability
 * at one fixed spot then shows that the grids match the chosen map.
 */
#include "modes/BRMapSwitcher.h"

#include "modes/BattleScene.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/ScenePathfinder.h"
#include "support/BattleArena.h"

#include <gtest/gtest.h>

using TestSupport::BattleArena;

TEST(BRMapSwitcher, SwitchesOnTheSavedMapAndRescansTheGrid) {
    struct Case {
        int saved;
        int on;
        bool reported;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 1, false}, Case{2, 2, false}, Case{7, 0, true}}) {
        SCOPED_TRACE(c.saved);
        // A new arena per case keeps the map, log and grids of one case out of the next.
        BattleArena b;
        // Must precede LoadBattle, since the choice of map is read from the saved value.
        b.A.Saved.SetCurrentBattleMap(c.saved);
        ASSERT_NO_FATAL_FAILURE(b.LoadBattle());
        Modes::BRMapSwitcher& switcher = *b.Scene.MapSwitcher;
        EXPECT_FALSE(switcher.IsSystemDoneWithRequiredPreparation());
        b.Frames(1);
        EXPECT_FALSE(switcher.IsSystemDoneWithRequiredPreparation());
        b.Frames(1);
        EXPECT_TRUE(switcher.IsSystemDoneWithRequiredPreparation());
        for (int map = 0; map < 3; ++map)
            EXPECT_EQ(b.Scene.Maps[static_cast<size_t>(map)]->ActiveSelf(), map == c.on) << map;
        EXPECT_EQ(b.A.Log.Contains(Core::LogLevel::Error, "does not exist"), c.reported);

        // The marsh's pools block walking but not flying; on the other maps that spot is open.
        Navigation::ScenePathfinder& map = *b.Scene.Pathfinder;
        const Core::Vector3 pool{-22.0f, 0.0f, -18.0f};
        const auto walkable = [&](std::string_view graph) {
            // Looks up the cell separately in each graph, as the ground and flying grids are
            // scanned on their own.
            const Navigation::GridGraph& g = *map.GetPathfinder().FindGraph(graph);
            return g.IsWalkable(g.WorldToCell(pool));
        };
        EXPECT_EQ(walkable(Modes::GroundGraphName), c.on != 2);
        EXPECT_TRUE(walkable(Modes::FlyingGraphName));
    }
}
