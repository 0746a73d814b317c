/*
 * Checks how pickups are laid out as heaps at anchors, as roads between anchors and as a random
 * scatter on walkable ground. Most tests use a small fixture with a flat grid and settings chosen
 * to make the outcome predictable, then call the spawner or an anchor directly and inspect the
 * child objects created. Road building through StartPreparation depends on path requests that need
 * frames to finish, so that test steps the world until the spawner reports it is done. The last
 * test checks the same rules on the pickups of a real battle.
 */
#include "modes/PickupablesSpawner.h"

#include "abilities/changers/PickupableSC.h"
#include "characters/Character.h"
#include "characters/actions/StatsChanger.h"
#include "content/PickupTemplates.h"
#include "modes/BattleRoyale.h"
#include "modes/PickupableAnchor.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/Path.h"
#include "platform/navigation/PathRequester.h"
#include "platform/navigation/ScenePathfinder.h"
#include "support/BattleArena.h"

#include <cmath>
#include <filesystem>
#include <gmock/gmock.h>

using Core::Vector3;
using TestSupport::BattleArenaTest;

namespace {

// A spawner over an open 40 x 40 ground centred on the origin (never scanned, so every cell is
// walkable until a test blocks some), with the shipped pickups.
class SpawnerGround : public ::testing::Test {
protected:
    // Must stay declared before the templates: members are initialised in this order, and loading
    // the templates uses the arena's world and balancer.
    TestSupport::Arena A;
    Content::PickupTemplates P =
        Content::PickupTemplates::Load(std::filesystem::path(MR_ASSETS_DIR) / "pickups.json", A.T.World, &A.Balancer);
    // Both pointers are filled in by SetUp and refer to components added to objects of the arena's
    // world; the fixture does not delete them.
    Navigation::ScenePathfinder* Map = nullptr;
    Modes::PickupablesSpawner* S = nullptr;

    void SetUp() override {
        Core::GameObject& map = A.T.Create("Pathfinder");
        // The object is off while the pathfinder is added and given its graph, so the component is
        // first active with the ground already in place. The spawner's object below is handled the
        // same way.
        map.SetActive(false);
        Navigation::GridGraphSettings ground;
        ground.Name = "Ground";
        // With this corner and 40 cells each way, the grid runs from -20 to 20 on x and z. Cells
        // are one unit wide, so column 0 has its centre at x = -19.5 and column 20 at x = 0.5.
        ground.Origin = {-20.0f, 0.0f, -20.0f};
        ground.Width = 40;
        ground.Depth = 40;
        Map = &map.AddComponent<Navigation::ScenePathfinder>();
        Map->_graphs = {ground};
        map.SetActive(true);

        Core::GameObject& object = A.T.Create("Pickups");
        object.SetActive(false);
        S = &object.AddComponent<Modes::PickupablesSpawner>();
        S->_valuesBalancer = &A.Balancer;
        S->_map = Map;
        S->_pathRequester = object.AddComponent<Navigation::PathRequester>();
        S->_pickupableSC = P.FindPickup("generic");
        S->_expBuff = P.FindChanger("exp_sphere");
        S->_onMapExpBuff = P.Find("exp_sphere");
        // The upper bound is exclusive, so a range of 2 to 3 gives exactly two pickups to each
        // heap.
        S->_heapsMinScale = 2;
        S->_heapsMaxScale = 3;
        // Radius 0 keeps no free space at a road's ends, chance 1 drops no pickup, and jitter 0
        // puts each pickup on its waypoint. Tests that need other values set them before spawning.
        S->_heapsRadius = 0;
        S->_roadSpawnChance = 1.0f;
        S->_roadJitter = 0.0f;
        object.SetActive(true);
    }

    // The anchor offers one possible buff, so a heap's contents are known in advance. It is also
    // entered in the spawner's list, which has to happen before StartPreparation for the anchor to
    // receive a heap there.
    Modes::PickupableAnchor& AddAnchor(const Vector3& at) {
        Core::GameObject& object = A.T.Create("Anchor");
        object.GetTransform().SetPosition(at);
        auto& anchor = object.AddComponent<Modes::PickupableAnchor>();
        anchor._possibleBuffs.Add(P.Find("heal"), 1.0f);
        anchor._possibleBuffs.Reorder();
        S->_anchors.emplace_back(anchor);
        return anchor;
    }

    // Returns the spawner's road children in child order, so back() is the road spawned last. The
    // rfind call with position 0 matches the prefix at the start of the name only.
    std::vector<Core::GameObject*> Roads() const {
        std::vector<Core::GameObject*> roads;
        const Core::GameObject& spawner = S->GetGameObject();
        for (int i = 0; i < spawner.ChildCount(); ++i)
            if (spawner.GetChild(i).Name().rfind("Road ", 0) == 0)
                roads.push_back(&spawner.GetChild(i));
        return roads;
    }

    // Builds a path by hand with waypoints at x = 0, 1, 2 and so on, so a pickup's x equals the
    // index of its waypoint. No pathfinder is involved.
    static std::shared_ptr<Navigation::Path> StraightPath(int points, float y = 0.0f) {
        auto path = std::make_shared<Navigation::Path>();
        for (int i = 0; i < points; ++i)
            path->Waypoints.push_back({static_cast<float>(i), y, 0.0f});
        return path;
    }
};

// The comparison is strict, so on equal distances the earlier index wins. The list must not be
// empty, as 0 is returned even then.
size_t Nearest(const std::vector<Vector3>& anchors, const Vector3& p) {
    size_t best = 0;
    for (size_t i = 1; i < anchors.size(); ++i)
        if (Vector3::Distance(anchors[i], p) < Vector3::Distance(anchors[best], p))
            best = i;
    return best;
}

} // namespace

// A road needs two anchors. With one there is no path to wait for, so the preparation is complete
// on return from StartPreparation, without a frame.
TEST_F(SpawnerGround, WithOneAnchorTheHeapIsLaidAndNoRoad) {
    Modes::PickupableAnchor& anchor = AddAnchor({5.0f, 0.0f, 5.0f});
    S->StartPreparation();
    EXPECT_TRUE(S->IsSystemDoneWithRequiredPreparation());
    EXPECT_EQ(anchor.GetGameObject().ChildCount(), 2);
    EXPECT_TRUE(Roads().empty());
}

TEST_F(SpawnerGround, FourAnchorsAreChainedByThreeRoads) {
    const std::vector<Vector3> corners{{-15, 0, -15}, {15, 0, -15}, {15, 0, 15}, {-15, 0, 15}};
    for (const Vector3& corner : corners)
        AddAnchor(corner);
    S->StartPreparation();
    EXPECT_FALSE(S->IsSystemDoneWithRequiredPreparation()) << "the roads wait for their paths";
    // Stops as soon as the paths have arrived. The limit of 20 frames turns a request that stays
    // unanswered into a failed assertion instead of an endless loop.
    for (int i = 0; i < 20 && !S->IsSystemDoneWithRequiredPreparation(); ++i)
        A.T.StepFrame();
    ASSERT_TRUE(S->IsSystemDoneWithRequiredPreparation());

    const std::vector<Core::GameObject*> roads = Roads();
    ASSERT_EQ(roads.size(), 3u);
    // Holds corner indexes. The first road adds its start and its end, later ones just their end,
    // so three roads give four entries.
    std::vector<size_t> chain;
    for (size_t k = 0; k < roads.size(); ++k) {
        const Core::GameObject& road = *roads[k];
        EXPECT_EQ(road.Name(), "Road " + std::to_string(k + 1));
        // Besides checking the length, this guarantees that the first and last child read below
        // exist.
        ASSERT_GT(road.ChildCount(), 10);
        for (int i = 0; i < road.ChildCount(); ++i)
            EXPECT_EQ(road.GetChild(i).GetComponent<Abilities::PickupableSC>()->ControlledSC(), S->_expBuff.Get());
        // With no ends kept free the first pickup sits one step from its start, the last on its end.
        const size_t from = Nearest(corners, road.GetChild(0).GetTransform().Position());
        const size_t to = Nearest(corners, road.GetChild(road.ChildCount() - 1).GetTransform().Position());
        if (chain.empty()) {
            chain.push_back(from);
        } else {
            EXPECT_EQ(from, chain.back()) << "each road starts where the last one ended";
        }
        chain.push_back(to);
    }
    // The spawner may choose the order of the corners, so it is not compared. The loop has already
    // checked that the roads join up; after sorting, 0, 1, 2, 3 shows that no corner is missing or
    // repeated.
    std::sort(chain.begin(), chain.end());
    EXPECT_THAT(chain, ::testing::ElementsAre(0, 1, 2, 3)) << "the chain goes through every anchor once";
}

TEST_F(SpawnerGround, RoadPickupsSkipThePathsEndsAndFollowTheDensity) {
    struct Case {
        int heapsRadius;
        int density;
        std::vector<float> xs;
    };
    // Pickups start at index radius + density, advance by the density and stop before 10 - radius.
    // Radius 2 with density 1 gives 3 to 7; radius 0 with density 3 gives 3, 6, 9; radius 5 would
    // start at 6 with the limit at 5, so the road is empty.
    const Case cases[] = {
        {2, 1, {3, 4, 5, 6, 7}},
        {0, 3, {3, 6, 9}},
        {5, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heapsRadius) + "/" + std::to_string(c.density));
        S->_heapsRadius = c.heapsRadius;
        S->_roadsDencity = c.density;
        // Roads of earlier cases stay under the spawner, so the count is compared with its value
        // before the call. A road object is expected even when it gets no pickups.
        const size_t before = Roads().size();
        S->SpawnRoad(StraightPath(10));
        ASSERT_EQ(Roads().size(), before + 1);
        const Core::GameObject& road = *Roads().back();
        std::vector<float> xs;
        for (int i = 0; i < road.ChildCount(); ++i)
            xs.push_back(road.GetChild(i).GetTransform().Position().x);
        EXPECT_EQ(xs, c.xs);
    }
}

TEST_F(SpawnerGround, RoadPickupsScatterAroundTheirPointAtItsHeight) {
    S->_roadJitter = 1.0f;
    const auto path = StraightPath(12, 0.5f);
    S->SpawnRoad(path);
    const Core::GameObject& road = *Roads().back();
    // Twelve points with no free ends give indexes 1 to 11, so child i belongs to the waypoint at
    // x = i + 1, as the distance check below assumes.
    ASSERT_EQ(road.ChildCount(), 11);
    for (int i = 0; i < road.ChildCount(); ++i) {
        const Vector3 p = road.GetChild(i).GetTransform().Position();
        // The jitter is horizontal, so the height can be compared exactly.
        EXPECT_EQ(p.y, 0.5f);
        EXPECT_LE(std::hypot(p.x - static_cast<float>(i + 1), p.z), 1.0f);
    }
    EXPECT_EQ(path->ClaimCount(), 0) << "the road gives its path back";

    // A failed path still produces a road object, just without children. If none were made, back()
    // would return the earlier road with its 11 pickups and the check would fail.
    auto failed = std::make_shared<Navigation::Path>();
    failed->Fail("no way through");
    S->SpawnRoad(failed);
    EXPECT_EQ(Roads().back()->ChildCount(), 0);
}

TEST_F(SpawnerGround, AnAnchorsOwnHeapSizeAndRadiusWin) {
    struct Case {
        bool ownCount;
        bool ownRadius;
        int pickups;
        float radius;
    };
    // The anchor's own values, 4 and 1, are set in each case, and just the flags decide whether
    // they replace the 7 and 5 passed to Spawn. Each case adds a fresh anchor, so no heap includes
    // pickups from the case before.
    for (const Case c : {Case{false, false, 7, 5.0f}, Case{true, false, 4, 5.0f}, Case{false, true, 7, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.ownCount) + std::to_string(c.ownRadius));
        Modes::PickupableAnchor& anchor = AddAnchor({3.0f, 0.0f, -2.0f});
        anchor._overrideWithOwnCount = c.ownCount;
        anchor._ownCount = 4;
        anchor._overrideWithOwnRadius = c.ownRadius;
        anchor._ownRadius = 1;
        anchor.Spawn(7, 5.0f);
        const Core::GameObject& heap = anchor.GetGameObject();
        ASSERT_EQ(heap.ChildCount(), c.pickups);
        for (int i = 0; i < heap.ChildCount(); ++i) {
            const Vector3 p = heap.GetChild(i).GetTransform().Position();
            EXPECT_EQ(p.y, 0.0f);
            // The heap is centred on the anchor at x = 3, z = -2. The small allowance absorbs
            // float rounding at the rim.
            EXPECT_LE(std::hypot(p.x - 3.0f, p.z + 2.0f), c.radius + 1e-4f);
            EXPECT_EQ(heap.GetChild(i).Name(), "heal");
        }
    }
}

TEST_F(SpawnerGround, TheScatterLandsOnWalkableNodesOnly) {
    Navigation::GridGraph& ground = *Map->GroundGraph();
    // Blocks columns 0 to 19, which is the half with x below 0. The scatter is centred on the
    // border, so many positions within its radius are blocked, yet the full 30 pickups must still
    // be placed.
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 40; ++z)
            ground.SetWalkable({x, z}, false);
    S->SpawnRandomly(*P.Find("exp_sphere"), 30, 8.0f);
    const Core::GameObject& spawner = S->GetGameObject();
    ASSERT_EQ(spawner.ChildCount(), 30);
    for (int i = 0; i < spawner.ChildCount(); ++i) {
        const Vector3 p = spawner.GetChild(i).GetTransform().Position();
        EXPECT_GT(p.x, 0.0f) << "only the open half is walkable";
        EXPECT_EQ(p.x - std::floor(p.x), 0.5f) << "on a node's centre";
        // Moving a point to the centre of its cell can shift it by up to half the cell's diagonal,
        // about 0.707, so the radius is widened by 0.75.
        EXPECT_LE(std::hypot(p.x, p.z), 8.0f + 0.75f);
    }
}

// With nothing walkable, the search has to end by its limit on draws. It then leaves no pickups
// and logs how many were placed and how many draws were spent.
TEST_F(SpawnerGround, TheScatterGivesUpOnGroundWithoutWalkableNodes) {
    Map->GroundGraph()->SetAllWalkable(false);
    S->SpawnRandomly(*P.Find("exp_sphere"), 10, 8.0f);
    EXPECT_EQ(S->GetGameObject().ChildCount(), 0);
    EXPECT_TRUE(A.Log.Contains(Core::LogLevel::Warning, "placed 0 of 10 pickups"));
    EXPECT_TRUE(A.Log.Contains(Core::LogLevel::Warning, "after 500 draws"));
}

TEST_F(SpawnerGround, TheGenericScatterGivesTheChangerAsked) {
    // FindChanger returns a changer and not a pickup, which selects the SpawnRandomly that creates
    // generic pickups and hands them this changer. The check compares pointers, so an equal copy
    // would not pass.
    S->SpawnRandomly(*P.FindChanger("heal"), 5, 4.0f);
    const Core::GameObject& spawner = S->GetGameObject();
    ASSERT_EQ(spawner.ChildCount(), 5);
    for (int i = 0; i < spawner.ChildCount(); ++i)
        EXPECT_EQ(spawner.GetChild(i).GetComponent<Abilities::PickupableSC>()->ControlledSC(), P.FindChanger("heal"));
}

TEST_F(BattleArenaTest, TheBattlesPickupsLieOnTheMapThatIsOn) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    const Modes::PickupablesSpawner& spawner = *B.Scene.Spawner;
    int spheres = 0;
    int roads = 0;
    for (int i = 0; i < spawner.GetGameObject().ChildCount(); ++i) {
        const Core::GameObject& child = spawner.GetGameObject().GetChild(i);
        // Looks at direct children alone. Spheres on a road are children of the road, so they do
        // not add to the 50 scattered ones.
        spheres += child.Name() == "exp_sphere" ? 1 : 0;
        roads += child.Name().rfind("Road ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(spheres, 50);
    EXPECT_GE(roads, 1);
    // Joining n anchors in a chain takes n - 1 roads, so four heaps would give 3.
    EXPECT_EQ(spawner.roadId, static_cast<int>(B.Data->Maps[0].Heaps.size()) - 1);
    ASSERT_EQ(spawner.ActiveAnchors().size(), B.Data->Maps[0].Heaps.size());
    for (const auto& anchor : spawner.ActiveAnchors()) {
        const int heap = anchor->GetGameObject().ChildCount();
        EXPECT_GE(heap, B.Data->Pickups.HeapsMinScale);
        EXPECT_LT(heap, B.Data->Pickups.HeapsMaxScale);
    }
    // Map 0 is the one in play, so the search starts at 1. Pickups under an anchor there would
    // mean that a map that is off had been stocked too.
    for (size_t map = 1; map < B.Scene.Maps.size(); ++map) {
        const Core::GameObject& root = *B.Scene.Maps[map];
        for (int i = 0; i < root.ChildCount(); ++i) {
            if (root.GetChild(i).GetComponent<Modes::PickupableAnchor>()) {
                EXPECT_EQ(root.GetChild(i).ChildCount(), 0) << "an anchor of a map that is off";
            }
        }
    }
}
