/*
 * Plays out kills in a started battle and checks how the observers of the characters count them
 * and pass them on to the kill messages, the kill feed and the counter of those alive. The tests
 * start the match, kill through BattleArena and read the mode's state straight after. Game time
 * between kills matters, because it decides whether a streak goes on.
 */
#include "modes/BRCharacterObserver.h"

#include "ai/AiInput.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "modes/BattleRoyale.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "support/BattleArena.h"

#include <gmock/gmock.h>

using Characters::Character;
using TestSupport::BattleArena;
using TestSupport::BattleArenaTest;

namespace {

// How often each kill message has been played.
std::vector<int> Plays(const Modes::BattleRoyale& mode) {
    std::vector<int> plays;
    for (const auto& message : mode._fbKSAnimations)
        plays.push_back(message->PlayCount());
    return plays;
}

// Matches by the address of the target. A character without an observer makes the lookup throw,
// which fails the test, as there is nothing a reference could be bound to.
Modes::BRCharacterObserver& ObserverOf(Modes::BattleRoyale& mode, const Character& c) {
    for (const auto& observer : mode.ActiveCharacters())
        if (observer->Target() == &c)
            return *observer;
    throw std::runtime_error("no observer for " + c.ToString());
}

Character& Bot(const BattleArena& b, size_t n) { return *b.Mode().Bots()[n]->GetCharacter(); }

} // namespace

TEST_F(BattleArenaTest, ThePlayersFirstKillAndStreaksShowTheirMessages) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    Modes::BattleRoyale& mode = B.Mode();
    Character& player = B.Player();
    const Modes::BRCharacterObserver& me = *mode.PlayerObserver();

    BattleArena::Kill(Bot(B, 0), &player);
    EXPECT_THAT(Plays(mode), ::testing::ElementsAre(1, 0, 0, 0, 0)) << "the first kill of the stage";
    EXPECT_EQ(me.KillingStreak(), 1);

    // Four seconds lie within the 5 s window, so the streak grows to 2 and the second message
    // plays.
    B.Seconds(4.0);
    BattleArena::Kill(Bot(B, 1), &player);
    EXPECT_THAT(Plays(mode), ::testing::ElementsAre(1, 1, 0, 0, 0)) << "a streak of two";

    // Six seconds are past the window: the streak restarts at 1 while the total goes on to 3. The
    // first-kill message is already spent, so this kill plays nothing.
    B.Seconds(6.0);
    BattleArena::Kill(Bot(B, 2), &player);
    EXPECT_THAT(Plays(mode), ::testing::ElementsAre(1, 1, 0, 0, 0)) << "more than 5 s later a new streak begins";
    EXPECT_EQ(me.KillingStreak(), 1);
    EXPECT_EQ(me.KillsCount(), 3);
}

TEST_F(BattleArenaTest, AKillAfterTheFirstSimulatedDeathIsNoFirstKill) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    Modes::BattleRoyale& mode = B.Mode();
    // The bound keeps the test from hanging if no simulated death comes.
    for (int i = 0; i < 1000 && mode.Info().GlobalKillsCount == 0; ++i)
        B.Frames(1);
    ASSERT_EQ(mode.Info().GlobalKillsCount, 1);
    BattleArena::Kill(Bot(B, 0), &B.Player());
    // The simulated death was the stage's first kill, so the player's own is counted but plays no
    // message.
    EXPECT_THAT(Plays(mode), ::testing::Each(0));
    EXPECT_EQ(mode.PlayerObserver()->KillsCount(), 1);
}

TEST_F(BattleArenaTest, ABotsKillsAreCountedAndBoardedButNeverAnnounced) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    Modes::BattleRoyale& mode = B.Mode();
    Character& killer = Bot(B, 4);
    Modes::BRCharacterObserver& observer = ObserverOf(mode, killer);
    EXPECT_FALSE(observer.ShowsKillStreak());

    BattleArena::Kill(Bot(B, 0), &killer);
    EXPECT_EQ(mode.GetKillFeed().TopKillersResult()[0], (Modes::KillFeed::TopKillerRow{killer.CharacterID(), 1}));
    B.Seconds(1.0);
    BattleArena::Kill(Bot(B, 1), &killer);
    EXPECT_EQ(observer.KillsCount(), 2);
    EXPECT_EQ(mode.GetKillFeed().TopKillersResult()[0], (Modes::KillFeed::TopKillerRow{killer.CharacterID(), 2}));
    EXPECT_EQ(mode._topKillersTexts[0]->Content(), killer.ToString() + " - 2 kills");
    EXPECT_TRUE(mode._topKillersTexts[0]->GetGameObject().Parent()->ActiveSelf());
    EXPECT_EQ(mode.GetKillFeed().TopKillersResult()[1].second, 0) << "the killer keeps its row";
    EXPECT_FALSE(mode._topKillersTexts[1]->GetGameObject().Parent()->ActiveSelf());
    EXPECT_THAT(Plays(mode), ::testing::Each(0));
}

TEST_F(BattleArenaTest, ADeathIsCountedOnceAndLeavesTheMatch) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    Modes::BattleRoyale& mode = B.Mode();
    Character& victim = Bot(B, 2);
    // The player comes first in the list, so bot 2 sits at index 3. The shared pointer keeps the
    // observer readable after the death takes it out of the match.
    const std::shared_ptr<Modes::BRCharacterObserver> observer = mode.ActiveCharacters()[3];
    ASSERT_EQ(observer->Target(), &victim);

    // Every set that leaves the health at zero raises the zero-health event again.
    victim.HealtyStats->SetCurrentHealty(0);
    victim.HealtyStats->SetCurrentHealty(0);
    EXPECT_TRUE(observer->IsDead());
    EXPECT_EQ(mode.Info().GlobalKillsCount, 1);
    // One death takes the active six to 5 and the shown 20 to 19; counting the repeated event as
    // well would give 4 and 18.
    EXPECT_EQ(mode.ActiveCharactersCount(), 5);
    EXPECT_EQ(mode._alivesCountText->Content(), "Alives: 19");
}
