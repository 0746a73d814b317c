#include "modes/BRZoneDamager.h"

#include "ai/AiInput.h"
#include "characters/Character.h"
#include "modes/BattleRoyale.h"
#include "support/BattleArena.h"

#include <gtest/gtest.h>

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
