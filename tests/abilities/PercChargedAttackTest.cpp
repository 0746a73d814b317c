/*
 * Runs a charged attack that switches its connected perk on for the length of one swing. The
 * fixture gives a bot the boulderkin body, supplies the perk from a template, and lets the probe
 * perk and the attack's events write into one shared journal. The order of lines in that journal
 * is what proves when the perk was on. The tests cover a plain swing, the limit on targets and a
 * perk that was already on.
 */
#include "abilities/active/PercChargedAttack.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/PercBase.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Characters::Character;
using Core::Vector3;
using TestSupport::ArenaTest;

using Journal = std::shared_ptr<std::vector<std::string>>;

class ProbePerc : public Abilities::PercBase {
public:
    // Held by shared pointer and listed in DesignerFields, so the perk made from the template
    // writes into the same journal as the fixture.
    Journal Log = std::make_shared<std::vector<std::string>>();

    PercMission Mission() const override { return PercMission::Attack; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("Log", &ProbePerc::Log));
    }

protected:
    void OnPercEnable() override { Log->push_back("perc on"); }
    void OnPercDisable() override { Log->push_back("perc off"); }
};

// boulderkin: charged attack with cooldown 8 and the perk "aftershock", 19 damage.
class ChargedAttackTest : public ArenaTest {
protected:
    void SetUp() override {
        Core::GameObject& perc = A.T.World.CreateTemplate("Aftershock");
        perc.AddComponent<ProbePerc>().Log = journal;
        // The source is registered before SwipeBody, because the new body brings the attack and
        // its connected perk.
        A.Bodies.SetPercSource([&perc](std::string_view id) { return id == "aftershock" ? &perc : nullptr; });
        user = &A.SpawnBot({0, 0, 0}, 1);
        user->Control->SwipeBody(A.Monster("boulderkin"));
        attack = dynamic_cast<Abilities::PercChargedAttack*>(user->Attact2Ability());
        ASSERT_NE(attack, nullptr);
        attack->OnHitTarget.AddListener([this](Character& target) {
            journal->push_back(std::string("hit ") + (attack->ConnectedPerc->IsEnabled() ? "with" : "without") +
                               " perc, health " + std::to_string(target.Healty()));
        });
        attack->OnUserHit.AddListener([this](Character&) { journal->push_back("user hit"); });
    }
    // Clears both the character's and the attack's cooldown, so a test can swing again without
    // waiting.
    void SwingWhenReady() {
        user->SetMainCooldown(0.0f);
        attack->SetCurrentCooldown(0.0f);
        attack->TryAction(*user);
    }

    // Created with the fixture object, so it already exists when SetUp hands it to the template
    // and the listeners.
    Journal journal = std::make_shared<std::vector<std::string>>();
    Character* user = nullptr;
    Abilities::PercChargedAttack* attack = nullptr;
};

// Hit sphere: radius 0.75 at (0, 0.5, 0.5); enemies spawn around it.
TEST_F(ChargedAttackTest, PercIsOnForExactlyTheHitsOfOneSwing) {
    Character& enemy = A.SpawnBot({0, 0, 1.2f}, 2);
    SwingWhenReady();
    // Stats().Health is the maximum and not the current health, so it can be read after the swing:
    // maximum minus 19 damage is what the hit line must show.
    const int health = enemy.Stats().Health - 19;
    EXPECT_EQ(*journal, (std::vector<std::string>{"perc on", "hit with perc, health " + std::to_string(health),
                                                  "user hit", "perc off"}));
    EXPECT_FALSE(attack->ConnectedPerc->IsEnabled());
    EXPECT_FLOAT_EQ(attack->CurrentCooldown(), 8.0f);
    EXPECT_FLOAT_EQ(user->MainCooldown(), 0.5f);
    EXPECT_TRUE(user->Control->CurrentAnimator->IsTriggerSet("Attack"));
}

TEST_F(ChargedAttackTest, OnlyThisSwingsTargetsCountAtMostThree) {
    std::vector<Character*> enemies{&A.SpawnBot({0, 0, 1.2f}, 2), &A.SpawnBot({0.9f, 0, 0.6f}, 3),
                                    &A.SpawnBot({-0.9f, 0, 0.6f}, 4), &A.SpawnBot({0.6f, 0, 1.1f}, 5)};
    SwingWhenReady();
    int hits = 0;
    for (const std::string& line : *journal)
        hits += line.rfind("hit with", 0) == 0 ? 1 : 0;
    EXPECT_EQ(hits, 2) << "the user's own collider takes the first of the three slots";

    for (size_t i = 1; i < enemies.size(); ++i)
        enemies[i]->GetTransform().SetPosition({10.0f * static_cast<float>(i), 0, 10});
    A.T.StepFrame();
    // Read after the frame has passed, so the comparisons below cover the second swing alone.
    const std::vector<int> before{enemies[0]->Healty(), enemies[1]->Healty(), enemies[2]->Healty()};
    SwingWhenReady();
    EXPECT_EQ(enemies[0]->Healty(), before[0] - 19);
    EXPECT_EQ(enemies[1]->Healty(), before[1]);
    EXPECT_EQ(enemies[2]->Healty(), before[2]);
}

TEST_F(ChargedAttackTest, AnAlreadyEnabledPercWarnsAndIsStillSwitchedOffAfterTheSwing) {
    attack->ConnectedPerc->EnablePerc();
    // Drops the "perc on" line of the manual enable. No enemy was spawned, so the swing adds just
    // "user hit" and "perc off".
    journal->clear();
    SwingWhenReady();
    EXPECT_TRUE(A.Log.Contains(Core::LogLevel::Warning, "Perc can't be enabled more than once"));
    EXPECT_EQ(*journal, (std::vector<std::string>{"user hit", "perc off"}));
}

} // namespace
