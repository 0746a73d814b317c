/*
 * Tests the chase in two layers. MoveAlongPath is first stepped alone over handmade waypoints;
 * then a whole Chase runs on a real bot controller, with the tests calling OnStateEnter, OnState
 * and OnStateExit in place of a state graph. Entering asks for a path that arrives in a later
 * frame, OnState steers along it, and leaving gives it back. The target is the top of the threat
 * table or, without one, the controller's active point, which is why the tests set that point
 * before entering.
 */
#include "ai/actions/Chase.h"

#include "AiTestSupport.h"
#include "ai/senses/PointOfInterest.h"
#include "platform/core/Log.h"
#include "platform/navigation/Path.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using AI::Chase;
using AiTest::BotArena;
using Core::Vector3;

// Builds a path without a pathfinder, so the waypoints are exactly those given.
std::shared_ptr<Navigation::Path> PathThrough(std::vector<Vector3> waypoints) {
    auto path = std::make_shared<Navigation::Path>();
    path->Waypoints = std::move(waypoints);
    return path;
}

// Waypoint is the index the follower stands at after a single Move, and Reached is both the
// returned value and the flag it leaves behind.
struct StepCase {
    const char* Name;
    std::vector<Vector3> Waypoints;
    bool Reached;
    int Waypoint;
    Vector3 Direction; // as the character reads it afterwards
};

// One steering step from the origin with a stop distance of 1; the character starts with a
// direction of +x so an untouched direction shows.
TEST(MoveAlongPathTest, SteersWaypointByWaypoint) {
    // In the five-check row all seven waypoints lie at the origin: five advances take the index
    // from 0 to 5, and the direction to waypoint 5 is zero because the bot stands on it. In the
    // height row the distance is 3, beyond the stop distance of 1, so the bot steers straight up;
    // measured flat it would be 0 and count as reached.
    const StepCase cases[] = {
        {"both waypoints within reach: done, direction untouched", {{0.5f, 0, 0}, {0, 0, 0.5f}}, true, 1, {1, 0, 0}},
        {"far from the first: steer at it", {{0, 0, 5}, {0, 0, 9}}, false, 0, {0, 0, 1}},
        {"standing on one: take the next", {{0, 0, 0}, {-4, 0, 0}}, false, 1, {-1, 0, 0}},
        {"at most five checks per step", std::vector<Vector3>(7, Vector3{0, 0, 0}), false, 5, {0, 0, 0}},
        {"height counts", {{0, 3, 0}}, false, 0, {0, 1, 0}},
    };
    // One bot serves all rows. No frame is stepped in the loop, so it stays at the origin whatever
    // direction it was given.
    BotArena B;
    Characters::Character& bot = B.SpawnCharacter({0, 0, 0}, 1);
    for (const StepCase& c : cases) {
        bot.SetMovementDirection({1, 0, 0});
        Chase::MoveAlongPath follower(bot, Chase::_maxDCheckIterations, 1.0f);
        follower.SetNewPath(PathThrough(c.Waypoints));
        EXPECT_EQ(follower.Move(), c.Reached) << c.Name;
        EXPECT_EQ(follower.ReachedEndOfPath, c.Reached) << c.Name;
        EXPECT_EQ(follower.CurrentWaypoint, c.Waypoint) << c.Name;
        const Vector3 d = bot.MovementDirection();
        EXPECT_NEAR(d.x, c.Direction.x, 1e-6f) << c.Name;
        EXPECT_NEAR(d.y, c.Direction.y, 1e-6f) << c.Name;
        EXPECT_NEAR(d.z, c.Direction.z, 1e-6f) << c.Name;
    }
    Chase::MoveAlongPath none(bot, Chase::_maxDCheckIterations, 1.0f);
    // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
    // exception and its type.
    EXPECT_THROW(
        {
            try {
                none.Move();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Can't move, path is not set!");
                throw;
            }
        },
        std::runtime_error);
}

// A chase built on a bot's controller, outside any graph.
class ChaseTest : public AiTest::BotArenaTest {
protected:
    ChaseTest() : Ai(B.SpawnBot({0, 0, 0})), Bot(Ai.Character()), Action(Ai, 1.0f, 1.0f) {}

    std::shared_ptr<AI::PointOfInterest> PointAt(Vector3 at, bool dynamic) {
        Core::GameObject& anchor = B.A.T.Create("Goal");
        anchor.GetTransform().SetPosition(at);
        return std::make_shared<AI::PointOfInterest>(anchor.GetTransform(), dynamic);
    }

    // The order of these members matters: Bot and Action are both initialised from Ai, and members
    // are set up in the order they are declared.
    AI::AiInput& Ai;
    Characters::Character& Bot;
    Chase Action;
};

TEST_F(ChaseTest, StandsUntilThePathArrivesThenWalksIt) {
    // The direction and the reached flag start at values the chase has to change, so a chase that
    // did nothing would not pass.
    Ai.SetActivePOI(PointAt({0, 0, 8}, false));
    Bot.SetMovementDirection({1, 0, 0});
    Ai.TargetReached = true;
    Action.OnStateEnter(Ai);
    EXPECT_FALSE(Ai.TargetReached);
    EXPECT_EQ(Action.Target(), Ai.ActivePOI()) << "no enemy: the active point";
    Action.OnState(Ai);
    EXPECT_EQ(Bot.MovementDirection(), Vector3::Zero()) << "a path is outstanding";

    B.Frames(1);
    ASSERT_TRUE(Action.PathIsDone());
    EXPECT_EQ(Action.Follower().Path->ClaimCount(), 1);
    Action.OnState(Ai);
    EXPECT_GT(Bot.MovementDirection().z, 0.9f);
    EXPECT_FALSE(Action.RepathRoutineHandle()) << "a static target is planned once";

    // The action is ticked by hand in every frame. The limit of 400 makes a bot that never arrives
    // fail the test instead of hanging it.
    for (int i = 0; i < 400 && !Ai.TargetReached; ++i) {
        Action.OnState(Ai);
        B.Frames(1);
    }
    EXPECT_TRUE(Ai.TargetReached);
    // The follower stops within 1 unit of the last waypoint, so the bot may end up short of 8; the
    // tolerance leaves some room beyond that.
    EXPECT_NEAR(Bot.GetTransform().Position().z, 8.0f, 1.5f);

    // Leaving clears the follower's path, so a copy is kept to read the claim count afterwards.
    auto path = Action.Follower().Path;
    Action.OnStateExit(Ai);
    EXPECT_FALSE(Ai.TargetReached);
    EXPECT_EQ(path->ClaimCount(), 0) << "the path is given back";
    EXPECT_FALSE(Action.Follower().Path);
}

TEST_F(ChaseTest, FailedPathIsLoggedAndChangesNothing) {
    Ai.SetActivePOI(PointAt({0, 0, 8}, true));
    // No frame is stepped after this, so the path requested here has not arrived and the failed
    // one below is the only one the chase gets to see.
    Action.OnStateEnter(Ai);
    auto failed = std::make_shared<Navigation::Path>();
    failed->Fail("no way through");
    Core::LogCapture log;
    Action.StartChase(failed);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "Error during path calculation. Error: no way through"));
    EXPECT_FALSE(Action.PathIsDone());
    EXPECT_EQ(failed->ClaimCount(), 0);
    EXPECT_FALSE(Action.RepathRoutineHandle()) << "even for a moving target";
}

// A moving target is planned again a repath period after each path, but only while the bot is
// active.
TEST_F(ChaseTest, RepathsOnlyWhileActive) {
    using Mode = AI::AiInput::AiMode;
    for (Mode mode : {Mode::Active, Mode::Paused, Mode::Disabled}) {
        // The chase is entered as active in each round, so that a first path and a running repath
        // routine exist before the mode changes. The field is written directly, which leaves out
        // whatever SetAiMode does to running routines.
        Ai.Mode = Mode::Active;
        Ai.SetActivePOI(PointAt({0, 0, 8}, true));
        Action.OnStateEnter(Ai);
        B.Frames(1);
        ASSERT_TRUE(Action.RepathRoutineHandle());
        // Holding the first path keeps its memory in use, so a new path cannot land at the same
        // address and pass for the old one.
        auto first = Action.Follower().Path;
        Ai.Mode = mode;
        B.Seconds(1.1);
        EXPECT_EQ(Action.Follower().Path != first, mode == Mode::Active) << static_cast<int>(mode);
        EXPECT_TRUE(Action.PathIsDone());
        Action.OnStateExit(Ai);
    }
}

// The chase follows the top of the threat table at all times, also outside chasing states.
TEST_F(ChaseTest, TopAgroBecomesTheTarget) {
    // The action is never entered and no frame is stepped, so the target has to be right as soon
    // as TryAdd and Clear return.
    Ai.SetActivePOI(PointAt({0, 0, 8}, false));
    Characters::Character& enemy = B.SpawnCharacter({30, 0, 30}, 2);
    Ai.AgroTable().TryAdd(&enemy, 5);
    ASSERT_TRUE(Action.Target());
    EXPECT_TRUE(Action.Target()->IsDynamic);
    EXPECT_EQ(Action.Target()->Position(), enemy.GetTransform().Position());
    Ai.AgroTable().Clear();
    EXPECT_EQ(Action.Target(), Ai.ActivePOI());
}

} // namespace
