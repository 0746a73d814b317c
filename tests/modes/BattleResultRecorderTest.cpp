/*
 * Checks what the end of a stage stores about the last battle: a fallen player gets a place and a
 * killer, while a stage won before the last leaves the place unwritten.
 */
#include "modes/BattleResultRecorder.h"

#include "ai/AiInput.h"
#include "characters/Character.h"
#include "modes/BattleRoyale.h"
#include "support/BattleArena.h"

#include <gtest/gtest.h>

using TestSupport::BattleArena;

TEST(BattleResultRecorder, AFallenPlayerKeepsThePlaceAmongThoseStandingAndTheKiller) {
    BattleArena b;
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    ASSERT_NO_FATAL_FAILURE(b.FinishCountdown());
    Modes::BattleRoyale& mode = b.Mode();
    Characters::Character* killer = &mode.Bots().front()->Character();
    ASSERT_NE(killer, nullptr);
    // Counted before the kill, so the player is included: falling with 20 standing gives place 20
    // of 20, with 5 standing place 5.
    const int standing = mode.Info().AlivesCount();

    BattleArena::Kill(b.Player(), killer);
    b.Frames(2);
    EXPECT_EQ(b.A.Saved.LastBattlePlace(), (Store::IntPair{standing, 20}));
    EXPECT_EQ(b.A.Saved.LastBattleKiller(), killer->ToString());
}

TEST(BattleResultRecorder, AWonStageBeforeTheLastWritesNothing) {
    BattleArena b;
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    ASSERT_NO_FATAL_FAILURE(b.FinishCountdown());
    for (AI::AiInput* bot : b.Mode().Bots())
        BattleArena::Kill(bot->Character(), &b.Player());
    b.Frames(2);
    ASSERT_FALSE(b.Mode().GameIsPlaying());
    // A pair of zeros is what the save gives while no place has been written.
    EXPECT_EQ(b.A.Saved.LastBattlePlace(), (Store::IntPair{0, 0}));
}
