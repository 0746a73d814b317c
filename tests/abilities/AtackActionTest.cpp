/*
 * Pins down what one TryAction call on a bot's AttactAbility does: first the swing itself, with
 * its cooldowns, animation trigger, hit sphere and slash effect, then the choice of characters
 * that the sphere hits. Each test spawns bots into the arena, adds its listeners before the call
 * and reads counters, health and world objects straight after it, so the hits have to be dealt and
 * reported inside the call. The order in which bots are spawned is part of the crowd test, because
 * colliders are examined in order of registration.
 */
#include "characters/actions/AtackAction.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleEffect.h"
#include "support/Arena.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Characters::Character;
using Core::Vector3;
using TestSupport::ArenaTest;

// The shipped main attack: radius 1, cooldown 0.8, 12 damage on an ember_pup.
TEST_F(ArenaTest, SwingWithNobodyInRangeStillPlaysAndCoolsDown) {
    Character& user = A.SpawnBot({1, 0, 2});
    // The facing decides where the swing lands: from (1, 0, 2), one unit along +x and half a unit
    // up gives the sphere position (2, 0.5, 2) expected below.
    A.Face(user, Vector3::Right());
    Abilities::AtackAction& attack = *user.AttactAbility;
    int userHits = 0;
    attack.OnUserHit.AddListener([&](Character& who) {
        ++userHits;
        EXPECT_EQ(&who, &user);
    });

    attack.TryAction(user);

    // The event tells of the swing, not of a victim, so it fires once even though nobody was
    // reached.
    EXPECT_EQ(userHits, 1);
    EXPECT_FLOAT_EQ(attack.CurrentCooldown(), 0.8f);
    // The character keeps a cooldown apart from the ability's own 0.8, and the same call starts
    // both.
    EXPECT_FLOAT_EQ(user.MainCooldown(), 0.5f);
    EXPECT_TRUE(user.Control->CurrentAnimator->IsTriggerSet("Attack"));
    EXPECT_EQ(attack.HitSpherePosition(), Vector3(2, 0.5f, 2));
    Media::ParticleEffect& slash = *attack._slashFx;
    EXPECT_EQ(slash.GetGameObject().Parent(), &attack.GetGameObject()) << "a copy of its own";
    EXPECT_EQ(slash.EmittedCount(), 1);
    const Vector3 at = slash.GetTransform().Position();
    EXPECT_NEAR(at.x, 1.7f, 1e-5f);
    EXPECT_NEAR(at.y, 0.35f, 1e-5f);
    EXPECT_NEAR(at.z, 2.0f, 1e-5f);
    EXPECT_LT(Core::Quaternion::Angle(slash.GetTransform().Rotation(), user.Control->CurrentBodyTransf().Rotation()),
              0.01f);
}

struct CrowdCase {
    const char* Name;
    // Decides whose collider is registered first, and with it whether the user uses up a slot.
    bool UserFirst;
    size_t Hits;
};

class AtackActionCrowd : public ArenaTest, public ::testing::WithParamInterface<CrowdCase> {};

// Five enemies around the hit sphere's centre (0, 0.5, 1). The user's own collider overlaps
// the sphere too and takes one of the four slots when it was registered before them.
TEST_P(AtackActionCrowd, ExaminesAtMostFourColliders) {
    Character* user = GetParam().UserFirst ? &A.SpawnBot({0, 0, 0}, 1) : nullptr;
    std::vector<Character*> enemies;
    for (int i = 0; i < 5; ++i) {
        // 1.2566 is about a fifth of a full turn in radians, so the five stand evenly on a ring of
        // radius 0.6, well inside the sphere of radius 1. Each gets a team of its own, 2 to 6,
        // none of them the user's.
        const float angle = static_cast<float>(i) * 1.2566f;
        enemies.push_back(&A.SpawnBot({0.6f * std::sin(angle), 0, 1 + 0.6f * std::cos(angle)}, 2 + i));
    }
    if (!user)
        user = &A.SpawnBot({0, 0, 0}, 1);
    std::vector<Character*> hit;
    user->AttactAbility->OnHitTarget.AddListener([&](Character& target) { hit.push_back(&target); });

    user->AttactAbility->TryAction(*user);

    // Both the choice and the order count: with Hits at 3, the list must be enemies 0, 1 and 2 in
    // that order, while 3 and 4 keep full health.
    const std::vector<Character*> first(enemies.begin(), enemies.begin() + static_cast<long>(GetParam().Hits));
    EXPECT_EQ(hit, first) << "the earliest registered ones";
    for (size_t i = GetParam().Hits; i < enemies.size(); ++i)
        EXPECT_EQ(enemies[i]->Healty(), enemies[i]->Stats().Health);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtackActionCrowd,
                         ::testing::Values(CrowdCase{"UserRegisteredLast", false, 4},
                                           CrowdCase{"UserRegisteredFirst", true, 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TargetCase {
    const char* Name;
    bool Teammate;
    bool Invulnerable;
    // Kept apart from HealthLoss because an invulnerable enemy still raises the hit event while
    // losing nothing.
    int HitEvents;
    int HealthLoss;
};

class AtackActionTarget : public ArenaTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(AtackActionTarget, HitsWhatTryDamageAccepts) {
    const TargetCase& c = GetParam();
    Character& user = A.SpawnBot({0, 0, 0}, 1);
    Character& target = A.SpawnBot({0, 0, 1.5f}, c.Teammate ? 1 : 2);
    target.SetInvulnerable(c.Invulnerable);
    int hits = 0;
    user.AttactAbility->OnHitTarget.AddListener([&](Character& who) {
        ++hits;
        EXPECT_EQ(&who, &target);
    });

    user.AttactAbility->TryAction(user);

    EXPECT_EQ(hits, c.HitEvents);
    EXPECT_EQ(target.Stats().Health - target.Healty(), c.HealthLoss);
    Core::GameObject* fx = A.T.World.Find("BotHitFx");
    ASSERT_EQ(fx != nullptr, c.HitEvents > 0);
    if (fx) {
        EXPECT_EQ(fx->GetTransform().Position(), target.GetTransform().Position());
        // Outlasts the effect, which destroys its object, so fx must not be used after this step.
        A.T.StepSeconds(0.6);
        EXPECT_EQ(A.T.World.Find("BotHitFx"), nullptr) << "the effect removes itself once played";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AtackActionTarget,
                         ::testing::Values(TargetCase{"Enemy", false, false, 1, 12},
                                           TargetCase{"InvulnerableEnemy", false, true, 1, 0},
                                           TargetCase{"Teammate", true, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ArenaTest, OnlySolidCollidersOnTheCharacterLayersCount) {
    Character& user = A.SpawnBot({0, 0, 0}, 1);
    Character& target = A.SpawnBot({0, 0, 1.5f}, 2);
    // The layer changes while the object is off, so it comes back already on layer 0. At 1.5 ahead
    // the bot stands where the Enemy case above is hit, which leaves the layer as the only reason
    // for the miss.
    target.GetGameObject().SetActive(false);
    target.GetGameObject().SetLayer(0);
    target.GetGameObject().SetActive(true);
    // A bot's sensing volume is a trigger: it reaches the sphere but is never examined.
    Character& far = A.SpawnBot({0, 0, 9}, 3);
    int hits = 0;
    user.AttactAbility->OnHitTarget.AddListener([&](Character&) { ++hits; });

    user.AttactAbility->TryAction(user);

    EXPECT_EQ(hits, 0);
    EXPECT_EQ(target.Healty(), target.Stats().Health);
    EXPECT_EQ(far.Healty(), far.Stats().Health);
}

} // namespace
