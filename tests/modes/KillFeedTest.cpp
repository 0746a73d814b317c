/*
 * Drives the kill log, the kill streak messages and the top killers board of a started battle, and
 * reads the results back from the scene's texts and objects. The log tests call ShowKillLog or
 * cause deaths through the arena, then look at which lines are active, their child order and the
 * index of the next line. Time matters throughout: the arena is stepped by seconds or frames, and
 * the checks sit just before or after a five second limit. The board is tested twice, first as a
 * plain function over rows and then through observers that count kills.
 */
#include "modes/KillFeed.h"

#include "ai/AiInput.h"
#include "characters/Character.h"
#include "modes/BRCharacterObserver.h"
#include "modes/BattleRoyale.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "support/BattleArena.h"

#include <gmock/gmock.h>

using Characters::Character;
using Row = Modes::KillFeed::TopKillerRow;
using TestSupport::BattleArena;
using TestSupport::BattleArenaTest;

namespace {

Character& Bot(const BattleArena& b, size_t n) { return *b.Mode().Bots()[n]->GetCharacter(); }

// Indexes the mode's own array of lines, whose order stays fixed. The order on screen is the child
// order under the log, which changes as lines are reused, so n is not a position in the log.
Core::GameObject& Line(const Modes::BattleRoyale& mode, size_t n) { return mode._battleLogTexts[n]->GetGameObject(); }

// Compares addresses, so it asks for the same object and not an equal one. The object must have a
// parent; that parent then has at least one child, and the index cannot go below zero.
bool IsLastSibling(const Core::GameObject& object) {
    const Core::GameObject& parent = *object.Parent();
    return &parent.GetChild(parent.ChildCount() - 1) == &object;
}

// The lines shown now, in the log's order.
std::vector<std::string> ShownLines(const Modes::BattleRoyale& mode) {
    // Walks the parent's children instead of _battleLogTexts, because a reused line moves to the
    // end of the children while keeping its place in the array. Inactive lines are skipped.
    std::vector<std::string> shown;
    const Core::GameObject& log = *Line(mode, 0).Parent();
    for (int i = 0; i < log.ChildCount(); ++i)
        if (log.GetChild(i).ActiveSelf())
            shown.push_back(log.GetChild(i).GetComponent<UI::Text>()->Content());
    return shown;
}

} // namespace

TEST_F(BattleArenaTest, KillLogLinesRotateAndOnlyTheNewestOneHides) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    Modes::BattleRoyale& mode = B.Mode();
    ASSERT_EQ(mode._battleLogTexts.size(), 4u);
    EXPECT_TRUE(ShownLines(mode).empty());

    Character& a = Bot(B, 0);
    Character& b = Bot(B, 1);
    mode.GetKillFeed().ShowKillLog(&a, b);
    // A null killer selects the accident wording, and the victim's name then opens the sentence.
    mode.GetKillFeed().ShowKillLog(nullptr, a);
    EXPECT_THAT(ShownLines(mode), ::testing::ElementsAre(a.ToString() + " killed " + b.ToString() + ".",
                                                         a.ToString() + " died in accident."));
    // Lines 2 and 3, then the first one again.
    for (size_t n = 2; n <= 4; ++n)
        mode.GetKillFeed().ShowKillLog(&a, Bot(B, n));
    EXPECT_EQ(Line(mode, 0).GetComponent<UI::Text>()->Content(),
              a.ToString() + " killed " + Bot(B, 4).ToString() + ".");
    EXPECT_TRUE(IsLastSibling(Line(mode, 0))) << "the reused first line moves last";
    EXPECT_EQ(mode.GetKillFeed().CurrentBattleLogText(), 1);

    B.Seconds(5.1);
    EXPECT_FALSE(Line(mode, 0).ActiveSelf()) << "the newest line hides on its own timer";
    EXPECT_THAT(ShownLines(mode), ::testing::ElementsAre(a.ToString() + " died in accident.",
                                                         a.ToString() + " killed " + Bot(B, 2).ToString() + ".",
                                                         a.ToString() + " killed " + Bot(B, 3).ToString() + "."))
        << "lines pushed up by newer ones stay until they are used again";
}

// The first text appears at 0 s and its line is reused at 4.0 s. The old timer would run out at
// 5.0 s, so the check at 5.5 s must still find the line shown; the new timer runs out at 9.0 s, so
// the check at 9.1 s must find it hidden.
TEST_F(BattleArenaTest, AReusedLineKeepsItsNewTextForItsOwnFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    Modes::BattleRoyale& mode = B.Mode();
    Character& a = Bot(B, 0);
    for (size_t n = 1; n <= 4; ++n)
        mode.GetKillFeed().ShowKillLog(&a, Bot(B, n));
    B.Seconds(4.0);
    // The first line again, last in the log as it was when its old timer began.
    mode.GetKillFeed().ShowKillLog(nullptr, a);
    ASSERT_TRUE(IsLastSibling(Line(mode, 0)));

    B.Seconds(1.5);
    EXPECT_TRUE(Line(mode, 0).ActiveSelf()) << "the first text's timer hid the new one";
    B.Seconds(3.6);
    EXPECT_FALSE(Line(mode, 0).ActiveSelf());
}

TEST_F(BattleArenaTest, RealDeathsAreLoggedOnlyWhilePlayingButSimulatedOnesAlways) {
    B.Services.HoldAds = true;
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    Modes::BattleRoyale& mode = B.Mode();
    BattleArena::Kill(Bot(B, 0), &B.Player());
    EXPECT_THAT(ShownLines(mode),
                ::testing::ElementsAre(B.Player().ToString() + " killed " + Bot(B, 0).ToString() + "."));

    // The player's death ends the playing state. The state is asserted before going on, since the
    // refusal tested next depends on it.
    BattleArena::Kill(B.Player(), nullptr);
    B.Frames(1);
    ASSERT_FALSE(mode.GameIsPlaying());
    // The next index does two jobs. It must stay unchanged across the refused ShowKillLog call,
    // and it names the line where the first simulated death is expected afterwards.
    const int next = mode.GetKillFeed().CurrentBattleLogText();
    mode.GetKillFeed().ShowKillLog(&Bot(B, 1), Bot(B, 2));
    EXPECT_EQ(mode.GetKillFeed().CurrentBattleLogText(), next);

    // The count is read after the real deaths, so the loop stops at the first invented one. The
    // limit of 800 frames keeps a silent simulation from hanging the test; the assertion after the
    // loop then fails.
    const int deaths = mode.Info().GlobalKillsCount;
    for (int i = 0; i < 800 && mode.Info().GlobalKillsCount == deaths; ++i)
        B.Frames(1);
    ASSERT_EQ(mode.Info().GlobalKillsCount, deaths + 1) << "the simulated battle goes on after the end";
    EXPECT_THAT(mode._battleLogTexts[static_cast<size_t>(next)]->Content(),
                ::testing::MatchesRegex("Player [0-9]{4} killed Player [0-9]{4}\\."));
    // The field starts at 20. With 2 deaths counted before the loop, the text would read 20 - 2 -
    // 1 = 17 alive.
    EXPECT_EQ(mode._alivesCountText->Content(), "Alives: " + std::to_string(20 - deaths - 1));
}

TEST_F(BattleArenaTest, KillMessagesPickTheirEntryAndHideAfterFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    Modes::BattleRoyale& mode = B.Mode();
    ASSERT_EQ(mode._fbKSAnimations.size(), 5u);
    struct Case {
        int streak;
        size_t entry;
    };
    // The entry is the streak less one, held between 0 and 4: streak 0 gives 0, 2 gives 1, 5 gives
    // 4, and 7 stays at 4 because there are five entries.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 4}, Case{7, 4}}) {
        SCOPED_TRACE(c.streak);
        UI::UiAnimation& message = *mode._fbKSAnimations[c.entry];
        // Plays are compared with the count just before the call, since streaks 0 and 1 share
        // entry 0 and streaks 5 and 7 share entry 4.
        const int plays = message.PlayCount();
        mode.GetKillFeed().ShowKillMessage(c.streak);
        EXPECT_EQ(message.PlayCount(), plays + 1);
        EXPECT_TRUE(message.GetGameObject().ActiveSelf());
        B.Seconds(5.1);
        EXPECT_FALSE(message.GetGameObject().ActiveSelf());
    }

    // A newer message takes over the hide: the older one stays up.
    UI::UiAnimation& first = *mode._fbKSAnimations[0];
    UI::UiAnimation& second = *mode._fbKSAnimations[1];
    // The first message starts at 0 s and the second at 2.0 s. At 7.1 s both are past five
    // seconds, yet just the second is hidden, because one pending hide serves the whole feed and
    // the newer message claimed it.
    mode.GetKillFeed().ShowKillMessage(1);
    B.Seconds(2.0);
    mode.GetKillFeed().ShowKillMessage(2);
    B.Seconds(5.1);
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());

    // An empty entry is skipped.
    mode._fbKSAnimations[2] = nullptr;
    // Streak 3 maps to entry 2, the one just emptied. The earlier hide has already run, so a hide
    // pending here could come from this call alone.
    mode.GetKillFeed().ShowKillMessage(3);
    EXPECT_FALSE(mode.GetKillFeed().KillMessageHiding());
}

// A row holds an id and a kill count. The weakest row is given up when its count is strictly below
// the new one: 2 kills beat the row with 1, but 1 kill does not and yields -1. Among equal weakest
// rows the later is chosen, so counts 1, 1, 4 against 2 give index 1. An empty board also yields
// -1.
TEST(KillFeedBoard, AFullBoardGivesUpItsWeakestRowToAStrongerKiller) {
    struct Case {
        std::vector<Row> rows;
        int kills;
        int given;
    };
    const Case cases[] = {
        {{{1, 3}, {2, 1}, {3, 2}}, 2, 1},
        {{{1, 3}, {2, 1}, {3, 2}}, 1, -1},
        {{{1, 1}, {2, 1}, {3, 4}}, 2, 1},
        {{{1, 5}}, 6, 0},
        {{}, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rows) + " <- " + std::to_string(c.kills));
        EXPECT_EQ(Modes::KillFeed::RowToGiveUp(c.rows, c.kills), c.given);
    }
}

TEST_F(BattleArenaTest, TheBoardFillsInOrderThenReplacesItsWeakestRow) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    Modes::BattleRoyale& mode = B.Mode();
    ASSERT_EQ(mode._topKillersTexts.size(), 3u);
    // Observers of their own, so the kills below reach the board only through the calls here.
    std::vector<std::unique_ptr<Modes::BRCharacterObserver>> killers;
    for (size_t n = 0; n < 4; ++n)
        killers.push_back(std::make_unique<Modes::BRCharacterObserver>(Bot(B, n), mode, false));
    // Raises the observer's own count first and reports to the board once, so the board sees the
    // final total. Counts add up over calls: two calls of kill(3, 1) leave that killer with 2.
    const auto kill = [&](size_t n, int times) {
        for (int i = 0; i < times; ++i)
            killers[n]->OnKill(B.Player());
        mode.GetKillFeed().OnCharacterMadeKill(*killers[n]);
    };
    kill(0, 3);
    kill(1, 1);
    kill(2, 2);
    const auto id = [&](size_t n) { return Bot(B, n).CharacterID(); };
    EXPECT_THAT(mode.GetKillFeed().TopKillersResult(),
                ::testing::ElementsAre(Row{id(0), 3}, Row{id(1), 1}, Row{id(2), 2}));
    // One kill only equals the weakest row's count, and a tie does not displace it.
    kill(3, 1);
    EXPECT_EQ(mode.GetKillFeed().TopKillersResult()[1], (Row{id(1), 1})) << "a killer with no more kills gets no row";
    // The total is now 2, which beats the 1 in row 1. The replacement takes over that slot in
    // place, so the rows are not sorted by kills and the text at the same index changes with them.
    kill(3, 1);
    EXPECT_THAT(mode.GetKillFeed().TopKillersResult(),
                ::testing::ElementsAre(Row{id(0), 3}, Row{id(3), 2}, Row{id(2), 2}));
    EXPECT_EQ(mode._topKillersTexts[1]->Content(), Bot(B, 3).ToString() + " - 2 kills");
}
