/*
 * Builds the battle scene in a test arena and checks the result: the walkable grids of the maps,
 * the objects the builder wires together, the zone ring, the bots' controllers and senses, and the
 * numbers shown for hits and heals. The TEST cases make their own BattleArena, while the TEST_F
 * cases use the fixture's arena B. Frames are stepped between a change and its check wherever
 * components or physics have to react first. The arena's load and start helpers run under
 * ASSERT_NO_FATAL_FAILURE, so a failed setup ends the test before it reads objects that were not
 * built.
 */
#include "modes/BattleScene.h"

#include "ai/AiInput.h"
#include "ai/graph/AiState.h"
#include "characters/Character.h"
#include "modes/BRMapSwitcher.h"
#include "modes/BattleRoyale.h"
#include "modes/BattleRoyaleVisualer.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/ScenePathfinder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/FloatingTextSpawner.h"
#include "support/BattleArena.h"

#include <gtest/gtest.h>

using Core::Vector3;
using TestSupport::BattleArena;
using TestSupport::BattleArenaTest;

namespace {

// Counts the walkable cells whose centre lies strictly inside the square from -half to half on x
// and z. Cells beyond the map's edge therefore never add to the count, even when the grid is
// larger than the ground.
int WalkableWithin(const Navigation::GridGraph& graph, float half) {
    int count = 0;
    for (int x = 0; x < graph.Width(); ++x)
        for (int z = 0; z < graph.Depth(); ++z) {
            const Vector3 c = graph.CellCentre({x, z});
            count += std::abs(c.x) < half && std::abs(c.z) < half && graph.IsWalkable({x, z}) ? 1 : 0;
        }
    return count;
}

} // namespace

TEST(BattleScene, EveryMapIsWalledInOpenAndConnectedOnBothGraphs) {
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE(id);
        BattleArena b;
        // The map index is saved before the load, so that the scene built is the one Maps[id]
        // describes and the checks below measure against the right data.
        b.A.Saved.SetCurrentBattleMap(id);
        ASSERT_NO_FATAL_FAILURE(b.LoadBattle());
        b.Frames(2);
        ASSERT_TRUE(b.Scene.MapSwitcher->IsSystemDoneWithRequiredPreparation());
        const Modes::BattleMapData& data = b.Data->Maps[static_cast<size_t>(id)];
        const float half = data.GroundSize * 0.5f;
        Navigation::Pathfinder& paths = b.Scene.Pathfinder->GetPathfinder();
        ASSERT_EQ(paths.Graphs().size(), 2u);
        const Navigation::GridGraph& ground = *paths.GroundGraph();
        const Navigation::GridGraph* flying = paths.FindGraph(Modes::FlyingGraphName);
        ASSERT_NE(flying, nullptr);
        EXPECT_EQ(ground.Name(), Modes::GroundGraphName);

        // Both grids must span the whole ground along x and still be blocked just outside it. With
        // a ground of 60, half is 30, and the probes stand at x = 31 and z = -31.
        for (const Navigation::GridGraph* graph : {&ground, flying}) {
            EXPECT_LE(graph->Origin().x, -half);
            EXPECT_GE(graph->Origin().x + graph->Width() * graph->CellSize(), half);
            for (const Vector3 beyond : {Vector3{half + 1.0f, 0, 0}, Vector3{0, 0, -half - 1.0f}})
                EXPECT_FALSE(graph->IsWalkable(graph->WorldToCell(beyond))) << "beyond the map's edge";
        }
        // Leaves out a strip one unit wide along each side. A ground of 62 gives 60 * 60 = 3600,
        // so more than 2520 cells must be open. An area is compared with a cell count here, so the
        // bound means 70 percent only for cells one unit wide.
        const int inside = static_cast<int>((data.GroundSize - 2) * (data.GroundSize - 2));
        EXPECT_GT(WalkableWithin(ground, half), inside * 7 / 10) << "most of the map is open ground";
        const bool hasWater = std::any_of(data.Obstacles.begin(), data.Obstacles.end(),
                                          [](const auto& o) { return o.Kind == Modes::BattleObstacleKind::Water; });
        // Compares two booleans: flyers have more open cells than walkers exactly when the map has
        // water. On a map without water the flying grid must not be the larger one.
        EXPECT_EQ(flying->WalkableCount() > ground.WalkableCount(), hasWater);

        // Roads need every heap to reach every other one.
        for (size_t i = 1; i < data.Heaps.size(); ++i) {
            // Searching from heap 0 alone is enough: if it reaches heaps 1 and 2, these reach each
            // other through it, as long as paths can be walked both ways.
            const Navigation::Path path = paths.FindPath(data.Heaps[0].Position, data.Heaps[i].Position);
            EXPECT_FALSE(path.Error) << "heap " << i << ": " << path.ErrorLog;
        }
    }
}

TEST(BattleScene, TheBuilderIsRegisteredUnderItsSceneName) {
    BattleArena b;
    // Registers the real builder under the name the arena already uses, so the load below must run
    // this one. BattleLoads staying at 0 shows that the arena's own builder was not called.
    Modes::RegisterBattleScene(b.A.T.Scenes, b.Content);
    b.A.T.Scenes.LoadScene("Battle");
    b.Frames(1);
    auto* mode = b.A.T.World.FindObjectOfType<Modes::BattleRoyale>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->_prepareGameSystems.size(), 2u);
    EXPECT_EQ(mode->_maxBotsOnSceneCount, 5);
    EXPECT_EQ(mode->_startingZoneRadius, 60.0f);
    EXPECT_EQ(b.BattleLoads, 0) << "the registered builder replaced the arena's";
}

// Only the copied content loses its data. The builder must then log an error and return objects
// whose Mode is empty, which callers can test for.
TEST(BattleScene, ContentWithoutDataBuildsNothing) {
    BattleArena b;
    Modes::BattleContent empty = b.Content;
    empty.Data.reset();
    const Modes::BattleSceneObjects built = Modes::BuildBattleScene(b.A.T.World, empty);
    EXPECT_FALSE(built.Mode);
    EXPECT_TRUE(b.A.Log.Contains(Core::LogLevel::Error, "no map data"));
}

TEST_F(BattleArenaTest, TheZoneRingFollowsTheZone) {
    ASSERT_NO_FATAL_FAILURE(B.LoadBattle());
    B.Frames(1);
    EXPECT_EQ(B.Scene.Visualer->Form(), (Vector3{0.0f, 0.05f, 0.0f})) << "no zone yet";
    EXPECT_EQ(B.Scene.Visualer->_radious->GetTransform().Position(), Vector3::Zero());

    // The wait is capped at 600 frames, so a match that never starts fails the checks below
    // instead of hanging the run. The extra frame after it lets the ring pick up the zone.
    for (int i = 0; i < 600 && !B.Mode().GameIsPlaying(); ++i)
        B.Frames(1);
    B.Frames(1);
    const Modes::BRState& zone = B.Mode().Info();
    // The ring's form holds its full width: 120 on x and z is twice a zone radius of 60.
    EXPECT_EQ(B.Scene.Visualer->Form(), (Vector3{120.0f, 0.05f, 120.0f}));
    EXPECT_EQ(B.Scene.Visualer->_radious->GetTransform().Position(), zone.ZoneCenter);
}

TEST_F(BattleArenaTest, BotsGetOneControllerThatRunsTheBattleGraph) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    for (AI::AiInput* bot : B.Mode().Bots()) {
        ASSERT_NE(bot->ActiveState(), nullptr);
        EXPECT_EQ(bot->ActiveState()->ToString(), "Run to center");
        EXPECT_EQ(&bot->GetGameObject(), &bot->GetCharacter()->GetGameObject().GetChild(0));
    }
    // The second start uses the same bot template. If building the scene added a controller each
    // time, the template's child would now hold two.
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    std::vector<AI::AiInput*> controllers;
    B.A.Templates.Bot()->GetChild(0).GetComponents(controllers);
    EXPECT_EQ(controllers.size(), 1u) << "a second battle scene equips nothing again";
}

// Its sensing volume meets the characters of both sides (itself included), and nothing it
// would ignore: the floor, walls, pickups and other bots' senses.
TEST_F(BattleArenaTest, ASensingVolumeTouchesCharactersOnly) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    ASSERT_FALSE(B.Mode().Bots().empty());
    AI::AiInput& bot = *B.Mode().Bots().front();
    // Two units away puts the player within the bot's sensing radius, and the frames that follow
    // let the physics register the contact.
    B.Player().GetTransform().SetPosition(bot.GetCharacter()->GetTransform().Position() + Vector3{2, 0, 0});
    B.Frames(2);
    Physics::PhysicsWorld& physics = *Physics::PhysicsWorld::Of(bot.GetWorld());
    const auto& senses = *bot.GetGameObject().GetComponent<Physics::SphereCollider>();
    bool player = false;
    // The overlap query supplies the colliders in range, and AreTouching tells which of them the
    // physics pairs with the senses. The two must agree on characters only. The player flag keeps
    // the loop from passing on an empty result.
    for (Physics::Collider* c : physics.OverlapSphere(senses.GetTransform().Position(), senses._radius)) {
        const bool character = c->GetGameObject().GetComponent<Characters::Character>() != nullptr;
        EXPECT_EQ(physics.AreTouching(senses, *c), character) << c->Name();
        player = player || &c->GetGameObject() == &B.Player().GetGameObject();
    }
    EXPECT_TRUE(player);
}

TEST(BattleScene, AHitShowsItsNumberAboveTheCharacterHit) {
    BattleArena b;
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    auto* spawner = b.A.T.World.FindObjectOfType<UI::FloatingTextSpawner>();
    ASSERT_NE(spawner, nullptr);
    Characters::Character& player = b.Player();
    player.TryDamage(7, nullptr, false);
    ASSERT_EQ(spawner->LiveTexts().size(), 1u);
    const UI::FloatingText& text = spawner->LiveTexts()[0];
    EXPECT_EQ(text.Text, "-7");
    EXPECT_GT(text.Origin.y, player.GetTransform().Position().y + 1.0f);
    player.Heal(5, true);
    // The "-7" may still be alive, so the newest text is read from the back of the list.
    EXPECT_EQ(spawner->LiveTexts().back().Text, "+5");
}
