// Bots on a small open map, end to end: sensing, threat, paths, chasing, attacking, dying, and
// the on-screen rules fed by the engine's camera.

#include "ai/AiTestSupport.h"
#include "platform/core/Quaternion.h"
#include "platform/media/Camera.h"
#include "platform/media/VisibilitySystem.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using AiTest::BotArena;
using Core::Vector3;

// Records every state a controller passes through.
struct StateLog {
    const AI::AiInput* Ai;
    std::set<std::string> Seen;
    void Note() { Seen.insert(BotArena::StateName(*Ai)); }
    bool Visited(const std::string& state) const { return Seen.count(state) > 0; }
};

// Head on: each walks straight at the other, so both face their enemy when the swings begin
// (the melee sway keeps the heading a bot arrived with).
TEST(AiScenarioTest, TwoDefaultBotsFightUntilOneDies) {
    BotArena B(1);
    AI::AiInput& red = B.SpawnBot({-4, 0, 0}, 1);
    AI::AiInput& blue = B.SpawnBot({4, 0, 0}, 2);
    red.CreateDefaultAiStates();
    blue.CreateDefaultAiStates();
    StateLog redLog{&red, {}}, blueLog{&blue, {}};

    int frames = 0;
    const int limit = 50 * 120;
    while (red.Character().IsAlive() && blue.Character().IsAlive() && frames < limit) {
        B.Frames(1);
        redLog.Note();
        blueLog.Note();
        ++frames;
    }
    ASSERT_LT(frames, limit) << "nobody won within two minutes";
    for (const StateLog* log : {&redLog, &blueLog}) {
        EXPECT_TRUE(log->Visited("Chase enemy"));
        EXPECT_TRUE(log->Visited("Meele attack"));
    }
    AI::AiInput& winner = red.Character().IsAlive() ? red : blue;
    EXPECT_LT(BotArena::Health(winner.Character()), winner.Character().Stats().Health) << "it was a fight";
    EXPECT_EQ(winner.AgroTable().Count(), 0) << "the dead enemy left the winner's table";
    B.Seconds(1.0);
    EXPECT_EQ(BotArena::StateName(winner), "Idle");
}

TEST(AiScenarioTest, OnlyBotsOnScreenChase) {
    BotArena B(3);
    Media::VisibilitySystem visibility(B.A.T.World);
    AI::AiInput& seen = B.SpawnBot({0, 0, 0}, 1);
    AI::AiInput& unseen = B.SpawnBot({40, 0, 40}, 2);
    B.SpawnCharacter({4, 0, 0}, 3);
    B.SpawnCharacter({44, 0, 40}, 4);
    Core::GameObject& eye = B.A.T.Create("Camera");
    eye.GetTransform().SetPosition({0, 12, -8});
    eye.GetTransform().SetRotation(Core::Quaternion::LookRotation(Vector3(0, -12, 8)));
    eye.AddComponent<Media::Camera>();
    seen.CreateAiStatesForBattleRoyale(B.Zone);
    unseen.CreateAiStatesForBattleRoyale(B.Zone);
    StateLog seenLog{&seen, {}}, unseenLog{&unseen, {}};

    for (int frame = 0; frame < 50 * 20; ++frame) {
        B.Frames(1);
        seenLog.Note();
        unseenLog.Note();
    }
    EXPECT_TRUE(seen.Visible);
    EXPECT_FALSE(unseen.Visible);
    EXPECT_TRUE(seenLog.Visited("Chase enemy"));
    EXPECT_FALSE(unseenLog.Visited("Chase enemy"));
    EXPECT_FALSE(unseenLog.Visited("Meele attack"));
    EXPECT_TRUE(unseenLog.Visited("Find new target")) << "it kept running about instead";
}

} // namespace
