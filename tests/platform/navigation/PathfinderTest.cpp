/*
 * Exercises the pathfinder's request queue, its choice of graph and its reuse of result paths.
 * RequestPath only queues and returns an id; the searches' results reach the callbacks during
 * ProcessPending, in request order. The fixture's callbacks record a label and the path, so tests
 * compare what arrived and when. Holding a recorded path also matters, since the pathfinder may
 * refill a path once its last holder lets go.
 */
#include "platform/navigation/Pathfinder.h"

#include "platform/core/Log.h"
#include "platform/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Navigation {
namespace {

using NavigationTest::Draw;

// A ground graph split by a wall, and a flying graph of the same area that is open everywhere.
class PathfinderTest : public ::testing::Test {
protected:
    // Ground is added first and so is the graph an unrestricted request searches. Its wall fills
    // column 2 in all three rows, leaving no way round.
    void SetUp() override {
        _pathfinder.AddGraph(Draw({"..#..", "..#..", "..#.."}, 1.0f, {}, "Ground").Graph);
        _pathfinder.AddGraph(GridGraph("Flying entities", {0, 0, 0}, 5, 3, 1.0f));
    }

    // Queues a request that records its result under the label.
    RequestId Request(RequesterId requester, Core::Vector3 from, Core::Vector3 to, std::string label,
                      std::vector<std::string> graphs = {}) {
        // The label is captured by value because the callback runs later, after this call has
        // returned.
        return _pathfinder.RequestPath(
            requester, from, to,
            [this, label](std::shared_ptr<Path> path) {
                _delivered.push_back(label);
                // Keeping the pointer counts as holding the path, so it is not refilled while it
                // stays in this list.
                _paths.push_back(std::move(path));
            },
            std::move(graphs));
    }

    Pathfinder _pathfinder;
    std::vector<std::string> _delivered;
    std::vector<std::shared_ptr<Path>> _paths;
    // These are exact cell centres, so waypoints can be compared with them directly: cells (0,1)
    // and (1,0) left of the wall, one diagonal step apart, and (4,1) beyond it.
    const Core::Vector3 _left{0.5f, 0, 1.5f};
    const Core::Vector3 _leftNear{1.5f, 0, 0.5f};
    const Core::Vector3 _right{4.5f, 0, 1.5f};
};

TEST_F(PathfinderTest, ResultsArriveOnlyWhenProcessedAndInRequestOrder) {
    const RequestId a = Request(1, _left, _leftNear, "a");
    const RequestId b = Request(2, _leftNear, _left, "b");
    // A request whose start is its goal still takes its turn and gets a callback.
    const RequestId c = Request(3, _left, _left, "c");
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_TRUE(_delivered.empty());
    EXPECT_EQ(_pathfinder.PendingCount(), 3);

    _pathfinder.ProcessPending();
    EXPECT_EQ(_delivered, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(_pathfinder.PendingCount(), 0);
    EXPECT_FALSE(_paths[0]->Error);
    EXPECT_EQ(_paths[0]->Waypoints.front(), _left);
    EXPECT_EQ(_paths[0]->Waypoints.back(), _leftNear);
}

// Results come in paths the pathfinder fills again once nobody holds them: one still held is
// never touched, and a reused one reads as a fresh result, claims included.
TEST_F(PathfinderTest, APathIsFilledAgainOnlyAfterItsHoldersLetGo) {
    Request(1, _left, _leftNear, "a");
    _pathfinder.ProcessPending();
    std::shared_ptr<Path> held = _paths.back();
    // The claim is left on the path on purpose, so that a refill which kept old claims would show
    // in the count below.
    held->Claim(this);
    const std::vector<Core::Vector3> heldWaypoints = held->Waypoints;
    // This search fails at the wall, so its path carries an error. Whichever of the two paths is
    // refilled later, it has something stale to clear.
    Request(2, _left, _right, "b");
    _pathfinder.ProcessPending();
    EXPECT_NE(_paths.back().get(), held.get());
    EXPECT_EQ(held->Waypoints, heldWaypoints);

    const Path fresh = _pathfinder.FindPath(_leftNear, _left);
    // Raw addresses are noted before the holders let go. They are only compared afterwards, never
    // followed.
    const Path* letGo[] = {held.get(), _paths.back().get()};
    _paths.clear();
    // Both references to the first path, the one in the list and this one, must go before it is
    // free.
    held.reset();
    Request(3, _leftNear, _left, "c");
    _pathfinder.ProcessPending();
    ASSERT_EQ(_paths.size(), 1u);
    const Path& reused = *_paths.back();
    EXPECT_TRUE(&reused == letGo[0] || &reused == letGo[1]) << "a free path is filled again";
    EXPECT_EQ(reused.Waypoints, fresh.Waypoints);
    EXPECT_FALSE(reused.Error);
    EXPECT_EQ(reused.ClaimCount(), 0);
    EXPECT_EQ(reused.GraphName, "Ground");
}

TEST_F(PathfinderTest, NewerRequestCancelsTheRequestersPendingOne) {
    Request(7, _left, _leftNear, "old");
    Request(8, _left, _leftNear, "other requester");
    // Replaces "old" and joins the back of the queue, so it is delivered after requester 8's and
    // does not inherit the earlier place.
    Request(7, _leftNear, _left, "new");
    EXPECT_EQ(_pathfinder.PendingCount(), 2);
    EXPECT_TRUE(_pathfinder.HasPending(7));

    _pathfinder.ProcessPending();
    EXPECT_EQ(_delivered, (std::vector<std::string>{"other requester", "new"}));
    EXPECT_FALSE(_pathfinder.HasPending(7));

    Request(7, _left, _leftNear, "dropped");
    EXPECT_TRUE(_pathfinder.CancelPending(7));
    // The second cancel finds nothing left to drop and returns false.
    EXPECT_FALSE(_pathfinder.CancelPending(7));
    _pathfinder.ProcessPending();
    EXPECT_EQ(_delivered.size(), 2u);
}

TEST_F(PathfinderTest, RequestsFromCallbacksWaitForTheNextRound) {
    // Requester 1's callback asks again for itself and for requester 2, whose earlier request
    // in the same round is still pending and so is cancelled.
    _pathfinder.RequestPath(1, _left, _leftNear, [this](std::shared_ptr<Path>) {
        _delivered.push_back("first");
        Request(1, _left, _leftNear, "again");
        Request(2, _left, _leftNear, "replacement");
    });
    // Queued behind requester 1, so it is still waiting when that callback replaces it.
    Request(2, _left, _leftNear, "replaced");
    _pathfinder.ProcessPending();
    // Neither new request runs in this round, so a callback that always asks again cannot keep
    // ProcessPending from returning.
    EXPECT_EQ(_delivered, (std::vector<std::string>{"first"}));
    EXPECT_EQ(_pathfinder.PendingCount(), 2);
    _pathfinder.ProcessPending();
    EXPECT_EQ(_delivered, (std::vector<std::string>{"first", "again", "replacement"}));
}

TEST_F(PathfinderTest, GraphRestrictionChoosesTheFirstAllowedGraph) {
    struct Case {
        std::vector<std::string> Allowed;
        std::string Graph;
        std::string Error; // empty for a path
    };
    // An empty list means no restriction. In the third case the search fails on Ground although
    // the flying graph is allowed and could reach the goal: there is no fallback to a second
    // graph.
    const std::vector<Case> cases = {
        {{}, "Ground", "goal unreachable from start"},
        {{"Flying entities"}, "Flying entities", ""},
        // The graphs' order decides, not the list's.
        {{"Flying entities", "Ground"}, "Ground", "goal unreachable from start"},
        {{"Nope", "Neither"}, "", "no graph named 'Nope' or 'Neither'"},
    };
    // The index serves as requester id, so no request cancels another and _paths[i] belongs to
    // case i.
    for (std::size_t i = 0; i < cases.size(); ++i)
        Request(i, _left, _right, std::to_string(i), cases[i].Allowed);
    _pathfinder.ProcessPending();
    ASSERT_EQ(_paths.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Path& path = *_paths[i];
        EXPECT_EQ(path.GraphName, cases[i].Graph) << "case " << i;
        EXPECT_EQ(path.Error, !cases[i].Error.empty()) << "case " << i;
        EXPECT_EQ(path.ErrorLog, cases[i].Error) << "case " << i;
    }
    // Four straight steps over the open graph, from x = 0.5 to 4.5.
    EXPECT_NEAR(_paths[1]->Length(), 4.0, 1e-5);
}

TEST_F(PathfinderTest, FindsGraphsByNameAndScansThemAll) {
    EXPECT_EQ(_pathfinder.GroundGraph()->Name(), "Ground");
    EXPECT_EQ(_pathfinder.FindGraph("Flying entities"), _pathfinder.Graphs()[1].get());
    // Names match by exact case, and an unknown name gives null.
    EXPECT_EQ(_pathfinder.FindGraph("flying entities"), nullptr);

    // A wall filling x > 4.
    for (const auto& graph : _pathfinder.Graphs())
        graph->SetObstacleQuery([](Core::Vector3 c, float radius) { return c.x + radius > 4.0f; });
    // Scan rebuilds the cells from the query, replacing walls set by hand.
    _pathfinder.Scan();
    // The ground's wall is gone after the rescan; the last column is blocked on both.
    EXPECT_TRUE(_pathfinder.GroundGraph()->IsWalkable({2, 1}));
    // The centre is at 3.5, so this cell stays open as long as the radius passed in is at most
    // 0.5. Column 4, centred at 4.5, is blocked whatever the radius.
    EXPECT_TRUE(_pathfinder.GroundGraph()->IsWalkable({3, 1}));
    EXPECT_FALSE(_pathfinder.GroundGraph()->IsWalkable({4, 1}));
    EXPECT_FALSE(_pathfinder.FindGraph("Flying entities")->IsWalkable({4, 1}));
}

TEST(PathfinderEmptyTest, WithoutGraphsEveryRequestFails) {
    Pathfinder pathfinder;
    std::shared_ptr<Path> result;
    pathfinder.RequestPath(1, {0, 0, 0}, {1, 0, 1}, [&result](std::shared_ptr<Path> p) { result = std::move(p); });
    pathfinder.ProcessPending();
    // Even with nothing to search the callback is given a path, one that carries the error, so
    // callers need not expect null here.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Error);
    EXPECT_EQ(result->ErrorLog, "no graph to search");
    EXPECT_EQ(pathfinder.GroundGraph(), nullptr);

    // The capture must exist before the graphs are added to catch the warning.
    Core::LogCapture log;
    pathfinder.AddGraph(GridGraph("Ground", {0, 0, 0}, 2, 2, 1.0f));
    pathfinder.AddGraph(GridGraph("Ground", {0, 0, 0}, 3, 3, 1.0f));
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "already has a graph named 'Ground'"));
    // The lookup still gives the first graph, 2 cells wide, not the later one of 3.
    EXPECT_EQ(pathfinder.FindGraph("Ground")->Width(), 2);
}

} // namespace
} // namespace Navigation
