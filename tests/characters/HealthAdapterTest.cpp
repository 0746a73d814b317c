/*
 * Checks how a character's health value is stored, announced and shown: a new value is clamped,
 * then the change and zero events are raised, and only then do the bar and its text follow.
 * Further tests cover the state right after spawning, the death animation after a change of body,
 * and the delayed healing pickup that a dropper leaves. The helper spawns a bot with name and
 * health texts already linked, because they have to be in place when the bot wakes up.
 */
#include "characters/HealthAdapter.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/DropHealAfterDeath.h"
#include "characters/HealtyBarExtras.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/ui/HealthBar.h"
#include "platform/ui/Text.h"
#include "support/Arena.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Characters::Character;
using Characters::HealthAdapter;
using TestSupport::ArenaTest;

// A bot whose health bar carries the name and health texts, wired before it wakes up.
Character& SpawnWithBarTexts(TestSupport::Arena& arena, UI::Text*& name, UI::Text*& health) {
    Core::GameObject& holder = arena.T.Create("Holder");
    // Under an inactive parent the new bot doesn't wake up yet, which leaves time to link the
    // texts and set its name. Activating the holder at the end wakes it fully wired.
    holder.SetActive(false);
    Core::GameObject& bot = arena.T.World.Instantiate(*arena.Templates.Bot(), &holder);
    Core::GameObject& progress = arena.T.Create("Progress", &bot);
    auto& extras = progress.AddComponent<Menu::HealtyBarExtras>();
    name = &arena.T.Create("Name", &progress).AddComponent<UI::Text>();
    health = &arena.T.Create("HP", &progress).AddComponent<UI::Text>();
    extras.PlayerName = name;
    extras.PlayerHP = health;
    bot.SetName("Player 4242");
    holder.SetActive(true);
    return *bot.GetComponent<Character>();
}

// Events lists the expected entries in order. Each one also holds the bar's value at that moment,
// which proves that listeners run before the bar is updated.
struct SetCase {
    const char* Name;
    int Start;
    int Set;
    bool RaiseChange;
    int Stored;
    std::vector<std::string> Events;
};

class HealthAdapterSet : public ArenaTest, public ::testing::WithParamInterface<SetCase> {};

// ember_pup: maximum 72. The delta is the requested change; the bar and its text follow
// after every listener has run.
TEST_P(HealthAdapterSet, ClampsRaisesInOrderThenShows) {
    const SetCase& c = GetParam();
    UI::Text* name = nullptr;
    UI::Text* hp = nullptr;
    Character& character = SpawnWithBarTexts(A, name, hp);
    HealthAdapter& health = *character.HealtyStats;
    auto& bar = *character.GetComponent<UI::HealthBar>();
    // The starting value is set before any listener is added, so it leaves no entry.
    health.SetCurrentHealty(c.Start);
    // Switching this off silences only the change event; reaching zero is still announced.
    health.IsNeedCallEvent = c.RaiseChange;
    std::vector<std::string> events;
    health.OnHealtyChange.AddListener([&](int current, int delta) {
        events.push_back(fmt::format("change {} {} bar {}", current, delta, bar.Current()));
    });
    health.OnZeroHealty.AddListener([&] { events.push_back(fmt::format("zero bar {}", bar.Current())); });

    health.SetCurrentHealty(c.Set);

    EXPECT_EQ(health.CurrentHealty(), c.Stored);
    EXPECT_EQ(events, c.Events);
    EXPECT_EQ(bar.Current(), static_cast<float>(c.Stored));
    EXPECT_EQ(bar.Maximum(), 72.0f);
    EXPECT_EQ(hp->Content(), std::to_string(c.Stored));
}

// The reported delta isn't clamped: going from 40 to 150 reports 110 although health rises by only
// 32 to 72, and going from 40 to -5 reports -45. Setting 0 at 0 raises both events again, so
// listeners must cope with repeats.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthAdapterSet,
    ::testing::Values(SetCase{"AboveMaximum", 40, 150, true, 72, {"change 72 110 bar 40"}},
                      SetCase{"BelowZero", 40, -5, true, 0, {"change 0 -45 bar 40", "zero bar 40"}},
                      SetCase{"ZeroAgainAtZero", 0, 0, true, 0, {"change 0 0 bar 0", "zero bar 0"}},
                      SetCase{"WithoutChangeEvent", 40, 10, false, 10, {}},
                      SetCase{"WithoutChangeEventStillDies", 40, -1, false, 0, {"zero bar 40"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ArenaTest, HealthStartsFullAndTheBarNamesTheCharacterOnItsFirstFrame) {
    UI::Text* name = nullptr;
    UI::Text* hp = nullptr;
    Character& character = SpawnWithBarTexts(A, name, hp);
    EXPECT_EQ(character.Healty(), 72);
    EXPECT_EQ(hp->Content(), "72");
    // The health text is filled on waking, while the name is written only once a frame has run.
    EXPECT_EQ(name->Content(), "");
    A.T.StepFrame();
    EXPECT_EQ(name->Content(), "Player 4242");
}

TEST_F(ArenaTest, DeathSetsDieOnTheBodyWornAtThatMoment) {
    Character& character = A.SpawnBot({0, 0, 0});
    // Kept to compare addresses with the animator worn at death, which must belong to the new
    // body.
    Media::Animator& first = *character.Control->CurrentAnimator;
    character.Control->SwipeBody(A.Monster("pebblet"));
    character.TryDamage(1000, nullptr, false);
    EXPECT_TRUE(character.Control->CurrentAnimator->IsTriggerSet("Die"));
    EXPECT_NE(&first, character.Control->CurrentAnimator.Get());
}

// Pickups is the total expected from two calls of DropHeal.
struct DropCase {
    const char* Name;
    float Probability;
    size_t Pickups;
};

class DropHealAfterDeathTest : public ArenaTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropHealAfterDeathTest, LeavesAPickupOneSecondLater) {
    Core::GameObject& heal = A.T.World.CreateTemplate("HealPickup");
    Core::GameObject& dropper = A.T.Create("Dropper");
    dropper.GetTransform().SetPosition({3, 0, 4});
    auto& drop = dropper.AddComponent<Characters::DropHealAfterDeath>();
    drop._healTemplate = heal;
    drop._spawnProbability = GetParam().Probability;
    // Counts by name among the active scene's root objects. The template has the same name but
    // isn't counted, as the zero before the delay shows.
    const auto pickups = [&] {
        size_t count = 0;
        for (Core::GameObject* root : A.T.World.RootObjects(A.T.World.ActiveSceneId()))
            count += root->Name() == "HealPickup" ? 1 : 0;
        return count;
    };

    // Each call makes its own drop, so two calls at probability 1 leave two pickups.
    drop.DropHeal();
    drop.DropHeal();
    // The pickup is due after one second: none at 0.9, present at 1.1.
    A.T.StepSeconds(0.9);
    EXPECT_EQ(pickups(), 0u);
    A.T.StepSeconds(0.2);
    EXPECT_EQ(pickups(), GetParam().Pickups);
    if (GetParam().Pickups > 0) {
        EXPECT_EQ(A.T.World.Find("HealPickup")->GetTransform().Position(), Core::Vector3(3, 0, 4));
    }
}

INSTANTIATE_TEST_SUITE_P(Probabilities, DropHealAfterDeathTest,
                         ::testing::Values(DropCase{"Never", 0.0f, 0}, DropCase{"Always", 1.0f, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
