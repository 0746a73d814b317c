/*
 * Checks how keyboard and mouse state becomes moves and calls on the relay. A test feeds key
 * changes into the key state, steps the world so that the linker runs, and then reads the relay.
 * The linker reacts to changes rather than to held keys, which lets a joystick share the same
 * relay. The setters can also fill its vector by hand, to be passed on at the next hand-over.
 */
#include "characters/PCKeyboardLinker.h"

#include "characters/InputReader.h"
#include "characters/KeyState.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Characters;
using Core::Vector2;

namespace {

// One window event: a key going down ('+') or up ('-').
struct KeyEvent {
    char Change;
    KeyCode Key;
};
using Frame = std::vector<KeyEvent>;

// A keyboard, a relay and a linker between them. The relay is declared first: it outlives
// the world, as the shared asset does.
struct Rig {
    InputReader relay;
    // Declared before the world for the same reason as the relay: members are destroyed in reverse
    // order, so the linker goes before the key state it points to.
    KeyState keys;
    TestSupport::TestWorld T;
    PCKeyboardLinker& linker = T.CreateWith<PCKeyboardLinker>("keyboard");

    Rig() {
        linker._inputReader = &relay;
        linker._keys = &keys;
    }

    // Feeds one frame's events and steps the world, which runs the linker's Update.
    void Play(const Frame& frame) {
        // Starts a new frame first, so presses and releases of the previous frame no longer count
        // as new, while held keys stay held.
        keys.NewFrame();
        for (const KeyEvent& e : frame)
            e.Change == '+' ? keys.Press(e.Key) : keys.Release(e.Key);
        T.StepFrame();
    }
};

constexpr KeyCode W = KeyCode::W, A = KeyCode::A, S = KeyCode::S, D = KeyCode::D;

TEST(PCKeyboardLinker, KeysAreReadInTheirFixedOrder) {
    struct Case {
        const char* Label;
        std::vector<Frame> Frames;
        Vector2 Expected;
    };
    // The later read wins within a frame: S comes after W and A after D, whatever the order of the
    // events. A release changes an axis only once neither of its keys is held, and then sets it to
    // 0. So W, then S, then releasing S leaves -1 although only W is still down.
    const Case cases[] = {
        {"W steers forward", {{{'+', W}}}, {0, 1}},
        {"W then S: the later press wins", {{{'+', W}}, {{'+', S}}}, {0, -1}},
        {"releasing S while W is held keeps -1", {{{'+', W}}, {{'+', S}}, {{'-', S}}}, {0, -1}},
        {"releasing W while S is held keeps -1", {{{'+', W}}, {{'+', S}}, {{'-', W}}}, {0, -1}},
        {"a repeated press of held W is not read again", {{{'+', W}}, {{'+', S}}, {{'+', W}}}, {0, -1}},
        {"W and S in one frame: S is read after W", {{{'+', S}, {'+', W}}}, {0, -1}},
        {"releasing W alone stops", {{{'+', W}}, {{'-', W}}}, {0, 0}},
        {"releasing both in one frame stops", {{{'+', W}, {'+', S}}, {{'-', W}, {'-', S}}}, {0, 0}},
        {"D and A in one frame: A is read after D", {{{'+', A}, {'+', D}}}, {-1, 0}},
        {"releasing A while D is held keeps -1", {{{'+', D}}, {{'+', A}}, {{'-', A}}}, {-1, 0}},
        {"releasing D alone stops sideways", {{{'+', D}, {'+', W}}, {{'-', D}}}, {0, 1}},
        {"both axes at once", {{{'+', W}, {'+', A}}}, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Rig r; // a clean keyboard and relay per case
        for (const Frame& f : c.Frames)
            r.Play(f);
        EXPECT_EQ(r.relay.MoveInput, c.Expected);
    }
}

TEST(PCKeyboardLinker, AnUnchangedKeyboardLeavesTheJoysticksVectorAlone) {
    Rig r;
    r.Play({{'+', W}});
    r.relay.SetInput({0.4f, -0.2f}); // the joystick moved afterwards
    // W is still held but nothing changed in this frame, so the linker writes nothing and the
    // joystick's vector survives.
    r.Play({});
    EXPECT_EQ(r.relay.MoveInput, (Vector2{0.4f, -0.2f}));
    // The release makes the linker hand over its whole vector, so the joystick's 0.4 sideways is
    // replaced by 0 as well.
    r.Play({{'-', W}});
    EXPECT_EQ(r.relay.MoveInput, Vector2::Zero());
}

TEST(PCKeyboardLinker, RightButtonAttacksMiddleButtonFiresTheAbility) {
    Rig r;
    std::vector<std::string> calls;
    r.relay.AddOnAttackListener([&] { calls.push_back("attack"); });
    r.relay.AddOnAbilityListener([&] { calls.push_back("ability"); });

    r.keys.NewFrame();
    // The left button is pressed too, and must raise neither event. The middle button goes down
    // before the right one, yet the attack is expected first: the order of reading decides, not
    // the order of pressing.
    r.keys.PressMouse(MouseButton::Left);
    r.keys.PressMouse(MouseButton::Middle);
    r.keys.PressMouse(MouseButton::Right);
    r.T.StepFrame();
    r.keys.NewFrame(); // still held: no new press
    r.T.StepFrame();

    EXPECT_EQ(calls, (std::vector<std::string>{"attack", "ability"}));
}

TEST(PCKeyboardLinker, SettersMarkTheInputForTheNextHandOver) {
    Rig r;
    r.linker.SetMoveHorizontal(0.5f);
    r.linker.SetMoveVertical(-0.25f);
    EXPECT_EQ(r.relay.MoveInput, Vector2::Zero()); // nothing until the hand-over
    r.linker.TryAssignRawData();
    EXPECT_EQ(r.relay.MoveInput, (Vector2{0.5f, -0.25f}));
    EXPECT_FALSE(r.linker.IsDirty());

    // Overwrites the relay from outside, so that the next hand-over can be seen to bring back the
    // linker's own stored vector.
    r.relay.SetInput({1, 1});
    r.linker.SetAttack(true); // only marks: the same vector is handed over again
    r.linker.TryAssignRawData();
    EXPECT_EQ(r.relay.MoveInput, (Vector2{0.5f, -0.25f}));
}

TEST(PCKeyboardLinker, WithoutAKeySourceTheFrameDoesNothing) {
    Rig r;
    r.linker._keys = nullptr;
    // Leaves the input marked, so a frame that went on to the hand-over would show 1 on the relay.
    // Zero proves that it stopped before that.
    r.linker.SetMoveVertical(1.0f);
    r.T.StepFrame();
    EXPECT_EQ(r.relay.MoveInput, Vector2::Zero());
}

} // namespace
