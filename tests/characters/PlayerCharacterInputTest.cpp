/*
 * Runs the battle HUD's input binder against a character in a simulated arena. Joystick drags
 * write a vector into the shared InputReader, the binder copies it to the player's movement
 * direction when a frame is stepped, and attack or ability events raised on the relay reach the
 * bound character. In the other direction, damage plays the overlay, while cooldowns and body
 * changes show on the buttons, masks and icon. Checks on movement and button state therefore step
 * a frame before they look.
 */
#include "characters/PlayerCharacterInput.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "characters/actions/AtackAction.h"
#include "platform/core/Log.h"
#include "platform/ui/FixedJoystick.h"
#include "progression/Monster.h"
#include "support/Arena.h"

#include <gtest/gtest.h>

using namespace Characters;
using Core::Vector2;
using Core::Vector3;

namespace {

// The battle HUD's input part bound to a player in an arena, with a joystick on the relay.
struct Rig {
    // Declared first and so destroyed last: the joystick and the binder in the arena hold pointers
    // to it, and the binder writes to it when it is destroyed.
    InputReader relay;    // the shared asset outlives the scene
    Core::LogCapture log; // the charged attack's perk may be missing: keep its warning quiet
    TestSupport::Arena A;
    Character& player = A.SpawnPlayer({0, 0, 0});
    // Members are initialised in declaration order, so the arena has to stand above this line and
    // the HUD object above the widgets, which are created as its children.
    Core::GameObject& hud = A.T.Create("hud");
    UI::FixedJoystick& stick = Widget<UI::FixedJoystick>("joystick");
    UI::Button& a1Button = Widget<UI::Button>("attack button");
    UI::Button& a2Button = Widget<UI::Button>("ability button");
    UI::Image& a1Mask = Widget<UI::Image>("attack mask");
    UI::Image& a2Mask = Widget<UI::Image>("ability mask");
    UI::Image& a2Icon = Widget<UI::Image>("ability icon");
    UI::UiAnimation& overlay = Widget<UI::UiAnimation>("damage overlay");
    PlayerCharacterInput* input = nullptr;

    Rig() {
        stick.inputReader = &relay;
        stick._center = {100, 100};
        stick._backgroundRadius = 100;
        stick._deadZone = 0.1f;

        Core::GameObject& binder = A.T.Create("input", &hud);
        // The binder stays inactive while its pointers are assigned, so it becomes active with its
        // fields filled in. Activating it earlier would let it run on null widgets.
        binder.SetActive(false);
        input = &binder.AddComponent<PlayerCharacterInput>();
        input->_inputReader = &relay;
        input->_a1Button = &a1Button;
        input->_a2Button = &a2Button;
        input->_a1Mask = &a1Mask;
        input->_a2Mask = &a2Mask;
        input->_a2Icon = &a2Icon;
        input->_damageOverlay = &overlay;
        binder.SetActive(true);
        input->ResetInputReader();
        input->SetCharacter(&player);
    }

    template <typename W> W& Widget(const std::string& name) { return A.T.Create(name, &hud).AddComponent<W>(); }

    // Drags the joystick to this offset from its centre, in background radii.
    void Drag(Vector2 deflection) {
        // The press is sent once, so repeated calls continue the same gesture. With centre (100,
        // 100) and radius 100, a deflection of {0.05, 0} lands on (105, 100), which is inside the
        // dead zone of 0.1.
        if (!stick.IsPressed())
            stick.PointerDown(stick._center);
        stick.Drag(stick._center + deflection * stick._backgroundRadius);
    }
    Vector3 Position() const { return player.GetTransform().Position(); }
};

TEST(PlayerCharacterInput, TheJoysticksVectorSteersAndADeflectionInsideTheDeadZoneStops) {
    Rig r;
    // Up on the joystick is forward in the world: the stick's y becomes movement along z, and x
    // stays near zero.
    r.Drag({0, 1});
    r.A.T.StepFrames(10);
    EXPECT_GT(r.Position().z, 0.5f);
    EXPECT_NEAR(r.Position().x, 0.0f, 1e-3f);

    r.Drag({0.05f, 0});
    // The relay is zero as soon as the drag is handled, before a frame is stepped; the player's
    // own direction follows one frame later.
    EXPECT_EQ(r.relay.MoveInput, Vector2::Zero());
    r.A.T.StepFrame(); // this frame's physics step ran before the new direction was copied
    EXPECT_EQ(r.player.MovementDirection(), Vector3::Zero());
    const Vector3 stopped = r.Position();
    r.A.T.StepFrames(10);
    EXPECT_NEAR(r.Position().x, stopped.x, 1e-3f);
    EXPECT_NEAR(r.Position().z, stopped.z, 1e-3f);
}

TEST(PlayerCharacterInput, WhileMovementIsLockedTheJoystickChangesNothing) {
    Rig r;
    r.Drag({1, 0});
    // This frame carries {1, 0} to the player before the lock. Without it there would be no last
    // direction to keep.
    r.A.T.StepFrame();
    r.player.SetMovementLocked(true);
    r.Drag({0, -1});
    r.A.T.StepFrames(5);
    EXPECT_EQ(r.player.MovementDirection(), (Vector3{1, 0, 0})); // the last direction stays

    // The drag made under the lock is still held in the relay, so the first frame after unlocking
    // applies {0, -1} with no new touch.
    r.player.SetMovementLocked(false);
    r.A.T.StepFrame();
    EXPECT_EQ(r.player.MovementDirection(), (Vector3{0, 0, -1}));
}

TEST(PlayerCharacterInput, TheRelaysEventsCallTheBoundCharactersAttacks) {
    Rig r;
    // The body the player spawns with has no ability, so the player needs the boulderkin body
    // before CallAbility can have an effect.
    r.player.Control->SwipeBody(r.A.Monster("boulderkin"));
    int attacks = 0, abilities = 0;
    r.player.OnAttack.AddListener([&] { ++attacks; });
    r.player.OnAttack2.AddListener([&](const Progression::MonsterAbilityDescription&) { ++abilities; });

    r.relay.CallAttack();
    EXPECT_EQ(attacks, 1);
    // The ability is asked for only after the character has recovered from the attack.
    r.A.WaitUntilReady(r.player);
    r.relay.CallAbility();
    EXPECT_EQ(abilities, 1);
}

TEST(PlayerCharacterInput, RebindingMovesTheAttacksButKeepsTheOldOverlayBinding) {
    Rig r;
    Character& next = r.A.SpawnPlayer({10, 0, 0});
    int oldAttacks = 0, newAttacks = 0;
    r.player.OnAttack.AddListener([&] { ++oldAttacks; });
    next.OnAttack.AddListener([&] { ++newAttacks; });

    r.input->SetCharacter(&next);
    r.relay.CallAttack();
    EXPECT_EQ(oldAttacks, 0);
    EXPECT_EQ(newAttacks, 1);
    // One listener means that the binder let go of the old character when it took the new one. A
    // leftover listener would make one press strike with both.
    EXPECT_EQ(r.relay.OnAttack()->ListenerCount(), 1);

    // The overlay still listens to the first character as well as the new one, so a hit on either
    // adds a play: the count goes to 1, then to 2.
    r.player.DamageWithoutCheck(5);
    EXPECT_EQ(r.overlay.PlayCount(), 1);
    next.DamageWithoutCheck(5);
    EXPECT_EQ(r.overlay.PlayCount(), 2);
}

TEST(PlayerCharacterInput, TheOverlayFlashesOnDamageOnly) {
    Rig r;
    r.player.DamageWithoutCheck(10);
    r.player.Heal(10, true);
    r.player.Heal(10, true); // beyond the maximum: still a heal
    EXPECT_EQ(r.overlay.PlayCount(), 1);
}

TEST(PlayerCharacterInput, TheAttackButtonShowsTheMainAttacksCooldown) {
    Rig r;
    Abilities::AtackAction& attack = *r.player.AttactAbility;
    // The button and mask are read after a frame, when the binder has had a chance to refresh
    // them.
    r.A.T.StepFrame();
    EXPECT_TRUE(r.a1Button.Interactable());
    EXPECT_FLOAT_EQ(r.a1Mask.FillAmount(), 0.0f);

    r.relay.CallAttack();
    r.A.T.StepFrame();
    EXPECT_FALSE(r.a1Button.Interactable());
    EXPECT_NEAR(r.a1Mask.FillAmount(), attack.CurrentCooldown() / attack.Cooldown(), 1e-6f);
    // The ratio above would match whichever way the cooldown ran. This bound shows that the mask
    // starts nearly full and empties, because just one frame has passed since the attack.
    EXPECT_GT(r.a1Mask.FillAmount(), 0.5f);

    r.A.WaitUntilReady(r.player);
    r.A.T.StepFrame();
    EXPECT_TRUE(r.a1Button.Interactable());
    EXPECT_FLOAT_EQ(r.a1Mask.FillAmount(), 0.0f);
}

TEST(PlayerCharacterInput, TheAbilityButtonFollowsTheBody) {
    Rig r;
    const Progression::Monster& boulderkin = r.A.Monster("boulderkin");
    // A copy of the boulderkin card that keeps its ability but is moved to stage 0, so that the
    // stage, and not the presence of an ability, decides whether the button shows.
    Progression::Monster firstStageWithAbility = boulderkin;
    firstStageWithAbility.Id = "pebble_with_slam";
    firstStageWithAbility.MonsterBranchStage = 0;

    struct Case {
        const char* Label;
        const Progression::Monster* Card; // null: the first body of the template
        bool Shown;
    };
    const Case cases[] = {
        {"first stage without an ability", nullptr, false},
        {"first stage with an ability component", &firstStageWithAbility, false},
        {"second stage", &boulderkin, true},
    };
    // The cases share one player and run in order. The null card relies on the body the player
    // spawned with, so it has to come before any swap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        if (c.Card)
            r.player.Control->SwipeBody(*c.Card);
        r.A.T.StepFrame();
        EXPECT_EQ(r.a2Button.GetGameObject().ActiveSelf(), c.Shown);
    }
    // These checks rely on the last case having left the player in the boulderkin body.
    EXPECT_EQ(r.a2Icon.Sprite(), boulderkin.abilityDescription->GameplayButtonIcon);
    EXPECT_EQ(r.input->CashedA2(), r.player.Attact2Ability());
    EXPECT_TRUE(r.a2Button.Interactable());

    r.relay.CallAbility();
    r.A.T.StepFrame();
    EXPECT_FALSE(r.a2Button.Interactable());
    EXPECT_GT(r.a2Mask.FillAmount(), 0.9f);
}

TEST(PlayerCharacterInput, ASwapShowsTheNewAbilitysIcon) {
    Rig r;
    r.player.Control->SwipeBody(r.A.Monster("boulderkin"));
    r.A.T.StepFrame();
    Progression::Monster other = r.A.Monster("boulderkin");
    other.Id = "boulderkin_variant";
    other.abilityDescription->GameplayButtonIcon = "buttons/other_slam";
    r.player.Control->SwipeBody(other);
    // No frame is stepped after the second swap, so the icon has to change during SwipeBody
    // itself.
    EXPECT_EQ(r.a2Icon.Sprite(), "buttons/other_slam");
}

TEST(PlayerCharacterInput, ResettingOrDestroyingTheBinderZeroesTheRelay) {
    Rig r;
    r.relay.SetInput({0.5f, 0.5f});
    r.input->ResetInputReader();
    EXPECT_EQ(r.relay.MoveInput, Vector2::Zero());

    r.relay.SetInput({0.5f, 0.5f});
    // The check follows at once, without a frame. The relay outlives the scene, so a vector left
    // behind here could still steer the player of the next one.
    r.A.T.World.Destroy(r.input->GetGameObject());
    EXPECT_EQ(r.relay.MoveInput, Vector2::Zero());
}

} // namespace
