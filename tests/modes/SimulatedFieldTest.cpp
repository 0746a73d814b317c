/*
 * Runs a battle long enough for the simulated deaths to begin and to stop, and checks that the
 * alive counter then agrees with the characters really present.
 */
#include "ai/AiInput.h"
#include "characters/Character.h"
#include "modes/BattleRoyale.h"
#include "platform/ui/Text.h"
#include "support/BattleArena.h"

#include <gtest/gtest.h>

using TestSupport::BattleArena;

namespace {

Characters::Character& Bot(const BattleArena& b, size_t n) { return *b.Mode().Bots()[n]->GetCharacter(); }

} // namespace

TEST(SimulatedField, InventsKillsUntilTheCounterMatchesTheRealField) {
    struct Case {
        int realDeaths;
        int deaths;
        const char* counter;
    };
    // The counter starts at 20 and the real field holds 6, so 14 deaths are invented. One real
    // death lowers both numbers: 14 invented and 1 real make 15, and 5 remain on each side.
    for (const Case c : {Case{0, 14, "Alives: 6"}, Case{1, 15, "Alives: 5"}}) {
        SCOPED_TRACE(c.realDeaths);
        BattleArena b;
        // Zone damage could kill real characters and shift the expected totals.
        b.Data->Mode.OutZoneDamage = 0;
        ASSERT_NO_FATAL_FAILURE(b.StartMatch());
        Modes::BattleRoyale& mode = b.Mode();
        b.Seconds(9.9);
        EXPECT_EQ(mode.Info().GlobalKillsCount, 0) << "the simulation waits 10 to 12 s";
        for (int i = 0; i < 200 && mode.Info().GlobalKillsCount < 3; ++i)
            b.Frames(1);
        ASSERT_EQ(mode.Info().GlobalKillsCount, 3);
        // A real death in the middle of the simulation.
        for (int n = 0; n < c.realDeaths; ++n)
            BattleArena::Kill(Bot(b, static_cast<size_t>(n)), nullptr);
        b.Seconds(18.0);
        // Two readings ten seconds apart must match, which shows the count has settled and is not
        // just passing through the expected value.
        const int early = mode.Info().GlobalKillsCount;
        b.Seconds(10.0);
        EXPECT_EQ(mode.Info().GlobalKillsCount, early) << "the simulation has stopped";
        EXPECT_EQ(mode.Info().GlobalKillsCount, c.deaths);
        EXPECT_EQ(mode._alivesCountText->Content(), c.counter);
        EXPECT_EQ(mode.Info().AlivesCount(), mode.ActiveCharactersCount());
    }
}
