#include "ai/AiInput.h"

#include "AiTestSupport.h"
#include "ai/actions/MeeleAttack.h"
#include "ai/graph/AiState.h"
#include "ai/senses/PointOfInterest.h"
#include "ai/senses/VisibilityObserver.h"
#include "platform/physics/SphereCollider.h"
#include "progression/SavedValues.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using AI::AiInput;
using AiTest::BotArena;
using Characters::Character;
using Core::Vector3;

// A controller on an object that lacks one of its partners fails at creation, naming it.
TEST(AiInputCreationTest, MissingPartnersAreReported) {
    struct Case {
        const char* Name;
        bool OnCharacter, Follower, Requester;
        const char* Message;
    };
    // A row leaves out exactly one partner, so the message can be tied to it.
    const Case cases[] = {
        {"no character", false, true, true, "Ai failed to connect to the Character Holder!"},
        {"no follower", true, false, true, "Ai failed to connect to the PathFollowingAgent at Senses!"},
        {"no requester", true, true, false, "Ai failed to connect to the PathRequester at Senses!"},
    };
    for (const Case& c : cases) {
        BotArena B;
        Core::GameObject* parent = nullptr;
        if (c.OnCharacter) {
            parent = &B.SpawnCharacter({0, 0, 0}, 1).GetGameObject();
        } else {
            parent = &B.A.T.Create("Holder");
        }
        Core::GameObject& senses = B.A.T.Create("Senses", parent);
        // Kept inactive while the components and the balancer are put in place. The controller
        // looks for its partners when it is switched on, so by then the set must be final.
        senses.SetActive(false);
        if (c.Follower)
            senses.AddComponent<Navigation::PathFollowingAgent>();
        if (c.Requester)
            senses.AddComponent<Navigation::PathRequester>();
        auto& ai = senses.AddComponent<AiInput>();
        ai._valuesBalancer = &B.A.Balancer;
        senses.SetActive(true);
        EXPECT_TRUE(B.A.Log.Contains(Core::LogLevel::Error, c.Message)) << c.Name;
        // The failed start ends without a threat table, so callers have to ask before using one.
        EXPECT_FALSE(ai.HasAgroTable()) << c.Name;
    }
}

class AiInputTest : public AiTest::BotArenaTest {
protected:
    // Steps frames and notes every state the controller passes through.
    std::vector<std::string> Run(AiInput& ai, int frames) {
        // Opens with the state held before any frame is stepped, which is why expected lists begin
        // with the starting state.
        std::vector<std::string> states{BotArena::StateName(ai)};
        for (int i = 0; i < frames; ++i) {
            B.Frames(1);
            // Repeats are collapsed, so A, A, B, A is noted as A, B, A. The state is read once per
            // frame; one that is entered and left within a single frame does not show.
            if (BotArena::StateName(ai) != states.back())
                states.push_back(BotArena::StateName(ai));
        }
        return states;
    }
    int TicksIn(AiInput& ai, int frames) {
        int ticks = 0;
        for (int i = 0; i < frames; ++i) {
            // The timer falls between ticks and is set up again by a tick, so a value higher than
            // before the frame marks one.
            const float before = ai.UpdateTimer();
            B.Frames(1);
            ticks += ai.UpdateTimer() > before ? 1 : 0;
        }
        return ticks;
    }
};

TEST_F(AiInputTest, StartsWithARandomDelayAndTicksFasterOnScreen) {
    std::set<float> delays;
    for (int i = 0; i < 4; ++i) {
        AiInput& ai = B.SpawnBot({10.0f * static_cast<float>(i), 0, 40}, 1 + i);
        EXPECT_GE(ai.UpdateTimer(), 0.0f);
        EXPECT_LE(ai.UpdateTimer(), 0.35f);
        delays.insert(ai.UpdateTimer());
    }
    EXPECT_GT(delays.size(), 1u);

    AiInput& ai = B.SpawnBot({0, 0, 0});
    ai.CreateDefaultAiStates();
    ai.Visible = true;
    // Lets the interval begun under the old visibility run out: 20 frames are 0.4 s, more than the
    // longest delay of 0.35 s.
    TicksIn(ai, 20);
    // 0.1 s plus one frame of 0.02 s, and 0.35 s plus one frame.
    const int onScreen = TicksIn(ai, 150);
    // 150 frames are 3 s, and 3 / 0.12 gives 25 ticks at best.
    EXPECT_GE(onScreen, 21);
    EXPECT_LE(onScreen, 25);
    ai.Visible = false;
    TicksIn(ai, 20);
    const int offScreen = TicksIn(ai, 150);
    // 3 / 0.37 is about 8; the margin of one allows for where the first tick falls.
    EXPECT_GE(offScreen, 7);
    EXPECT_LE(offScreen, 9);
}

TEST_F(AiInputTest, BattleRoyaleBotStartsRunningToAPointOfTheMap) {
    // Moved off the origin, where the bot stands, so that a point laid around the wrong centre can
    // be noticed.
    B.Mode->GetTransform().SetPosition({5, 0, 5});
    AiInput& ai = B.SpawnBot({0, 0, 0});
    ai.CreateAiStatesForBattleRoyale(B.Zone);
    EXPECT_EQ(BotArena::StateName(ai), "Run to center");
    ASSERT_TRUE(ai.ActivePOI());
    const Vector3 p = ai.ActivePOI()->Position();
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_LE(Vector3::Distance(p, {5, 0, 5}), B.Zone->MapRadius());
    EXPECT_FALSE(ai.ActivePOI()->IsDynamic);
    EXPECT_EQ(ai.ActivePOI()->Anchor()->Parent(), &B.Mode->GetTransform());
    EXPECT_FLOAT_EQ(ai.AttackRadius(), 1.0f);
    // Bravery is drawn per bot. In this range the health share below which a bot retreats, 1 -
    // bravery, is at most 0.5.
    EXPECT_GE(ai.Bravery(), 0.5f);
    EXPECT_LE(ai.Bravery(), 1.0f);
}

TEST_F(AiInputTest, OffScreenBotNeverChases) {
    AiInput& ai = B.SpawnBot({0, 0, 0}, 1);
    B.SpawnCharacter({3, 0, 0}, 2);
    ai.CreateAiStatesForBattleRoyale(B.Zone);
    std::vector<std::string> states = Run(ai, 5);
    // Shows that the missing chase is due to being off screen and not to an enemy that went
    // unnoticed.
    EXPECT_EQ(ai.AgroTable().Count(), 1) << "the enemy is sensed";
    for (const std::string& s : Run(ai, 500))
        states.push_back(s);
    for (const std::string& s : states) {
        EXPECT_NE(s, "Chase enemy");
        EXPECT_NE(s, "Meele attack");
    }
}

TEST_F(AiInputTest, VisibleBotChasesThenAttacks) {
    AiInput& ai = B.SpawnBot({0, 0, 0}, 1);
    Character& enemy = B.SpawnCharacter({4, 0, 0}, 2);
    ai.CreateAiStatesForBattleRoyale(B.Zone);
    ai.Visible = true;
    std::vector<std::string> states = Run(ai, 300);
    // The slice of three states below would run past the end of a shorter list.
    ASSERT_GE(states.size(), 3u);
    // Later states are left open, as the fight may go on in different ways.
    EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 3),
              (std::vector<std::string>{"Run to center", "Chase enemy", "Meele attack"}));
    EXPECT_LT(BotArena::Health(enemy), enemy.Stats().Health) << "the attack lands";
}

// A second build frees the first graph's blocks at once, so nothing of the old graph may still
// listen to the threat table or run a routine: the next threat change would reach freed memory.
TEST_F(AiInputTest, RebuiltGraphRunsWithoutTheOldOne) {
    AiInput& ai = B.SpawnBot({0, 0, 0}, 1);
    Character& enemy = B.SpawnCharacter({4, 0, 0}, 2);
    ai.CreateAiStatesForBattleRoyale(B.Zone);
    ai.Visible = true;
    const std::vector<std::string> before = Run(ai, 300);
    ASSERT_GE(before.size(), 3u);
    // The rebuild must hit a bot in mid-attack, when the old graph has both a running attack
    // routine and a listening distance condition.
    ASSERT_EQ(before[2], "Meele attack");

    ai.CreateDefaultAiStates();
    EXPECT_EQ(BotArena::StateName(ai), "Idle");
    EXPECT_EQ(ai.FindState("Run to center"), nullptr);
    // The new distance condition has not heard of the top yet, so the bot chases and waits for
    // the next change.
    EXPECT_EQ(Run(ai, 300), (std::vector<std::string>{"Idle", "Chase enemy"}));

    // Removing the enemy changes the table, which would reach any listener left over from the
    // first graph. The frame after it lets the table drop the entry.
    B.A.T.World.Destroy(enemy.GetGameObject());
    B.Frames(1);
    EXPECT_EQ(ai.AgroTable().Count(), 0);
    Run(ai, 100);
    EXPECT_EQ(BotArena::StateName(ai), "Idle");
}

// With more than three enemies in range the retreat fires even at full health; a tick later the
// bot runs again with an empty table and stays peaceful for 2 s.
TEST_F(AiInputTest, CrowdMakesABotRetreat) {
    AiInput& ai = B.SpawnBot({0, 0, 0}, 1);
    const Vector3 spots[] = {{5, 0, 0}, {-5, 0, 0}, {0, 0, 5}, {0, 0, -5}};
    for (int i = 0; i < 4; ++i)
        B.SpawnCharacter(spots[i], 2 + i);
    ai.CreateAiStatesForBattleRoyale(B.Zone);
    ai.Visible = true;
    B.Frames(1);
    ASSERT_EQ(ai.AgroTable().Count(), 4);
    std::vector<std::string> states{BotArena::StateName(ai)};
    // Unlike Run, this notes the state after each tick without collapsing repeats, so the expected
    // list also demands a change of state on both ticks. The size limit ends the loop if no
    // retreat comes.
    while (states.back() != "Retreat" && states.size() < 10) {
        B.Ticks(ai, 1);
        states.push_back(BotArena::StateName(ai));
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Run to center", "Chase enemy", "Retreat"}));
    EXPECT_EQ(ai.AgroTable().Count(), 0);
    EXPECT_FALSE(ai.IsAggressive);
    B.Ticks(ai, 1);
    EXPECT_EQ(BotArena::StateName(ai), "Run to center");
    B.Seconds(2.1);
    EXPECT_TRUE(ai.IsAggressive);
}

TEST_F(AiInputTest, DisablingStopsTheAttackChain) {
    AiInput& ai = B.SpawnBot({0, 0, 0}, 1);
    B.SpawnCharacter({0.8f, 0, 0}, 2);
    ai.CreateDefaultAiStates();
    Run(ai, 60);
    ASSERT_EQ(BotArena::StateName(ai), "Meele attack");
    AI::MeeleAttack* attack = nullptr;
    // The attack is found by type among the active state's actions, so the bot must already be in
    // the attack state.
    for (AI::AiAction* action : ai.ActiveState()->Actions())
        if (auto* melee = dynamic_cast<AI::MeeleAttack*>(action))
            attack = melee;
    ASSERT_NE(attack, nullptr);

    // Pausing locks the attack but keeps the chain, whereas disabling ends the routine itself.
    ai.SetAiMode(AiInput::AiMode::Paused);
    EXPECT_TRUE(attack->AttackRoutine()) << "pausing leaves the routines alone";
    EXPECT_TRUE(ai.Character().AttackLocked());
    ai.SetAiMode(AiInput::AiMode::Disabled);
    EXPECT_FALSE(attack->AttackRoutine());
    EXPECT_EQ(ai.Mode, AiInput::AiMode::Disabled);
}

TEST_F(AiInputTest, UnknownModeIsOnlyStored) {
    AiInput& ai = B.SpawnBot({0, 0, 0});
    // A number outside the named modes is stored as it is, and the locks stay untouched.
    ai.SetAiMode(5);
    EXPECT_EQ(static_cast<int>(ai.Mode), 5);
    EXPECT_FALSE(ai.Character().MovementLocked());
    EXPECT_FALSE(ai.Character().Invulnerable());
}

// The sensing volume adds enemies once, whatever number of their colliders enter, ignores the
// bot itself and its own side, and forgets those that leave.
TEST_F(AiInputTest, SensingVolumeFillsTheTable) {
    AiInput& ai = B.SpawnBot({0, 0, 0}, 1);
    int updates = 0;
    ai.AgroTable().OnListUpdated.AddListener([&] { ++updates; });
    Character& enemy = B.SpawnCharacter({40, 0, 0}, 2);
    // With a second collider the same enemy enters the volume twice. The single update counted
    // below shows that the second entry adds nothing.
    auto& extra = enemy.GetGameObject().AddComponent<Physics::SphereCollider>();
    extra._radius = 0.5f;
    // Within reach but on the bot's side 1, so it must not be listed.
    B.SpawnCharacter({3, 0, 3}, 1);
    B.Frames(1);
    EXPECT_EQ(ai.AgroTable().Count(), 0) << "neither itself nor its own side";

    enemy.GetTransform().SetPosition({3, 0, 0});
    B.Frames(1);
    EXPECT_EQ(ai.AgroTable().Count(), 1);
    EXPECT_EQ(updates, 1);

    enemy.GetTransform().SetPosition({40, 0, 0});
    B.Frames(1);
    EXPECT_EQ(ai.AgroTable().Count(), 0);
}

// "Find new target" and the retreat empty the table while the enemies stay in range, and
// nothing enters the volume again: two bots side by side in the last zone never fought. Once
// the bot is ready to fight it takes in the living enemies still inside; the dead, the gone
// and its own side stay out.
TEST_F(AiInputTest, AnEmptiedTableSensesTheEnemiesStillInRange) {
    AiInput& ai = B.SpawnBot({0, 0, 0}, 1);
    Character& enemy = B.SpawnCharacter({3, 0, 0}, 2);
    Character& fallen = B.SpawnCharacter({-3, 0, 0}, 3);
    B.SpawnCharacter({0, 0, 3}, 1);
    ai.CreateAiStatesForBattleRoyale(B.Zone);
    B.Frames(1);
    ASSERT_EQ(ai.AgroTable().Count(), 2);
    fallen.HealtyStats->SetCurrentHealty(0);
    ai.AgroTable().Clear();
    ai.IsAggressive = false;
    B.Ticks(ai, 3);
    EXPECT_EQ(ai.AgroTable().Count(), 0) << "a peaceful bot keeps its enemies forgotten";

    ai.IsAggressive = true;
    B.Ticks(ai, 1);
    Character* top = nullptr;
    ASSERT_TRUE(ai.AgroTable().TopAgroExist(top));
    EXPECT_EQ(top, &enemy);
    EXPECT_EQ(ai.AgroTable().Count(), 1);

    enemy.GetTransform().SetPosition({40, 0, 0});
    B.Frames(1);
    EXPECT_EQ(ai.AgroTable().Count(), 0);
    B.Ticks(ai, 2);
    EXPECT_EQ(ai.AgroTable().Count(), 0) << "one that walked out is not sensed";
}

TEST_F(AiInputTest, NewBodyGetsTheController) {
    AiInput& ai = B.SpawnBot({0, 0, 0});
    Characters::BodyControl& control = *ai.Character().Control;
    Core::GameObject& body = B.A.T.Create("New body", &ai.Character().GetGameObject());
    // The observer sits on a child of the body, so the controller has to search below the body to
    // find it.
    Core::GameObject& look = B.A.T.Create("Look", &body);
    auto& observer = look.AddComponent<AI::VisibilityObserver>();
    // Set before the call, because the controller reads the new body from the control it is given.
    control.CurrentBody = body;
    ai.OnBodyChange(control);
    EXPECT_EQ(observer.Controller(), &ai);
    observer.OnBecameVisible();
    EXPECT_TRUE(ai.Visible);
}

TEST_F(AiInputTest, MatchStateFollowsTheSavedStage) {
    B.A.Saved.SetCurrentStage(1);
    B.A.Saved.SetCurrentBattleMap(2);
    // The map size of 60 is halved to a radius of 30, and 3 is handed on as the smallest zone
    // radius. The number alive is 20 less the kills, so 3 kills leave 17.
    Modes::BRState state(*B.Mode, B.A.Balancer, 3.0f, 60.0f);
    EXPECT_EQ(state.Stage, 2);
    EXPECT_EQ(state.ActiveMapID, 2);
    EXPECT_EQ(state.AlivesCount(), 20);
    state.GlobalKillsCount = 3;
    EXPECT_EQ(state.AlivesCount(), 17);
    EXPECT_FLOAT_EQ(state.MapRadius(), 30.0f);
    EXPECT_FLOAT_EQ(state.MinimalZoneRadius(), 3.0f);
}

} // namespace

namespace {

// An evolution swaps in a body made without an observer; the controller must still hear the camera.
TEST_F(AiInputTest, AnEvolvedBodyStillReportsVisibility) {
    AiInput& ai = B.SpawnBot({0, 0, 0}, 1);
    Character& bot = ai.Character();
    // Goes through the real swap with no direct call to OnBodyChange, so the observer found below
    // must have been added and linked on the way.
    bot.Control->SwipeBody(B.A.Monster("cinderhound"));
    auto* observer = bot.Control->CurrentBody.Get()->GetComponentInChildren<AI::VisibilityObserver>(true);
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(observer->Controller(), &ai);
}

} // namespace
