/*
 * Checks a relay that stands between input controls and the game: controls call it or set its move
 * vector, and listeners are told about attack, ability and spell. Each event comes into being with
 * its first listener, and calls before that are harmless. The last test drives the relay through a
 * joystick.
 */
#include "characters/InputReader.h"

#include "platform/ui/FixedJoystick.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Characters;
using Core::Vector2;

namespace {

TEST(InputReader, EventsAreAbsentUntilTheirFirstListenerAndCallingThemThenDoesNothing) {
    InputReader relay;
    relay.CallAttack();
    relay.CallAbility();
    relay.CallSpell();
    EXPECT_EQ(relay.OnAttack(), nullptr);
    EXPECT_EQ(relay.OnAbility(), nullptr);
    EXPECT_EQ(relay.OnSpell(), nullptr);

    relay.AddOnAbilityListener([] {});
    EXPECT_EQ(relay.OnAttack(), nullptr);
    ASSERT_NE(relay.OnAbility(), nullptr);
    EXPECT_EQ(relay.OnAbility()->ListenerCount(), 1);
}

TEST(InputReader, EachCallRaisesOnlyItsOwnEventAndRemovedListenersStaySilent) {
    InputReader relay;
    std::vector<std::string> calls;
    // The returned connection is kept so that this listener can be removed later; the second
    // attack call must then add nothing to the list.
    auto attack = relay.AddOnAttackListener([&] { calls.push_back("attack"); });
    relay.AddOnAbilityListener([&] { calls.push_back("ability"); });
    relay.AddOnSpellListener([&] { calls.push_back("spell"); });

    relay.CallSpell();
    relay.CallAttack();
    relay.CallAbility();
    attack.Disconnect();
    relay.CallAttack();

    EXPECT_EQ(calls, (std::vector<std::string>{"spell", "attack", "ability"}));
}

TEST(InputReader, AListenerOwnedByADestroyedObjectIsNoLongerCalled) {
    InputReader relay; // a data asset: it outlives the scene's objects
    TestSupport::TestWorld t;
    Core::GameObject& owner = t.Create("old player");
    int calls = 0;
    // Passing the owner ties the listener to that object's life, so no explicit disconnect is
    // needed when it is destroyed.
    relay.AddOnAttackListener(owner, [&] { ++calls; });
    relay.CallAttack();
    t.World.Destroy(owner);
    relay.CallAttack();
    EXPECT_EQ(calls, 1);
}

TEST(InputReader, ResetZeroesTheMoveInput) {
    InputReader relay;
    relay.SetInput({0.3f, -1.0f});
    EXPECT_EQ(relay.MoveInput, (Vector2{0.3f, -1.0f}));
    relay.Reset();
    EXPECT_EQ(relay.MoveInput, Vector2::Zero());
}

// The relay holds the joystick's final vector: a deflection inside the dead zone replaces a
// previous one with zero, and so does letting go.
TEST(InputReader, HoldsTheJoysticksFinalVectorDeadZoneIncluded) {
    InputReader relay;
    TestSupport::TestWorld t;
    auto& stick = t.CreateWith<UI::FixedJoystick>("joystick");
    stick.inputReader = &relay;
    // With a radius of 100 around (100, 100), a pointer offset divided by 100 is the deflection.
    stick._center = {100, 100};
    stick._backgroundRadius = 100;
    stick._deadZone = 0.1f;

    struct Step {
        const char* Label;
        Vector2 Pointer;
        Vector2 Expected;
    };
    // An offset of 5 gives 0.05, inside the dead zone of 0.1, and becomes zero. One of -20 gives
    // -0.2 and isn't rescaled. The offset (300, 400) is 500 long and is cut to length 1, giving
    // (0.6, 0.8).
    const Step steps[] = {
        {"full deflection", {100, 200}, {0, 1}},
        {"inside the dead zone", {105, 100}, {0, 0}},
        {"just past the dead zone", {80, 100}, {-0.2f, 0}},
        {"beyond the rim", {400, 500}, {0.6f, 0.8f}},
    };
    stick.PointerDown(steps[0].Pointer);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Label);
        stick.Drag(s.Pointer);
        EXPECT_NEAR(relay.MoveInput.x, s.Expected.x, 1e-5f);
        EXPECT_NEAR(relay.MoveInput.y, s.Expected.y, 1e-5f);
    }
    stick.PointerUp();
    EXPECT_EQ(relay.MoveInput, Vector2::Zero());
}

} // namespace
