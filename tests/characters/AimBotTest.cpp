/*
 * Spawns a player and bots in the arena fixture, steps physics frame by frame and reads back whom
 * the AimBot targets, where its marker hangs and how far the body has turned. Target changes come
 * from enemies entering or leaving its range, or from a target's death. With aiming switched off
 * in the saved settings, movement alone decides the facing.
 */
#include "characters/AimBot.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "support/Arena.h"

#include <gtest/gtest.h>

namespace {

using Characters::AimBot;
using Characters::Character;
using Core::Vector3;
using TestSupport::ArenaTest;

// The shipped player aims within 6 units, turning 8 degrees per physics step.
AimBot& AimOf(Character& player) { return *player.GetGameObject().GetComponentInChildren<AimBot>(true); }

// Measures the body's rotation rather than the character's own transform, because turning is
// applied to the body. The result is in degrees.
float BodyAngleTo(Character& player, const Vector3& direction) {
    return Core::Quaternion::Angle(player.Control->CurrentBodyTransf().Rotation(),
                                   Core::Quaternion::LookRotation(direction));
}

TEST_F(ArenaTest, AimLocksTheFirstEnemyInRangeAndNeverATeammate) {
    Character& player = A.SpawnPlayer({0, 0, 0});
    AimBot& aim = AimOf(player);
    // Looked up before there is an enemy, while the marker still hangs under the aim object;
    // locking a target moves it to that target, where this lookup would miss it.
    Core::GameObject& marker = *aim.GetGameObject().FindChild("TargetMarker");
    A.SpawnBot({2, 0, 0}, player.CommandID());
    A.T.StepFrame();
    EXPECT_FALSE(aim.Focusing()) << "a teammate is no target";

    Character& first = A.SpawnBot({0, 0, 5}, 1);
    A.T.StepFrame();
    EXPECT_EQ(aim.CurrentTarget(), &first);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_EQ(marker.Parent(), &first.GetGameObject());

    // This enemy is nearer, 3 units against 5, so a choice by distance would switch here.
    A.SpawnBot({0, 0, -3}, 2);
    A.T.StepFrame();
    EXPECT_EQ(aim.CurrentTarget(), &first) << "a second enemy entering is ignored";
}

// Turning follows the target even while the player walks the other way.
TEST_F(ArenaTest, AimTurnsTheBodyTowardTheTargetByAtMostEightDegreesPerStep) {
    Character& player = A.SpawnPlayer({0, 0, 0});
    Character& target = A.SpawnBot({5, 0, 0});
    player.SetMovementDirection(Vector3::Back());
    Core::Transform& body = player.Control->CurrentBodyTransf();
    // Recomputed on each call because the player walks away from the starting point. Height is
    // dropped so that only the heading counts.
    const auto toTarget = [&] {
        Vector3 d = target.GetTransform().Position() - player.GetTransform().Position();
        return Vector3{d.x, 0, d.z};
    };
    int fullTurns = 0;
    for (int step = 0; step < 16; ++step) {
        const Core::Quaternion before = body.Rotation();
        A.T.StepFrame();
        const float turned = Core::Quaternion::Angle(before, body.Rotation());
        EXPECT_LE(turned, 8.001f) << "step " << step;
        fullTurns += turned > 7.99f ? 1 : 0;
    }
    // Nine full turns cover 72 degrees. The target starts 90 degrees to the side, but walking back
    // swings its direction toward forward, so less than 90 is needed.
    EXPECT_GE(fullTurns, 9) << "some 80 degrees, 8 at a time";
    EXPECT_LT(BodyAngleTo(player, toTarget()), 0.5f);
}

struct LossCase {
    const char* Name;
    bool Dies;
};

class AimRetarget : public ArenaTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(AimRetarget, TakesTheNextEnemyInRangeAtOnce) {
    Character& player = A.SpawnPlayer({0, 0, 0});
    AimBot& aim = AimOf(player);
    Character& first = A.SpawnBot({0, 0, 3}, 1);
    A.T.StepFrame();
    Character& second = A.SpawnBot({4, 0, 0}, 2);
    A.T.StepFrame();
    ASSERT_EQ(aim.CurrentTarget(), &first);

    // A death must hand over the target within the damage call, so no frame is stepped. Leaving
    // takes a step, since range is noticed by physics; 20 units is well beyond the range of 6.
    if (GetParam().Dies) {
        first.TryDamage(1000, nullptr, false);
        EXPECT_EQ(aim.CurrentTarget(), &second) << "inside the death itself";
    } else {
        first.GetTransform().SetPosition({0, 0, 20});
        A.T.StepFrame();
        EXPECT_EQ(aim.CurrentTarget(), &second);
    }
    EXPECT_EQ(aim.GetGameObject().FindChild("TargetMarker"), nullptr) << "the marker went with the target";
    EXPECT_NE(second.GetGameObject().FindChild("TargetMarker"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Losses, AimRetarget,
                         ::testing::Values(LossCase{"TargetDies", true}, LossCase{"TargetLeaves", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ArenaTest, AimOffShowsTheIndicatorAndOnlyMovementTurns) {
    // Saved before the spawn, because the player is expected to be set up accordingly without any
    // step.
    A.Saved.SetAimBot(false);
    Character& player = A.SpawnPlayer({0, 0, 0});
    AimBot& aim = AimOf(player);
    EXPECT_FALSE(aim.GetGameObject().ActiveSelf());
    EXPECT_TRUE(player.GetGameObject().FindChild("DirectionIndicator")->ActiveSelf());

    A.SpawnBot({5, 0, 0});
    player.SetMovementDirection(Vector3::Back());
    // Thirty steps of at most 8 degrees allow 240, more than the half turn needed to face back.
    A.T.StepFrames(30);
    EXPECT_FALSE(aim.Focusing());
    EXPECT_LT(BodyAngleTo(player, Vector3::Back()), 0.01f);
}

} // namespace
