/*
 * Presses, drags and releases a joystick and checks its input vector, its handle position and what
 * it passes to the input relay. The pointer's offset from the centre is divided by the background
 * radius. The axis option is applied before both the dead zone and the normalising, so a dropped
 * axis counts for neither. Letting go, dropping the input or hiding the joystick sends a zero
 * vector to the relay, and drags count only after a press.
 */
#include "platform/core/Log.h"
#include "platform/ui/FixedJoystick.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Core;
using namespace UI;
using ::testing::ElementsAre;

namespace {

// Stands in for the game's input relay: remembers every vector handed to it.
class RecordingRelay : public IInputRelay {
public:
    std::vector<Vector2> Inputs;
    void SetInput(Vector2 rawInput) override { Inputs.push_back(rawInput); }
};

// Gives the joystick its relay, centre and radius before any pointer event. With a radius of 100,
// an offset in screen units reads as a percentage of full deflection.
class UiJoystick : public ::testing::Test {
protected:
    RecordingRelay relay; // declared first: the joystick lets go into it when the world tears down
    TestSupport::TestWorld T;
    FixedJoystick& stick = T.CreateWith<FixedJoystick>("joystick");
    const Vector2 center{200, 150};

    void SetUp() override {
        stick.inputReader = &relay;
        stick._center = center;
        stick._backgroundRadius = 100;
    }
};

// Compares with a small tolerance, since dividing by the radius and normalising can round.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST_F(UiJoystick, ThePointersOffsetBecomesTheInputVector) {
    struct Case {
        const char* Label;
        float DeadZone;
        AxisOptions Axes;
        Vector2 Offset; // screen units from the centre
        Vector2 Expected;
    };
    // The offset (300, 400) becomes (3, 4), whose length 5 brings it down to (0.6, 0.8), while
    // (30, -40) has length 0.5 and is kept. The dead zone includes its edge: length 0.25 against
    // 0.25 gives zero. Past the edge the vector is not rescaled, so 0.11 against 0.1 stays 0.11.
    const Case cases[] = {
        {"half way right", 0, AxisOptions::Both, {50, 0}, {0.5f, 0}},
        {"diagonal inside", 0, AxisOptions::Both, {30, -40}, {0.3f, -0.4f}},
        {"exactly the rim", 0, AxisOptions::Both, {0, 100}, {0, 1}},
        {"beyond the rim is normalised", 0, AxisOptions::Both, {300, 400}, {0.6f, 0.8f}},
        {"inside the dead zone", 0.1f, AxisOptions::Both, {5, 0}, {0, 0}},
        {"on the dead zone's edge", 0.25f, AxisOptions::Both, {0, 25}, {0, 0}},
        {"just past the dead zone keeps its length", 0.1f, AxisOptions::Both, {0, -11}, {0, -0.11f}},
        {"horizontal only drops y", 0, AxisOptions::Horizontal, {30, 90}, {0.3f, 0}},
        {"vertical only drops x", 0, AxisOptions::Vertical, {30, 90}, {0, 0.9f}},
        {"the dead zone sees the remaining axis", 0.2f, AxisOptions::Horizontal, {10, 90}, {0, 0}},
        {"normalised after the axis is dropped", 0, AxisOptions::Vertical, {300, -400}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        stick._deadZone = c.DeadZone;
        stick._axisOptions = c.Axes;
        // The previous case's release also reached the relay. Without clearing, the count below
        // would include it.
        relay.Inputs.clear();
        stick.PointerDown(center + c.Offset);
        ExpectNear(stick.Input(), c.Expected);
        ASSERT_EQ(relay.Inputs.size(), 1u);
        EXPECT_EQ(relay.Inputs.back(), stick.Input()) << "the relay gets the same vector";
        stick.PointerUp();
    }
}

TEST_F(UiJoystick, EveryAssignmentReachesTheRelayAndReleaseReturnsToZero) {
    stick.Drag(center + Vector2{50, 0}); // not pressed: ignored
    EXPECT_TRUE(relay.Inputs.empty());

    stick.PointerDown(center + Vector2{0, 50});
    stick.Drag(center + Vector2{0, 50}); // the same vector is passed on again
    stick.Drag(center + Vector2{-100, 0});
    stick.PointerUp();
    // The repeated vector shows that the relay is not told of changes only; the closing zero comes
    // from the release.
    EXPECT_THAT(relay.Inputs, ElementsAre(Vector2{0, 0.5f}, Vector2{0, 0.5f}, Vector2{-1, 0}, Vector2{0, 0}));
    EXPECT_EQ(stick.HandlePosition(), center) << "the handle is back in the centre";
    EXPECT_FALSE(stick.IsPressed());
}

TEST_F(UiJoystick, TheHandleFollowsTheVectorWithinItsRange) {
    stick._handleRange = 0.5f;
    stick.PointerDown(center + Vector2{400, 0});
    // The offset of 400 is normalised to 1, then the range 0.5 times the radius 100 puts the
    // handle 50 units from the centre.
    ExpectNear(stick.HandlePosition(), center + Vector2{50, 0});
}

TEST_F(UiJoystick, DroppingTheInputZeroesItMidDrag) {
    stick.PointerDown(center + Vector2{80, 0});
    stick.DropInput();
    EXPECT_EQ(relay.Inputs.back(), Vector2::Zero());
    // With no new press, this drag is ignored and the input stays at zero.
    stick.Drag(center + Vector2{80, 0});
    EXPECT_EQ(stick.Input(), Vector2::Zero()) << "a drop also ends the drag";
}

TEST_F(UiJoystick, SwitchingTheJoystickOffLetsGo) {
    stick.PointerDown(center + Vector2{80, 0});
    // Hiding the object in mid press acts as a release, so the relay is not left with the last
    // deflection.
    stick.GetGameObject().SetActive(false);
    EXPECT_EQ(relay.Inputs.back(), Vector2::Zero());
    stick.PointerDown(center + Vector2{80, 0});
    EXPECT_EQ(stick.Input(), Vector2::Zero()) << "a hidden joystick takes no pointer";
}

TEST_F(UiJoystick, WorksWithoutARelayAndRefusesAZeroRadius) {
    stick.inputReader = nullptr;
    stick.PointerDown(center + Vector2{50, 0});
    ExpectNear(stick.Input(), {0.5f, 0});

    LogCapture log;
    stick._backgroundRadius = 0;
    // The press above is still held, which this step needs: an unpressed drag would be ignored
    // before the radius mattered. The earlier input of 0.5 is replaced by zero and an error is
    // logged.
    stick.Drag(center + Vector2{50, 0});
    EXPECT_EQ(stick.Input(), Vector2::Zero());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "background radius"));
}

} // namespace
