/*
 * Exercises path finding through a small scene of box colliders: what a scan blocks, how a request
 * travels from requester to callback, and how an agent follows the result. The fixture builds and
 * scans the scene, and the tests then either query the graphs directly or start a request and step
 * a frame. A callback runs during the frame step and not inside the request, so the tests look at
 * results only after stepping. Changes to the scene have to come before the scan that should see
 * them.
 */
#include "platform/navigation/ScenePathfinder.h"

#include "platform/core/Log.h"
#include "platform/navigation/PathFollowingAgent.h"
#include "platform/navigation/PathRequester.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Core;
using namespace Navigation;

namespace {

constexpr int ObstacleLayer = 8;

// A 20 x 20 ground graph of 1-unit cells with its origin at (-10, 0, -10), a wall across
// x = 0 from z = -10 to z = 6 (leaving a gap at the top), and a trigger that must not block.
class ScenePathfinding : public ::testing::Test {
protected:
    TestSupport::TestWorld T;
    Physics::PhysicsWorld physics{T.World};
    ScenePathfinder* pathfinder = nullptr;

    // The host stays inactive while the component is added and its graphs are assigned, so the
    // pathfinder first becomes active with its settings in place. The colliders are added before
    // the scan because the scan is what marks their cells.
    void SetUp() override {
        AddBox("wall", {0, 1, -2}, {1, 2, 16}, false);
        AddBox("pickup", {5, 0.5f, 5}, {1, 1, 1}, true);
        GameObject& host = T.Create("pathfinder");
        host.SetActive(false);
        pathfinder = &host.AddComponent<ScenePathfinder>();
        GridGraphSettings ground{"Ground", {-10, 0, -10}, 20, 20, 1.0f, 0.2f, 1 << ObstacleLayer};
        // The mask of 0 matches no layer, so the wall leaves this graph fully walkable. The ground
        // graph has the same cells but tests against 1 << 8.
        GridGraphSettings flying{"Flying entities", {-10, 0, -10}, 20, 20, 1.0f, 0.0f, 0};
        pathfinder->_graphs = {ground, flying};
        host.SetActive(true);
        pathfinder->Scan();
    }

    void AddBox(const std::string& name, Vector3 position, Vector3 size, bool trigger) {
        GameObject& box = T.Create(name);
        box.SetLayer(ObstacleLayer);
        box.GetTransform().SetPosition(position);
        auto& collider = box.AddComponent<Physics::BoxCollider>();
        collider._size = size;
        collider._isTrigger = trigger;
    }

    PathRequester& MakeRequester() { return T.CreateWith<PathRequester>("bot"); }
};

TEST_F(ScenePathfinding, ScanBlocksSolidCollidersOnTheMaskOnly) {
    const GridGraph& ground = *pathfinder->GroundGraph();
    EXPECT_FALSE(ground.IsWalkable(ground.WorldToCell({0.2f, 0, 0})));
    EXPECT_TRUE(ground.IsWalkable(ground.WorldToCell({5, 0, 5}))) << "triggers never block";
    EXPECT_TRUE(ground.IsWalkable(ground.WorldToCell({0, 0, 8}))) << "the gap above the wall";
    // The point lies inside the wall, which spans x from -0.5 to 0.5. The lookup still finds a
    // node there and reports it as blocked, so callers must check Walkable as well as Found.
    GraphNode node = pathfinder->NearestNode({0.1f, 0, 0.1f});
    EXPECT_TRUE(node.Found);
    EXPECT_FALSE(node.Walkable);
}

TEST_F(ScenePathfinding, GraphsOnTheSameCellsScanAsEachAloneWould) {
    // A pond that blocks walkers but not fliers; the graphs share their layout, so each scans
    // after one blocked by fewer of its layers.
    constexpr int WaterLayer = 4;
    AddBox("pond", {-5, 0.5f, 5}, {3, 1, 3}, false);
    // AddBox puts every box on the obstacle layer, so the pond is moved to the water layer here,
    // before the scan below reads it.
    T.World.Find("pond")->SetLayer(WaterLayer);
    GameObject& host = T.Create("pathfinder with water");
    host.SetActive(false);
    auto& scene = host.AddComponent<ScenePathfinder>();
    const int obstacle = 1 << ObstacleLayer;
    const int water = 1 << WaterLayer;
    scene._graphs = {{"Ground", {-10, 0, -10}, 20, 20, 1.0f, 0.2f, obstacle | water},
                     {"Flying entities", {-10, 0, -10}, 20, 20, 1.0f, 0.2f, obstacle},
                     {"Water", {-10, 0, -10}, 20, 20, 1.0f, 0.2f, water}};
    host.SetActive(true);
    scene.Scan();
    const auto& graphs = scene.GetPathfinder().Graphs();
    ASSERT_EQ(graphs.size(), 3u);
    for (const auto& graph : graphs) {
        // Works on a copy so the scanned graph stays as it was. Clearing all cells and scanning
        // again gives the answer this graph reaches with no other graph before it, and the two
        // must agree cell by cell.
        GridGraph alone = *graph;
        alone.SetAllWalkable(true);
        alone.Scan();
        for (int index = 0; index < graph->NodeCount(); ++index)
            EXPECT_EQ(graph->IsWalkable(graph->CellOf(index)), alone.IsWalkable(alone.CellOf(index)))
                << graph->Name() << " cell " << index;
    }
    // The first graph is blocked by both layers, so it must have strictly fewer walkable cells
    // than either graph that sees only one. This also shows that both obstacles really blocked
    // something.
    const int ground = graphs[0]->WalkableCount();
    EXPECT_LT(ground, graphs[1]->WalkableCount()) << "the pond blocks walkers";
    EXPECT_LT(ground, graphs[2]->WalkableCount()) << "the wall blocks walkers";
}

TEST_F(ScenePathfinding, ResultsArriveAtThePathResultsPointAndGoAroundTheWall) {
    PathRequester& requester = MakeRequester();
    std::shared_ptr<Path> result;
    ASSERT_TRUE(requester.StartPath({-5, 0, 0}, {5, 0, 0}, [&](std::shared_ptr<Path> p) { result = p; }));
    EXPECT_FALSE(requester.IsDone());
    EXPECT_EQ(result, nullptr) << "never inside the request";
    T.StepFrame();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->Error);
    // Starts below every z in the grid, so a path without waypoints fails the check below instead
    // of passing it.
    float highestZ = -100;
    for (const Vector3& p : result->Waypoints)
        highestZ = std::max(highestZ, p.z);
    // The straight line between the two points stays at z = 0. Since the wall ends at z = 6, a
    // higher waypoint shows the path went through the gap.
    EXPECT_GT(highestZ, 6.0f);
    EXPECT_TRUE(requester.IsDone());
}

TEST_F(ScenePathfinding, ANewerRequestOrADisabledRequesterSilencesTheOldCallback) {
    PathRequester& requester = MakeRequester();
    int oldCalls = 0, newCalls = 0;
    requester.StartPath({-5, 0, 0}, {-5, 0, 5}, [&](std::shared_ptr<Path>) { ++oldCalls; });
    // Replaces the first request before any frame has run, so only this callback may fire when the
    // frame is stepped.
    requester.StartPath({-5, 0, 0}, {-5, 0, 3}, [&](std::shared_ptr<Path>) { ++newCalls; });
    T.StepFrame();
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
    requester.StartPath({-5, 0, 0}, {-5, 0, 3}, [&](std::shared_ptr<Path>) { ++newCalls; });
    // Destroys the requester while its request is still pending. The count must stay at 1, because
    // a late callback could reach into an object that is gone.
    T.World.Destroy(requester.GetGameObject());
    T.StepFrame();
    EXPECT_EQ(newCalls, 1);
}

TEST_F(ScenePathfinding, RestrictionToTheFlyingGraphCrossesTheWall) {
    PathRequester& requester = MakeRequester();
    requester.SetGraphRestriction({"Flying entities"});
    std::shared_ptr<Path> result;
    requester.StartPath({-5, 0, 0}, {5, 0, 0}, [&](std::shared_ptr<Path> p) { result = p; });
    T.StepFrame();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GraphName, "Flying entities");
    // From x = -5 to x = 5 straight through the wall is 10 units, and a detour would be longer.
    EXPECT_NEAR(result->Length(), 10.0f, 1e-3f);
    requester.AllowAllGraphs();
    requester.StartPath({-5, 0, 0}, {5, 0, 0}, [&](std::shared_ptr<Path> p) { result = p; });
    T.StepFrame();
    // The pointer still holds the flying path until the second callback replaces it, so the
    // changed graph name also shows that a new result arrived.
    EXPECT_EQ(result->GraphName, "Ground");
}

TEST_F(ScenePathfinding, WithoutAnActivePathfinderARequestIsRefused) {
    LogCapture capture;
    T.World.Destroy(pathfinder->GetGameObject());
    EXPECT_FALSE(MakeRequester().StartPath({0, 0, 0}, {1, 0, 1}, [](std::shared_ptr<Path>) {}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no active pathfinder"));
}

TEST_F(ScenePathfinding, AgentTracksWaypointsAndMovesOnlyWhenAllowed) {
    GameObject& mover = T.Create("mover");
    auto& agent = T.CreateWith<PathFollowingAgent>("agent");
    // The agent steers the transform of another object, so the position checks below read the
    // mover and not the agent.
    agent.SetMovedTransform(mover.GetTransform());
    auto path = std::make_shared<Path>(pathfinder->GetPathfinder().FindPath({-5, 0, -5}, {-5, 0, 0}));
    mover.GetTransform().SetPosition(path->Waypoints.front());
    agent.SetPath(path);
    T.StepFrames(10);
    EXPECT_EQ(mover.GetTransform().Position(), path->Waypoints.front()) << "moves nothing by default";
    // Standing on the first waypoint is enough to advance to the next one, even while movement is
    // off: tracking and moving are separate.
    EXPECT_EQ(agent.CurrentWaypoint(), 1);
    agent._canMove = true;
    T.StepSeconds(3.0);
    EXPECT_TRUE(agent.ReachedEndOfPath());
    EXPECT_NEAR(mover.GetTransform().Position().z, path->Waypoints.back().z, 0.5f);
}

} // namespace
