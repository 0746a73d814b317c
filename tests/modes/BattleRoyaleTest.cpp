/*
 * Runs whole battle royale matches in a test arena, from spawning and the countdown through the
 * shrinking zone to defeat, victory or leaving early. A test sets the saved stage, map or mode
 * data first, since the match reads them as it starts, then calls StartMatch and mostly
 * FinishCountdown before it acts. Results are read from the mode, the save and the list of service
 * calls, where ads and scene loads leave their names. The last tests cover spawning on blocked
 * ground and two battles running side by side in one process.
 */
#include "modes/BattleRoyale.h"

#include "ai/AiInput.h"
#include "characters/Character.h"
#include "modes/BattleLayers.h"
#include "modes/PrepareGameSystem.h"
#include "platform/core/Mathf.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/ScenePathfinder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/LevelSystem.h"
#include "support/BattleArena.h"

#include <gmock/gmock.h>

using Characters::Character;
using ::testing::HasSubstr;
using TestSupport::BattleArena;
using TestSupport::BattleArenaTest;

namespace {

// The player comes first, then the bots in their own order, so lists built from two battles can be
// compared entry by entry. The callers dereference the entries, so the player must have spawned.
std::vector<Character*> Everybody(const Modes::BattleRoyale& mode) {
    std::vector<Character*> all{mode.Player()};
    for (AI::AiInput* bot : mode.Bots())
        all.push_back(bot->GetCharacter());
    return all;
}

// Both locks of each character must equal the given state. A mix of locked and unlocked characters
// therefore fails for true and for false alike, so one call is not the negation of the other.
bool AllLocked(const Modes::BattleRoyale& mode, bool locked) {
    for (const Character* c : Everybody(mode))
        if (c->MovementLocked() != locked || c->AttackLocked() != locked)
            return false;
    return true;
}

std::string Counter(const Modes::BattleRoyale& mode) { return mode._alivesCountText->Content(); }

// Where a battle stands: every fighter's id, health and place, and the battle's record.
std::vector<std::string> Standing(BattleArena& b) {
    std::vector<std::string> lines;
    for (const Character* c : Everybody(b.Mode())) {
        const Core::Vector3 at = c->GetTransform().Position();
        // Positions are written with five decimals, so battles are compared as text and a smaller
        // drift than that can go unseen.
        lines.push_back(
            fmt::format("{} {} {} {:.5f} {:.5f}", c->CharacterID(), c->ToString(), c->Healty(), at.x, at.z));
    }
    const Modes::BRMatchStatistics* record = Modes::BattleRoyale::MatchStatistics(b.A.T.World);
    lines.push_back(record ? fmt::format("kills {}", record->KillsCount) : "no record");
    return lines;
}

// With a null killer the deaths are credited to nobody; with the player as killer all five count
// in the battle's record.
void KillAllBots(BattleArena& b, Character* killer) {
    for (AI::AiInput* bot : b.Mode().Bots())
        BattleArena::Kill(*bot->GetCharacter(), killer);
}

} // namespace

TEST_F(BattleArenaTest, StageOneSpawnsTheFieldAndHoldsEverybodyUntilTheCountdownEnds) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    Modes::BattleRoyale& mode = B.Mode();

    EXPECT_EQ(Counter(mode), "Alives: 20");
    // Only the player and five bots exist as characters, although the counter starts at 20.
    EXPECT_EQ(mode.ActiveCharactersCount(), 6);
    ASSERT_EQ(mode.Bots().size(), 5u);
    for (size_t n = 0; n < 5; ++n) {
        Character& bot = *mode.Bots()[n]->GetCharacter();
        EXPECT_EQ(bot.CommandID(), static_cast<int>(n) + 1);
        EXPECT_THAT(bot.ToString(), ::testing::MatchesRegex("Player [0-9]{4}"));
    }
    EXPECT_EQ(B.Player().ToString(), B.A.Saved.PlayerName());

    const float started = B.A.T.World.GetTime().ElapsedTime();
    // The zone starting to move marks the end of the countdown. The locks are checked before each
    // frame, so an early unlock is caught on the frame after it happens, and the 4 s limit ends
    // the loop if the countdown never does.
    while (!mode.GetZone().IsMooving()) {
        ASSERT_TRUE(AllLocked(mode, true)) << "unlocked after " << B.A.T.World.GetTime().ElapsedTime() - started;
        ASSERT_LT(B.A.T.World.GetTime().ElapsedTime() - started, 4.0f) << "the countdown never ended";
        B.Frames(1);
    }
    EXPECT_NEAR(B.A.T.World.GetTime().ElapsedTime() - started, 3.0f, 0.1f);
    EXPECT_TRUE(AllLocked(mode, false));
    EXPECT_FALSE(mode._rSGText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(B.Services.Called("LevelStart 0 classic"));
    EXPECT_TRUE(mode.GetMatchFlow().MatchStartTime().has_value());
}

TEST(BattleRoyaleStages, BotsStartWithTheStagesExperience) {
    struct Case {
        int savedStage;
        int stage;
        int level;
    };
    // The save counts stages from 0 and the mode from 1. The bots' level is twice the stage less
    // one, so stage 3 gives level 5, and they start it with no experience towards the next.
    for (const Case c : {Case{0, 1, 1}, Case{1, 2, 3}, Case{2, 3, 5}}) {
        SCOPED_TRACE(c.stage);
        BattleArena b;
        b.A.Saved.SetCurrentStage(c.savedStage);
        ASSERT_NO_FATAL_FAILURE(b.StartMatch());
        EXPECT_EQ(b.Mode().Info().Stage, c.stage);
        for (AI::AiInput* bot : b.Mode().Bots()) {
            const auto* levels = bot->GetCharacter()->GetComponent<Progression::LevelSystem>();
            EXPECT_EQ(levels->Level(), c.level);
            EXPECT_EQ(levels->Exp(), 0);
        }
    }
}

TEST(BattleRoyaleZone, ShrinksOnlyWhileThePlayIsOnAndStopsAtTheMinimum) {
    BattleArena b;
    b.Data->Mode.ZoneSpeed = 10.0f;
    // Without zone damage nobody dies outside the shrinking border, which could end the stage
    // before the minimum is reached.
    b.Data->Mode.OutZoneDamage = 0;
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    Modes::BRState& zone = b.Mode().Info();
    EXPECT_EQ(zone.CurrentZoneRadius, 60.0f);
    b.Seconds(2.5);
    EXPECT_EQ(zone.CurrentZoneRadius, 60.0f) << "shrank during the countdown";

    ASSERT_NO_FATAL_FAILURE(b.FinishCountdown());
    b.Seconds(1.0);
    // At 10 units a second the radius goes from 60 to 50 in one second; the tolerance leaves room
    // for a frame or so of delay.
    EXPECT_NEAR(zone.CurrentZoneRadius, 50.0f, 0.3f);

    b.Mode().SetPause(true);
    const float paused = zone.CurrentZoneRadius;
    b.Seconds(1.0);
    EXPECT_EQ(zone.CurrentZoneRadius, paused);
    b.Mode().SetPause(false);

    // From 50 down to 3 takes 4.7 s, so six seconds are enough to reach the minimum.
    b.Seconds(6.0);
    EXPECT_LE(zone.CurrentZoneRadius, 3.0f);
    // The last step may carry the radius below the minimum, but by no more than one step of 0.02
    // s: 10 * 0.02 = 0.2, so it stays above 2.8, less a little for rounding.
    EXPECT_GT(zone.CurrentZoneRadius, 3.0f - 10.0f * 0.02f - 1e-4f);

    // Once the match is over the zone stays where it ended.
    zone.CurrentZoneRadius = 20.0f;
    // A held ad keeps the menu from loading, so the mode is still there to be read after the
    // death.
    b.Services.HoldAds = true;
    BattleArena::Kill(b.Player(), nullptr);
    b.Frames(1);
    EXPECT_FALSE(b.Mode().GameIsPlaying());
    const float ended = zone.CurrentZoneRadius;
    b.Seconds(1.0);
    EXPECT_EQ(zone.CurrentZoneRadius, ended);
}

TEST(BattleRoyaleZone, ASeedReplaysTheZoneAndTheSpawns) {
    const auto layout = [](uint64_t seed) {
        BattleArena b(seed);
        b.StartMatch();
        // The lambda returns a value, so the fatal gtest assertions, which return nothing, cannot
        // be used in it. A match that did not start gives an empty list instead.
        if (!b.Scene.Mode || !b.Mode().GameIsPlaying())
            return std::vector<Core::Vector3>{};
        std::vector<Core::Vector3> points{b.Mode().Info().ZoneCenter};
        for (const Character* c : Everybody(b.Mode()))
            points.push_back(c->GetTransform().Position());
        return points;
    };
    const auto first = layout(7);
    EXPECT_EQ(first, layout(7));
    // A second seed has to differ, or a fixed layout would pass the replay check too.
    EXPECT_NE(first, layout(8));
    // The first point is the zone's centre, drawn at most 30 from the origin, half the starting
    // radius of 60.
    EXPECT_LE(Core::Vector3::Distance(first[0], Core::Vector3::Zero()), 30.0f);
    EXPECT_EQ(first[0].y, 0.0f);
}

TEST(BattleRoyaleEnd, ADeathOnStageTwoEndsTheBattleAsADefeat) {
    BattleArena b;
    b.A.Saved.SetCurrentStage(1);
    b.A.Saved.SetCurrentBattleMap(1);
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    ASSERT_NO_FATAL_FAILURE(b.FinishCountdown());
    b.Seconds(5.0);
    Modes::BattleRoyale& mode = b.Mode();
    // The Ref shows later that the player was destroyed on the way to the menu.
    const Core::Ref<Character> player = b.Player();

    BattleArena::Kill(*player, nullptr);
    b.Frames(1);
    // Read now, because the mode goes away with its scene and the expected progress below needs
    // the radius at the end.
    const float radius = mode.Info().CurrentZoneRadius;
    EXPECT_FALSE(mode.GameIsPlaying());
    EXPECT_EQ(mode._stageClearedText->Content(), "Defeat");
    EXPECT_EQ(b.A.Saved.CurrentStage(), 0);
    EXPECT_FALSE(b.A.Saved.WasLastBattleWinned());
    // The result is stored under the map that was played, here 1, with -1 for a defeat where a
    // victory stores 1.
    EXPECT_EQ(b.A.Saved.BattleMapPassInfo(1), (Store::IntPair{0, -1}));
    EXPECT_TRUE(b.Services.Called("EndScreen"));
    const Modes::BRMatchStatistics stored = b.A.Saved.LBRStatistics();
    EXPECT_FALSE(stored.WasLastBattleWinned);
    // Play time runs from the end of the countdown, so its three seconds are not part of the 5.
    EXPECT_NEAR(stored.PlayTime, 5.0f, 0.1f);

    b.Seconds(3.1);
    // Each of the three stages is worth a third, and the shrinking of the zone fills the current
    // one. On stage two a radius of 30 would give (0.5 / 3 + 1 / 3) * 100 = 50.
    const int progress = Core::Mathf::RoundToInt(((1.0f - radius / 60.0f) / 3.0f + 1.0f / 3.0f) * 100.0f);
    EXPECT_TRUE(b.Services.Called(fmt::format("LevelFinish 1 {} classic", progress)))
        << ::testing::PrintToString(b.Services.Calls);
    EXPECT_TRUE(b.Services.Called("Ad"));
    EXPECT_TRUE(b.Services.Called("LoadScene Menu"));
    EXPECT_FALSE(player);
}

TEST(BattleRoyaleEnd, AWonStageGoesThroughTheHubIntoTheNextStage) {
    BattleArena b;
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    ASSERT_NO_FATAL_FAILURE(b.FinishCountdown());
    Character& player = b.Player();
    const int playerId = player.CharacterID();
    KillAllBots(b, &player);
    b.Frames(1);
    EXPECT_EQ(b.Mode()._stageClearedText->Content(), "Stage cleared\n1/3");
    ASSERT_NE(Modes::BattleRoyale::MatchStatistics(b.A.T.World), nullptr);
    EXPECT_EQ(Modes::BattleRoyale::MatchStatistics(b.A.T.World)->KillsCount, 5);

    // The end sequence lasts three seconds, so 3.1 s takes the battle just past it.
    b.Seconds(3.1);
    EXPECT_EQ(b.A.Saved.CurrentStage(), 1);
    EXPECT_TRUE(b.Services.Called("LoadScene Hub"));
    // The load has been asked for, but the active scene is only checked after another frame.
    b.Frames(1);
    EXPECT_EQ(b.A.T.Scenes.ActiveSceneName(), "Hub");
    ASSERT_TRUE(Character::PlayerCharacter(b.A.T.World));
    // The same id shows that the player was carried over to the hub and not spawned anew.
    EXPECT_EQ(Character::PlayerCharacter(b.A.T.World)->CharacterID(), playerId);
    const Core::Vector3 atHub = Character::PlayerCharacter(b.A.T.World)->GetTransform().Position();
    // Height is left out of the comparison; only the place on the ground has to be the origin.
    EXPECT_EQ(Core::Vector3(atHub.x, 0.0f, atHub.z), Core::Vector3::Zero());
    EXPECT_FALSE(b.A.Saved.WasLastBattleWinned()) << "nothing is stored before the battle ends";

    // The hub's battle zone loads the next stage.
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    EXPECT_EQ(b.Mode().Info().Stage, 2);
    EXPECT_EQ(b.Player().CharacterID(), playerId);
    EXPECT_EQ(Modes::BattleRoyale::MatchStatistics(b.A.T.World)->KillsCount, 5)
        << "a later stage keeps the battle's record";
}

TEST(BattleRoyaleEnd, SurvivingStageThreeWinsTheBattle) {
    BattleArena b;
    b.A.Saved.SetCurrentStage(2);
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    ASSERT_NO_FATAL_FAILURE(b.FinishCountdown());
    auto* levels = b.Player().GetComponent<Progression::LevelSystem>();
    // A level other than the starting one shows the order at the end of the battle: the record
    // takes the 4 before the live level is set back to 0.
    levels->SetLevel(4);
    KillAllBots(b, nullptr);
    b.Frames(1);
    EXPECT_EQ(b.Mode()._stageClearedText->Content(), "Stage cleared\n3/3");
    EXPECT_TRUE(b.A.Saved.WasLastBattleWinned());
    EXPECT_EQ(b.A.Saved.BattleMapPassInfo(0), (Store::IntPair{0, 1}));
    EXPECT_EQ(b.A.Saved.CurrentStage(), 0);
    const Modes::BRMatchStatistics stored = b.A.Saved.LBRStatistics();
    EXPECT_TRUE(stored.WasLastBattleWinned);
    EXPECT_EQ(stored.LocalLevel, 4);
    EXPECT_EQ(levels->Level(), 0);

    b.Seconds(3.1);
    EXPECT_TRUE(b.Services.Called("LevelFinish 0 100 classic"));
    EXPECT_TRUE(b.Services.Called("LoadScene Menu"));
    EXPECT_FALSE(b.Services.Called("LoadScene Hub"));
}

TEST(BattleRoyaleEnd, TheStageEndShowsTheResultThenFadesOut) {
    BattleArena b;
    b.Services.HoldAds = true;
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    ASSERT_NO_FATAL_FAILURE(b.FinishCountdown());
    UI::Text& result = *b.Mode()._stageClearedText;
    UI::Image& fade = *b.Mode()._fadeImage;
    const float baseSize = result.FontSize();
    BattleArena::Kill(b.Player(), nullptr);
    b.Frames(1);
    EXPECT_TRUE(result.GetGameObject().ActiveSelf());
    // The result takes a second to fade in while it grows to twice its size, then a second to fade
    // out while it grows on. Half a second in, alpha is 0.5 and the size 1.5 times the base.
    b.Seconds(0.5);
    EXPECT_NEAR(result.Color().a, 0.5f, 0.05f);
    EXPECT_NEAR(result.FontSize(), baseSize * 1.5f, baseSize * 0.05f);
    // At 1.5 s the text is halfway through its fade-out, so alpha is 0.5 again while the size has
    // gone on to 2.25 times the base.
    b.Seconds(1.0);
    EXPECT_NEAR(result.Color().a, 0.5f, 0.05f);
    EXPECT_NEAR(result.FontSize(), baseSize * 2.25f, baseSize * 0.05f);
    // At 2.5 s the text is gone and the screen is half faded. The ad must wait until the fade is
    // complete, at three seconds.
    b.Seconds(1.0);
    EXPECT_FALSE(result.GetGameObject().ActiveSelf());
    EXPECT_TRUE(fade.GetGameObject().ActiveSelf());
    EXPECT_NEAR(fade.Color().a, 0.5f, 0.05f);
    EXPECT_FALSE(b.Services.Called("Ad"));
    b.Seconds(0.6);
    EXPECT_EQ(fade.Color().a, 1.0f);
    EXPECT_TRUE(b.Services.Called("Ad"));
    EXPECT_FALSE(b.Services.Called("LoadScene Menu")) << "the menu waits for the ad to close";
    // Calling the held callback stands for the player closing the ad.
    b.Services.HeldAd();
    EXPECT_TRUE(b.Services.Called("LoadScene Menu"));
}

TEST(BattleRoyaleEnd, LeavingFromThePauseMenuStoresNothing) {
    BattleArena b;
    b.A.Saved.SetCurrentStage(1);
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    ASSERT_NO_FATAL_FAILURE(b.FinishCountdown());
    const Core::Ref<Character> player = b.Player();
    b.Mode().SetPause(true);
    EXPECT_EQ(b.A.T.World.GetTime().TimeScale(), 0.0f);

    b.Mode().ExitBattle();
    EXPECT_FALSE(player);
    // The pause had set the time scale to 0, and the menu would stand still if leaving did not
    // restore it.
    EXPECT_EQ(b.A.T.World.GetTime().TimeScale(), 1.0f);
    // 67 is two thirds in percent, which fits stage two of three.
    EXPECT_TRUE(b.Services.Called("LevelFinish 0 67 Exit from pause"));
    EXPECT_TRUE(b.Services.Called("LoadScene Menu"));
    b.Frames(1);
    // The saved stage keeps its value of 1, unlike after a defeat, which sets it back to 0.
    EXPECT_EQ(b.A.Saved.CurrentStage(), 1);
    EXPECT_EQ(b.A.Saved.LBRStatistics(), Modes::BRMatchStatistics{});
    EXPECT_FALSE(b.Services.Called("EndScreen"));
}

TEST(BattleRoyaleEnd, LeavingDuringTheCountdownStopsIt) {
    BattleArena b;
    b.Services.HoldAds = true;
    ASSERT_NO_FATAL_FAILURE(b.StartMatch());
    b.Seconds(1.0);
    // Collected before the exit, so the locks can be read after it. The held ad keeps the scene
    // loaded, and with it the bots behind these plain pointers.
    std::vector<Character*> bots;
    for (AI::AiInput* bot : b.Mode().Bots())
        bots.push_back(bot->GetCharacter());
    b.Mode().ExitBattle();
    // The exit's ad plays well past the countdown's end.
    b.Seconds(4.0);
    // One second before the exit and four after it pass the three-second countdown, so a countdown
    // still running would have reported the start, moved the zone and unlocked the bots.
    EXPECT_FALSE(b.Services.Called("LevelStart 0 classic"));
    EXPECT_FALSE(b.Mode().GetZone().IsMooving());
    EXPECT_FALSE(b.Mode().GetMatchFlow().MatchStartTime().has_value());
    for (const Character* bot : bots)
        EXPECT_TRUE(bot->AttackLocked() && bot->MovementLocked());
    ASSERT_TRUE(b.Services.HeldAd);
    b.Services.HeldAd();
    EXPECT_TRUE(b.Services.Called("LoadScene Menu"));
}

// Rides along on the player: blocks the whole ground the moment the player appears, so the spawns
// after the player's find no place.
class GroundBlocker : public Core::Component {
public:
    void Awake() override {
        if (auto* map = Navigation::ScenePathfinder::Active(GetWorld()))
            map->GroundGraph()->SetAllWalkable(false);
    }
};

TEST(BattleRoyaleSpawns, AFieldWithoutWalkableGroundFailsWithItsMessage) {
    struct Case {
        const char* name;
        bool coverTheMap;
        const char* message;
        bool playerSpawned;
    };
    for (const Case c : {Case{"player", true, "Failed to find spawn pos for player.", false},
                         Case{"bot", false, "Failed to find spawn pos for bot.", true}}) {
        SCOPED_TRACE(c.name);
        BattleArena b;
        // Put on the template before the battle loads, so that the spawned player carries it.
        if (!c.coverTheMap)
            b.A.Templates.Player()->AddComponent<GroundBlocker>();
        ASSERT_NO_FATAL_FAILURE(b.LoadBattle());
        if (c.coverTheMap) {
            // Before the map switcher's scan, so the scan finds no walkable cell.
            Core::GameObject& cover = b.A.T.World.CreateGameObject("Cover", b.Scene.Maps[0].Get());
            cover.SetLayer(Modes::BattleLayers::Obstacle);
            cover.AddComponent<Physics::BoxCollider>()._size = {200.0f, 2.0f, 200.0f};
        }
        b.Frames(60);
        EXPECT_TRUE(b.A.Log.Contains(Core::LogLevel::Error, c.message));
        EXPECT_FALSE(b.Mode().GameIsPlaying());
        // With the whole map covered not even the player appears; with the blocker the player
        // does, and the first bot is the one that fails.
        EXPECT_EQ(b.Mode().Player() != nullptr, c.playerSpawned);
        EXPECT_TRUE(b.Mode().Bots().empty());
    }
}

// The last step of the scene's set-up: leaves one walkable cell of the ground, so random
// draws all but never find it.
class OneWalkableCell : public Modes::PrepareGameSystem {
public:
    // Must be set before the preparation starts; the test fills it in from the ground graph after
    // adding the component.
    Navigation::GridCell Cell;
    void StartPreparation() override {
        Navigation::GridGraph& ground = *Navigation::ScenePathfinder::Active(GetWorld())->GroundGraph();
        ground.SetAllWalkable(false);
        ground.SetWalkable(Cell, true);
    }
    // All the work is done within StartPreparation, so there is nothing to wait for.
    bool IsSystemDoneWithRequiredPreparation() override { return true; }
};

TEST(BattleRoyaleSpawns, UnluckyDrawsFallBackToTheNearestWalkableNodeAndTheMatchStarts) {
    BattleArena b;
    ASSERT_NO_FATAL_FAILURE(b.LoadBattle());
    auto& patch = b.A.T.World.CreateGameObject("Patch").AddComponent<OneWalkableCell>();
    // Appended last, so its changes to the ground come after the other systems have started
    // theirs.
    b.Mode()._prepareGameSystems.push_back(patch);
    const Navigation::GridGraph& ground = *Navigation::ScenePathfinder::Active(b.A.T.World)->GroundGraph();
    // Away from the mode's own position, so characters simply placed there would not pass the
    // distance check.
    patch.Cell = ground.WorldToCell(b.Mode().GetTransform().Position() + Core::Vector3{5.0f, 0.0f, -3.0f});
    Core::Vector3 spot = ground.CellCentre(patch.Cell);
    spot.y = 0.0f;

    for (int i = 0; i < 600 && !b.Mode().GameIsPlaying(); ++i)
        b.Frames(1);
    ASSERT_TRUE(b.Mode().GameIsPlaying()) << "bad luck kept the match from starting";
    // The same text is a warning when the fallback finds a node and an error when the spawn fails
    // for good, so the level tells the two apart.
    EXPECT_TRUE(b.A.Log.Contains(Core::LogLevel::Warning, "Failed to find spawn pos for player."));
    EXPECT_TRUE(b.A.Log.Contains(Core::LogLevel::Warning, "Failed to find spawn pos for bot."));
    EXPECT_FALSE(b.A.Log.Contains(Core::LogLevel::Error, "Failed to find spawn pos"));
    // With a single walkable cell all six characters end up at the same spot.
    for (Character* c : Everybody(b.Mode()))
        EXPECT_LT(Core::Vector3::Distance(c->GetTransform().Position(), spot), 0.5f) << c->ToString();
    ASSERT_NO_FATAL_FAILURE(b.FinishCountdown());
}

// Two battles in one process share nothing: played side by side, frame for frame, a battle goes
// exactly as it goes alone (the same ids, names, blows and moves), and each world has its own
// player and battle record.
TEST(BattleRoyaleWorlds, TwoBattlesSideBySidePlayAsEachAloneWould) {
    constexpr int Frames = 60 * 50;
    std::vector<std::string> alone;
    {
        // The block destroys the solo battle before the pair is created, leaving only its written
        // standing for comparison.
        BattleArena solo(7);
        ASSERT_NO_FATAL_FAILURE(solo.StartMatch());
        ASSERT_NO_FATAL_FAILURE(solo.FinishCountdown());
        solo.Frames(Frames);
        alone = Standing(solo);
    }

    BattleArena first(7);
    // A different seed makes the second battle take another course, so anything it shared with the
    // first would be likely to show in the first one's result.
    BattleArena second(11);
    ASSERT_NO_FATAL_FAILURE(first.StartMatch());
    ASSERT_NO_FATAL_FAILURE(second.StartMatch());
    ASSERT_NO_FATAL_FAILURE(first.FinishCountdown());
    ASSERT_NO_FATAL_FAILURE(second.FinishCountdown());
    // Frames alternate, so the second battle acts between any two frames of the first; running one
    // after the other would hide state that they share.
    for (int frame = 0; frame < Frames; ++frame) {
        first.Frames(1);
        second.Frames(1);
    }
    EXPECT_EQ(Standing(first), alone);
    EXPECT_EQ(Character::PlayerCharacter(first.A.T.World).Get(), &first.Player());
    EXPECT_EQ(Character::PlayerCharacter(second.A.T.World).Get(), &second.Player());
    // Two missing records would compare equal, so this also fails if neither world has one.
    EXPECT_NE(Modes::BattleRoyale::MatchStatistics(first.A.T.World),
              Modes::BattleRoyale::MatchStatistics(second.A.T.World));
}
