/*
 * Drives character controllers through small physics scenes and checks where they end up, whether
 * they are grounded and how deep they sink into other colliders. Most scenes give a controller a
 * Driver, which passes a set velocity to SimpleMove on every fixed step, while a few call Move
 * directly to see a displacement without gravity. The expected positions follow from a capsule of
 * radius 0.5 and height 2, so a character on the floor has its centre at y = 1. One frame advances
 * the scene by 0.02 s, which makes 50 frames one second.
 */
#include "PhysicsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>

namespace PhysicsTest {
namespace {

using Physics::CharacterController;

// Walks its controller with a fixed velocity every fixed step, as the game's characters do.
class Driver : public Core::Component {
public:
    Vector3 Velocity;
    // Looks the controller up on its own object, so a Driver has to be added to the object that
    // carries the controller, as Walker does.
    void FixedUpdate() override { GetComponent<CharacterController>()->SimpleMove(Velocity); }
};

class PhysicsCharacterMovement : public PhysicsFixture {
protected:
    CharacterController& Walker(const std::string& name, Vector3 position, Vector3 velocity) {
        CharacterController& c = Character(name, position);
        c.GetGameObject().AddComponent<Driver>().Velocity = velocity;
        return c;
    }
    static Vector3 Position(const CharacterController& c) { return c.GetTransform().Position(); }
    // How deep the controller sinks into the collider (0 when apart or touching).
    static float Sunk(const CharacterController& c, const Physics::Collider& other) {
        // The penetration depth is negative when the shapes are apart, and it is cut to 0 so that
        // a gap does not count as sinking.
        const auto p = Physics::Geometry::CapsulePenetration(c.ComputeWorldShape(), other.ComputeWorldShape());
        return p.Depth > 0 ? p.Depth : 0.0f;
    }
};

TEST_F(PhysicsCharacterMovement, GravityAccumulatesUntilTheFloorStopsTheFall) {
    Floor();
    auto& c = Walker("c", {0, 6, 0}, {});
    T.StepSeconds(0.5);
    EXPECT_FALSE(c.IsGrounded());
    EXPECT_NEAR(c.Velocity().y, -Physics::CharacterController::Gravity * 0.5f, 0.01f);
    // The ideal fall is 1.226 units. Summing 25 steps that each add speed before moving would give
    // 1.275, and the 0.06 tolerance leaves room for that difference.
    EXPECT_NEAR(Position(c).y, 6 - 0.5f * 9.81f * 0.25f, 0.06f); // falls as g t^2 / 2

    float lowest = 100;
    // The drop of 5 units takes about 1.01 s, so 100 more frames cover the landing and a rest. The
    // lowest point is tracked per frame because a brief dip into the floor would be gone by the
    // end.
    for (int i = 0; i < 100; ++i) {
        T.StepFrame();
        lowest = std::min(lowest, Position(c).y);
    }
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_NEAR(Position(c).y, 1.0f, 1e-3f) << "resting with its bottom on the floor";
    EXPECT_GT(lowest, 1.0f - 1e-3f) << "never sank into the floor on landing";
    EXPECT_NEAR(c.Velocity().Magnitude(), 0.0f, 1e-2f);
}

TEST_F(PhysicsCharacterMovement, WalkingOffALedgeFallsAndLandsBelow) {
    Floor();
    // The top of the ledge is at y = 2 and its edge at x = 2, so the character starts standing on
    // it with its centre at 3.
    Box("ledge", {4, 2, 4}, {{0, 1, 0}});
    auto& c = Walker("c", {0, 3, 0}, {3, 0, 0});
    T.StepFrames(5);
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_NEAR(Position(c).y, 3.0f, 1e-3f);

    bool fell = false;
    for (int i = 0; i < 100 && !fell; ++i) {
        T.StepFrame();
        fell = !c.IsGrounded();
    }
    ASSERT_TRUE(fell) << "still grounded after leaving the ledge";
    // The centre must be past the edge before the ground is lost. The fall of 2 units then takes
    // about 0.64 s, well within the 1.5 s stepped next.
    EXPECT_GT(Position(c).x, 2.0f);
    T.StepSeconds(1.5);
    EXPECT_TRUE(c.IsGrounded());
    EXPECT_NEAR(Position(c).y, 1.0f, 1e-3f);
}

TEST_F(PhysicsCharacterMovement, SimpleMoveIgnoresTheVerticalPartOfTheVelocity) {
    Floor();
    auto& c = Walker("c", {0, 1, 0}, {3, 50, 0});
    T.StepSeconds(1);
    EXPECT_NEAR(Position(c).y, 1.0f, 1e-3f);
    EXPECT_NEAR(Position(c).x, 3.0f, 0.01f);
    EXPECT_NEAR(c.Velocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(c.Velocity().y, 0.0f, 1e-2f);
}

struct Wall {
    Vector3 Center;
    Vector3 Size;
    float Yaw = 0;
};

struct SlideCase {
    const char* Name;
    std::vector<Wall> Walls;
    Vector3 Velocity;
    // For the straight wall, the face at x = 1.5 less the radius gives x = 1, while z runs on to
    // 5. For the turned wall, contact comes at x = 1.586, and the remaining 0.683 s adds 1.707 to
    // both x and z, giving 3.293 and 1.707.
    Vector3 Expected; // after one second, from (0, 1, 0)
};

const SlideCase SlideCases[] = {
    // Blocked part dropped, the part along the wall kept at full speed.
    {"straight wall", {{{2, 1, 0}, {1, 3, 40}}}, {5, 0, 5}, {1, 1, 5}},
    // Contact after 0.317 s, then 0.683 s along the wall at 5 cos 45 units per second.
    {"turned wall", {{{3, 1, 0}, {1, 3, 40}, 45}}, {5, 0, 0}, {3.293f, 1, 1.707f}},
    {"corner", {{{2, 1, 0}, {1, 3, 40}}, {{0, 1, 2}, {40, 3, 1}}}, {5, 0, 5}, {1, 1, 1}},
};

class PhysicsSliding : public PhysicsCharacterMovement, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(PhysicsSliding, KeepsTheMoveAlongTheWallAndNeverEntersIt) {
    Floor();
    std::vector<Physics::BoxCollider*> walls;
    for (const Wall& w : GetParam().Walls)
        walls.push_back(&Box("wall", w.Size, {w.Center, Quaternion::Euler(0, w.Yaw, 0)}));
    auto& c = Walker("c", {0, 1, 0}, GetParam().Velocity);
    // Checks for sinking on every step, since a character that enters a wall and is pushed out
    // again would still end in the right place.
    for (int i = 0; i < 50; ++i) {
        T.StepFrame();
        for (const auto* w : walls)
            ASSERT_LT(Sunk(c, *w), 1e-3f) << "step " << i;
    }
    const Vector3 p = Position(c);
    EXPECT_NEAR(p.x, GetParam().Expected.x, 0.02f);
    EXPECT_NEAR(p.y, GetParam().Expected.y, 1e-3f);
    EXPECT_NEAR(p.z, GetParam().Expected.z, 0.02f);
    EXPECT_TRUE(c.Flags() & Physics::CollisionSides);
}

// Test names may hold only letters, digits and underscores, so the spaces in the case names are
// replaced.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsSliding, ::testing::ValuesIn(SlideCases), [](const auto& info) {
    std::string name = info.param.Name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

class PhysicsFastMove : public PhysicsCharacterMovement, public ::testing::WithParamInterface<float> {};

// At 10000 units per second one step covers 200 units, far more than the wall's 0.05, so checking
// only the end position of a step would miss the wall. The slowest speed still covers 4 units in
// 20 frames, enough to reach the wall 2.475 units away.
TEST_P(PhysicsFastMove, NeverPassesThroughAThinWall) {
    Floor(2000);
    auto& wall = Box("wall", {0.05f, 3, 40}, {{3, 1, 0}});
    auto& c = Walker("c", {0, 1, 0}, {GetParam(), 0, 0});
    T.StepFrames(20);
    EXPECT_NEAR(Position(c).x, 3 - 0.025f - 0.5f, 1e-3f);
    EXPECT_LT(Sunk(c, wall), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PhysicsFastMove, ::testing::Values(10.0f, 100.0f, 1000.0f, 10000.0f));

TEST_F(PhysicsCharacterMovement, MoveTakesTheWholeDisplacementUpToTheWall) {
    Box("wall", {0.05f, 3, 40}, {{3, 1, 0}});
    auto& c = Character("c", {0, 1, 0});
    const uint8_t flags = c.Move({500, 0, 0});
    EXPECT_TRUE(flags & Physics::CollisionSides);
    EXPECT_NEAR(Position(c).x, 2.475f, 1e-3f);
    // The controller is touching the wall here, and a move along its face must still go the full
    // distance.
    c.Move({0, 0, 7});
    EXPECT_NEAR(Position(c).z, 7.0f, 1e-4f) << "no gravity in Move";
    EXPECT_NEAR(Position(c).y, 1.0f, 1e-4f);
}

struct RampCase {
    float Degrees;
    bool Climbs;
};

class PhysicsRamp : public PhysicsCharacterMovement, public ::testing::WithParamInterface<RampCase> {};

TEST_P(PhysicsRamp, WalkableSlopesAreClimbedAndSteepOnesBlock) {
    Floor();
    // A turn about z lifts the +x end. The ramp is centred at floor height, so its lower half lies
    // under the floor and its surface comes out just before x = 6. Unhindered, the walker would
    // reach x = 10 in two seconds, while a ramp that blocks must hold it below 6.
    Box("ramp", {12, 0.2f, 10}, {{6, 0, 0}, Quaternion::Euler(0, 0, GetParam().Degrees)});
    auto& c = Walker("c", {2, 1, 0}, {4, 0, 0});
    T.StepSeconds(2);
    if (GetParam().Climbs) {
        EXPECT_GT(Position(c).y, 2.0f);
        EXPECT_TRUE(c.IsGrounded());
    } else {
        EXPECT_NEAR(Position(c).y, 1.0f, 0.05f);
        EXPECT_LT(Position(c).x, 6.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, PhysicsRamp,
                         ::testing::Values(RampCase{20, true}, RampCase{35, true}, RampCase{60, false}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.Degrees)) + "Degrees";
                         });

TEST_F(PhysicsCharacterMovement, CharactersAreSolidToEachOtherButTriggersAreNot) {
    Floor();
    Box("gate", {1, 3, 10}, {{0, 1, 0}, {}, 0, true});
    auto& a = Walker("a", {-4, 1, 0}, {3, 0, 0});
    auto& b = Walker("b", {4, 1, 0}, {-3, 0, 0});
    T.StepSeconds(3);
    EXPECT_LT(Position(a).x, Position(b).x) << "passed through each other";
    // Two radii of 0.5 make 1.0 the closest the centres may get. The pair meets after about 1.17 s
    // and then keeps pushing for the rest of the three seconds.
    EXPECT_GE(Vector3::Distance(Position(a), Position(b)), 1.0f - 1e-3f);
    EXPECT_LT(Sunk(a, b), 1e-3f);

    // Runs along z = 3, clear of the other two but still through the gate, which reaches from z =
    // -5 to 5.
    auto& runner = Walker("runner", {-4, 1, 3}, {4, 0, 0});
    T.StepSeconds(2);
    EXPECT_GT(Position(runner).x, 3.5f) << "a trigger blocked the way";
}

// A character pressed against a gate stays in its neighbourhood while the gate's flag flips:
// the gate blocks exactly while it is solid, from either side.
TEST_F(PhysicsCharacterMovement, AGateBlocksWhileSolidAndLetsThroughWhileATrigger) {
    Floor();
    Physics::BoxCollider& gate = Box("gate", {1, 3, 10}, {{0, 1, 0}});
    auto& c = Walker("c", {-3, 1, 0}, {2, 0, 0});
    T.StepSeconds(2);
    EXPECT_LT(Position(c).x, -0.5f) << "went through the solid gate";
    // Flips the flag in the middle of the run, with the character pressed against the gate at
    // about x = -1. The change has to take effect without the character leaving and coming back.
    gate._isTrigger = true;
    T.StepSeconds(1.5f);
    EXPECT_GT(Position(c).x, 0.5f) << "the gate blocked as a trigger";
    gate._isTrigger = false;
    c.GetGameObject().GetComponent<Driver>()->Velocity = {-2, 0, 0};
    // Without the gate, two seconds at -2 would carry the character back to about x = -2, so
    // staying above 0.5 shows that it blocks again.
    T.StepSeconds(2);
    EXPECT_GT(Position(c).x, 0.5f) << "went back through the solid gate";
    EXPECT_LT(Sunk(c, gate), 1e-3f);
}

TEST_F(PhysicsCharacterMovement, InactiveControllerRefusesToMove) {
    auto& c = Character("c", {0, 1, 0});
    c.SetEnabled(false);
    // Capturing starts after the controller is disabled, so the single error counted below comes
    // from Move.
    Core::LogCapture log;
    c.Move({1, 0, 0});
    EXPECT_EQ(Position(c).x, 0.0f);
    EXPECT_EQ(log.Messages(Core::LogLevel::Error).size(), 1u);
}

// Characters running about in a walled arena at up to 30 units per second never leave it
// and never end a step inside each other.
TEST_F(PhysicsCharacterMovement, CrowdStaysInsideAWalledArena) {
    Floor(20);
    const float half = 10;
    // Each wall is 22 long and reaches the outer faces of its neighbours, which leaves no gap at
    // the corners. The inner faces are at 10, so a centre can get no further than 9.5.
    Box("north", {2 * half + 2, 3, 1}, {{0, 1, half + 0.5f}});
    Box("south", {2 * half + 2, 3, 1}, {{0, 1, -half - 0.5f}});
    Box("east", {1, 3, 2 * half + 2}, {{half + 0.5f, 1, 0}});
    Box("west", {1, 3, 2 * half + 2}, {{-half - 0.5f, 1, 0}});
    Box("pillar", {2, 3, 2}, {{0, 1, 0}, Quaternion::Euler(0, 30, 0)});
    Core::Random random(5);
    std::vector<CharacterController*> crowd;
    // A spacing of 1.5 against a diameter of 1 starts the crowd without overlaps, from x = -8 to
    // 8.5.
    for (int i = 0; i < 12; ++i)
        crowd.push_back(&Walker("c" + std::to_string(i), {-8.0f + 1.5f * static_cast<float>(i), 1, -6}, {}));

    for (int step = 0; step < 500; ++step) {
        if (step % 25 == 0)
            for (CharacterController* c : crowd)
                c->GetGameObject().GetComponent<Driver>()->Velocity = {random.Range(-30.0f, 30.0f), 0,
                                                                       random.Range(-30.0f, 30.0f)};
        T.StepFrame();
        for (size_t i = 0; i < crowd.size(); ++i) {
            const Vector3 p = Position(*crowd[i]);
            ASSERT_LE(std::fabs(p.x), half - 0.5f + 1e-3f) << "step " << step;
            ASSERT_LE(std::fabs(p.z), half - 0.5f + 1e-3f) << "step " << step;
            ASSERT_NEAR(p.y, 1.0f, 0.05f) << "step " << step;
            // Characters may overlap each other by up to 0.05, which is looser than the 1e-3
            // allowed at the walls.
            for (size_t j = i + 1; j < crowd.size(); ++j)
                ASSERT_LT(Sunk(*crowd[i], *crowd[j]), 0.05f) << "step " << step;
        }
    }
}

} // namespace
} // namespace PhysicsTest
