/*
 * Checks the path from a battle's event trace to the balance report. Read turns the trace text
 * into BattleFacts, ComputeFigures sums up a list of them, and RenderReportHtml makes a page from
 * the figures' JSON, with an earlier set to compare against. Most tests share the one hand-written
 * trace, so their expected numbers can be worked out from its lines, and changing a line of it
 * changes the results of several tests. The statistics behind the shares and the change marks are
 * tested on small numbers of their own.
 */
#include "report/BalanceFigures.h"
#include "report/BattleFacts.h"
#include "report/ReportHtml.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// A two-stage battle: the player (1) kills bot 2 in stage 1, levels up, takes a perk and
// evolves; in stage 2 bot 4 burns the player down and the zone finishes bot 5.
const char* const TwoStages = R"({"t":1.0,"frame":1,"ev":"scene_loaded","name":"Battle"}
{"t":1.0,"frame":1,"ev":"stage_start","stage":1}
{"t":1.0,"frame":1,"ev":"spawn","id":1,"bot":false,"level":0}
{"t":1.0,"frame":1,"ev":"spawn","id":2,"bot":true,"level":1}
{"t":1.0,"frame":1,"ev":"spawn","id":3,"bot":true,"level":3}
{"t":1.1,"frame":2,"ev":"alives","text":"Alives: 20"}
{"t":5.0,"frame":3,"ev":"hit","target":2,"sender":1,"damage":30,"indirectly":false}
{"t":6.0,"frame":4,"ev":"hit","target":2,"sender":1,"damage":20,"indirectly":false,"source":"ability"}
{"t":6.0,"frame":4,"ev":"level_up","id":1,"level":1}
{"t":6.0,"frame":4,"ev":"death","id":2,"killer":1}
{"t":6.1,"frame":5,"ev":"alives","text":"Alives: 19"}
{"t":6.2,"frame":6,"ev":"perk","id":1,"perk":"sharp_claws"}
{"t":6.2,"frame":6,"ev":"perk","id":3,"perk":"bot_perk"}
{"t":6.2,"frame":6,"ev":"evolve","id":1,"monster":8}
{"t":9.0,"frame":7,"ev":"hit","target":3,"sender":null,"damage":5,"indirectly":true}
{"t":9.0,"frame":7,"ev":"death","id":3,"killer":null}
{"t":11.0,"frame":8,"ev":"stage_end","stage":1}
{"t":20.0,"frame":9,"ev":"stage_start","stage":2}
{"t":20.0,"frame":9,"ev":"spawn","id":1,"bot":false,"level":1}
{"t":20.0,"frame":9,"ev":"spawn","id":4,"bot":true,"level":3}
{"t":20.0,"frame":9,"ev":"spawn","id":5,"bot":true,"level":5}
{"t":21.0,"frame":10,"ev":"alives","text":"Alives: 12"}
{"t":25.0,"frame":11,"ev":"hit","target":1,"sender":4,"damage":40,"indirectly":true}
{"t":25.0,"frame":11,"ev":"death","id":1,"killer":4}
{"t":26.0,"frame":12,"ev":"alives","text":"Alives: 11"}
{"t":30.0,"frame":13,"ev":"stage_end","stage":2}
)";

// Won and Finished are set by the caller because the trace has no event for them. They are set
// before reading, and the same trace gives place 1 for a win and place 12 for a loss.
App::BattleFacts Read(const char* trace, bool won) {
    App::BattleFacts facts;
    facts.Won = won;
    facts.Finished = true;
    std::istringstream in(trace);
    App::ReadTraceFacts(in, facts);
    return facts;
}

TEST(BattleFactsTest, ReadsTheBattleFromItsTrace) {
    const App::BattleFacts f = Read(TwoStages, false);
    // Only bot 2's death names the player as killer; bot 3's killer is null. For the place, the
    // count in force at the player's death at 25.0 is 12, and the 11 that follows at 26.0 comes
    // too late to matter.
    EXPECT_EQ(f.Kills, 1);
    EXPECT_EQ(f.Place, 12); // alive, the player included, when it died
    // From the first stage_start at 1.0 to the last stage_end at 30.0, with the pause between the
    // stages included.
    EXPECT_DOUBLE_EQ(f.Seconds, 29.0);
    ASSERT_EQ(f.Stages.size(), 2u);
    EXPECT_DOUBLE_EQ(f.Stages[0].Seconds, 10.0);
    // The last death of stage 1 has no killer and follows a hit without a sender. The last death
    // of stage 2 has bot 4 as its killer.
    EXPECT_TRUE(f.Stages[0].EndedByZone);
    EXPECT_FALSE(f.Stages[1].EndedByZone);
    EXPECT_EQ(f.Perks, std::vector<std::string>{"sharp_claws"}); // the bot's perk is not the player's
    EXPECT_EQ(f.Evolutions, std::vector<int>{8});
    // Each hit goes to one source. The direct 30 is the main attack and the 20 marked as ability
    // is the ability. Of the two indirect hits, the 40 with a sender counts as damage over time
    // and the 5 without one as the zone. Hits by bots are included.
    EXPECT_DOUBLE_EQ(f.Damage[static_cast<int>(App::DamageSource::MainAttack)], 30);
    EXPECT_DOUBLE_EQ(f.Damage[static_cast<int>(App::DamageSource::Ability)], 20);
    EXPECT_DOUBLE_EQ(f.Damage[static_cast<int>(App::DamageSource::DamageOverTime)], 40);
    EXPECT_DOUBLE_EQ(f.Damage[static_cast<int>(App::DamageSource::Zone)], 5);
    // The player's two hits on bot 2, 30 + 20. The zone's 5 belongs to nobody.
    EXPECT_DOUBLE_EQ(f.PlayerDealt, 50);
    EXPECT_DOUBLE_EQ(f.PlayerTaken, 40);
    // Bots alive at the start of stage 1 have levels 1 and 3; after bot 2 dies only 3 is left.
    ASSERT_FALSE(f.Levels.empty());
    // The bot level is the mean over living bots, (1 + 3) / 2 = 2. In the same way the last step
    // has (3 + 5) / 2 = 4 for the bots of stage 2.
    EXPECT_DOUBLE_EQ(f.Levels.front().BotLevel, 2.0);
    EXPECT_EQ(f.Levels.front().PlayerLevel, 0);
    const App::LevelStep& afterKill = f.Levels[1]; // the level-up and the death of one moment are one step
    // Times count from the start of the battle, so the trace's 6.0 becomes 6.0 - 1.0 = 5.0.
    EXPECT_DOUBLE_EQ(afterKill.Time, 5.0);
    EXPECT_EQ(afterKill.PlayerLevel, 1);
    EXPECT_DOUBLE_EQ(afterKill.BotLevel, 3.0);
    // Stage 2's bots replace stage 1's.
    EXPECT_DOUBLE_EQ(f.Levels.back().BotLevel, 4.0);
}

TEST(BattleFactsTest, AWinIsFirstPlaceAndABrokenLineIsNamed) {
    EXPECT_EQ(Read(TwoStages, true).Place, 1);
    App::BattleFacts facts;
    std::istringstream in("{\"ev\":\"stage_start\"}\nnot json\n");
    try {
        App::ReadTraceFacts(in, facts);
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "a broken line was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "trace line 2 is not a JSON object");
    }
}

// The interval keeps some width even at the ends. For 0 of 20 the upper limit is 3.84 / (20 +
// 3.84) = 0.1611, with 3.84 being 1.96 squared, and 20 of 20 mirrors it with 1 - 0.1611 = 0.8389.
// The tolerance allows for the four digits of the reference values.
TEST(BalanceFiguresTest, SharesHaveWilsonIntervals) {
    struct Case {
        int Hits, Count;
        double Low, High;
    };
    // Reference values of the 95% score interval.
    for (const Case c : {Case{5, 10, 0.2366, 0.7634}, Case{0, 20, 0.0, 0.1611}, Case{20, 20, 0.8389, 1.0},
                         Case{81, 263, 0.2553, 0.3662}}) {
        const App::Share s{c.Hits, c.Count};
        EXPECT_NEAR(s.Low(), c.Low, 5e-4) << c.Hits << "/" << c.Count;
        EXPECT_NEAR(s.High(), c.High, 5e-4) << c.Hits << "/" << c.Count;
    }
}

TEST(BalanceFiguresTest, CountsWinsByBranchAndMapAndSkipsUnfinishedBattles) {
    std::vector<App::BattleFacts> battles;
    // All battles come from the same trace and differ only in what is passed here. Finished has to
    // be set after Read, which sets it to true. Seeds run 1 to 4 in the order of the calls.
    auto add = [&](int branch, int map, bool won, bool finished) {
        App::BattleFacts b = Read(TwoStages, won);
        b.Branch = branch;
        b.Map = map;
        b.Finished = finished;
        b.Seed = battles.size() + 1;
        battles.push_back(b);
    };
    add(0, 0, true, true);
    add(0, 1, false, true);
    add(3, 1, true, true);
    add(3, 2, false, false);
    const App::BalanceFigures f = App::ComputeFigures(battles, {});
    EXPECT_EQ(f.Battles, 4);
    EXPECT_EQ(f.Finished, 3);
    EXPECT_EQ(f.Overall.Hits, 2);
    EXPECT_EQ(f.ByBranch[0].Count, 2);
    EXPECT_EQ(f.ByBranch[0].Hits, 1);
    EXPECT_EQ(f.ByBranch[3].Count, 1);
    // Map 1 has a loss on branch 0 and a win on branch 3. Map 2 counts nothing, since its one
    // battle did not finish.
    EXPECT_EQ(f.ByMap[1].Hits, 1);
    EXPECT_EQ(f.ByMap[2].Count, 0);
    EXPECT_EQ(f.ByBranchMap[3][1].Hits, 1);
    // Places are indexed by the place itself: two wins at 1 and the finished loss at 12.
    EXPECT_EQ(f.Places[1], 2);
    EXPECT_EQ(f.Places[12], 1);
    ASSERT_EQ(f.Perks.size(), 1u);
    // The player takes the perk once in each of the three finished battles, two of which are wins.
    EXPECT_EQ(f.Perks[0].Taken, 3);
    EXPECT_EQ(f.Perks[0].WinsWhenTaken.Hits, 2);
    // Three finished battles of two stages make 6, and in each of them the zone ends stage 1 only.
    EXPECT_EQ(f.StagesEndedByZone.Hits, 3);
    EXPECT_EQ(f.StagesEndedByZone.Count, 6);
    // The unfinished battle is still among the slowest, with the command that replays it.
    ASSERT_FALSE(f.Slowest.empty());
    EXPECT_EQ(f.Slowest.size(), 4u);
    // The four battles are equally long, so this also expects the first one added to stay first in
    // a tie.
    EXPECT_EQ(f.Slowest[0].Command, "monster-royale sim --seed 1 --map 0 --branch 0 --bots 0");
}

TEST(ReportHtmlTest, MarksOnlyChangesLargerThanTheirNoise) {
    auto share = [](int hits, int count) { return nlohmann::json{{"hits", hits}, {"count", count}}; };
    // The shares differ by 4 points while the standard error of the difference is about 7. The
    // next pair differs by 30 points with much the same error.
    EXPECT_FALSE(App::ShareChanged(share(52, 100), share(48, 100)));
    EXPECT_TRUE(App::ShareChanged(share(70, 100), share(40, 100)));
    // A count of zero gives no share to compare and must come out as unchanged.
    EXPECT_FALSE(App::ShareChanged(share(1, 1), share(0, 0)));
    auto mean = [](double m, double sd, int n) { return nlohmann::json{{"mean", m}, {"deviation", sd}, {"count", n}}; };
    // With a deviation of 30 over 50 battles each mean has an error of about 4.2, and their
    // difference one of about 6. A gap of 5 is within that; the gap of 25 below is about four
    // times as large.
    EXPECT_FALSE(App::MeanChanged(mean(100, 30, 50), mean(95, 30, 50)));
    EXPECT_TRUE(App::MeanChanged(mean(120, 30, 50), mean(95, 30, 50)));
}

TEST(ReportHtmlTest, IsOnePageWithChartsAndNoScript) {
    std::vector<App::BattleFacts> battles{Read(TwoStages, true), Read(TwoStages, false)};
    const nlohmann::json now = App::ComputeFigures(battles, {}).ToJson();
    // The same figures are passed as the new and the earlier report, and the title carries angle
    // brackets to show that it is escaped.
    const std::string html = App::RenderReportHtml(now, &now, {"Balance <test>", "sim --seeds 1-2"});
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("Balance &lt;test&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos); // nothing fetched
    // Compared with itself nothing moved.
    EXPECT_EQ(html.find("class=\"moved\" title"), std::string::npos);
}

} // namespace
