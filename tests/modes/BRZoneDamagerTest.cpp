#include "modes/BRZoneDamager.h"

#include "abilities/changers/ChangerTemplate.h"
#include "abilities/changers/PercentHealing.h"
#include "ai/AiInput.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "characters/actions/StatsChanger.h"
#include "modes/BattleRoyale.h"
#include "support/BattleArena.h"

#include <gtest/gtest.h>
#include <vector>

using Characters::Character;
using TestSupport::BattleArena;

TEST(BRZoneDamager, HurtsOnceASecondOnlyBeyondTheBorder) {
    struct Case {
        const char* name;
        // How far beyond the border the character stands (negative: inside).
        float beyond;
        bool invulnerable;
        bool switchedOn;
        int hits;
        int healthLost;
    };
    const Case cases[] = {
        {"outside", 0.5f, false, true, 3, 3},       {"on the border", 0.0f, false, true, 0, 0},
        {"inside", -1.0f, false, true, 0, 0},       {"invulnerable", 0.5f, true, true, 3, 0},
        {"switched off", 0.5f, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleArena b;
        ASSERT_NO_FATAL_FAILURE(b.StartMatch());
        // During the countdown everybody stands still and the zone does not move.
        Character& bot = *b.Mode().Bots()[0]->GetCharacter();
        const Core::Vector3 at = bot.GetTransform().Position();
        Modes::BRState& zone = b.Mode().Info();
        zone.CurrentZoneRadius = 5.0f;
        zone.ZoneCenter = {at.x - 5.0f - c.beyond, at.y, at.z};
        if (c.beyond == 0.0f)
            zone.CurrentZoneRadius = Core::Vector3::Distance(at, zone.ZoneCenter);
        bot.SetInvulnerable(c.invulnerable);
        bot.GetComponent<Modes::BRZoneDamager>()->SetEnabled(c.switchedOn);

        int hits = 0;
        bool credited = false;
        bot.OnTakeHit.AddListener([&](int damage, Character* sender, bool indirectly) {
            ++hits;
            credited = credited || sender != nullptr || !indirectly || damage != 1;
        });
        const int before = bot.Healty();
        b.Seconds(3.0);
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(before - bot.Healty(), c.healthLost);
        EXPECT_FALSE(credited) << "zone damage is indirect, of the mode's size and credited to nobody";
    }
}

TEST(BRZoneDamager, NoZoneDamageReachesThePlayerOnceTheMatchIsOver) {
    BattleArena b;
    b.Services.HoldAds = true;
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    Character& player = b.Player();
    for (AI::AiInput* bot : b.Mode().Bots())
        BattleArena::Kill(*bot->GetCharacter(), nullptr);
    b.Frames(1);
    ASSERT_FALSE(b.Mode().GameIsPlaying());
    Modes::BRState& zone = b.Mode().Info();
    zone.CurrentZoneRadius = 1.0f;
    zone.ZoneCenter = player.GetTransform().Position() + Core::Vector3{10.0f, 0.0f, 0.0f};
    const int before = player.Healty();
    b.Seconds(2.5);
    EXPECT_EQ(player.Healty(), before);
}

// Regeneration heals at least 1 a second, as much as the base zone damage: once the zone stops
// shrinking, its damage has to outgrow any healing or the last characters outside never fall.
TEST(BRZoneDamager, GrowsEverySecondOnceTheZoneIsAtItsSmallest) {
    for (const bool atMinimum : {false, true}) {
        SCOPED_TRACE(atMinimum ? "at the smallest zone" : "while the zone is larger");
        BattleArena b;
        ASSERT_NO_FATAL_FAILURE(b.StartMatch());
        Character& bot = *b.Mode().Bots()[0]->GetCharacter();
        Modes::BRState& zone = b.Mode().Info();
        zone.CurrentZoneRadius = atMinimum ? zone.MinimalZoneRadius() : zone.MinimalZoneRadius() + 0.5f;
        zone.ZoneCenter = bot.GetTransform().Position() + Core::Vector3{zone.CurrentZoneRadius + 1.0f, 0.0f, 0.0f};
        std::vector<int> damages;
        bot.OnTakeHit.AddListener([&](int damage, Character*, bool) { damages.push_back(damage); });
        b.Seconds(4.5);
        const std::vector<int> expected = atMinimum ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1, 1, 1, 1};
        EXPECT_EQ(damages, expected);
    }
}

TEST(BRZoneDamager, EndlessRegenerationOutsideTheSmallestZoneDoesNotSaveTheCharacter) {
    BattleArena b;
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    Character& bot = *b.Mode().Bots()[0]->GetCharacter();
    // Nobody else may end the stage or this bot meanwhile.
    for (AI::AiInput* other : b.Mode().Bots())
        if (other->GetCharacter() != &bot)
            BattleArena::Kill(*other->GetCharacter(), nullptr);
    b.Player().SetInvulnerable(true);
    auto& regen = Abilities::MakeChangerTemplate<Abilities::PercentHealing>(b.A.T.World, "Regen");
    regen.Endless = true;
    regen.HealPerTickPercent = 0.01f;
    Abilities::StatsChanger::BuffToCharacter(regen, bot);
    Modes::BRState& zone = b.Mode().Info();
    zone.CurrentZoneRadius = zone.MinimalZoneRadius();
    bool died = false;
    bot.HealtyStats->OnZeroHealty.AddListener([&] { died = true; });
    // Damage n in the n-th second: a few hundred health are gone within half a minute.
    // (The stage may end with this death and take the bot with its scene.)
    for (int second = 0; second < 60 && !died; ++second) {
        // The bot walks once the countdown is over: the zone stays just out of its reach.
        zone.ZoneCenter = bot.GetTransform().Position() + Core::Vector3{zone.CurrentZoneRadius + 1.0f, 0.0f, 0.0f};
        b.Seconds(1.0);
    }
    EXPECT_TRUE(died);
}
