/*
 * Checks how perks are dealt out as rewards: GetRandomPerc steps through the giver's templates in
 * a fixed rotation, and AddPercToCharacter puts an enabled copy of one under a character. Drawing
 * needs a live giver in the world, while adding a perk works without one. The position in the
 * rotation belongs to the world and not to the giver, so it carries over from one giver to the
 * next.
 */
#include "levelup/PercRewardGiver.h"

#include "levelup/RewardTestSupport.h"
#include "platform/core/Log.h"
#include "support/Arena.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Progression::PercRewardGiver;

namespace {

class PercRewardGiverTest : public TestSupport::WorldTest {
protected:
    Core::LogCapture log;

    // A draw without a perk is recorded as "none", so an empty rotation fits the same table as a
    // filled one.
    static std::vector<std::string> Draw(Core::World& world, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            const Abilities::PercBase* perc = PercRewardGiver::GetRandomPerc(world);
            names.push_back(perc ? perc->PercName : "none");
        }
        return names;
    }
};

TEST_F(PercRewardGiverTest, TheRotationStartsAtTheSecondEntryAndWraps) {
    struct Case {
        int Percs;
        std::vector<std::string> Drawn;
    };
    // The position starts at 0 and moves on before it is used: with five perks the fifth draw
    // lands on 5 mod 5 = 0.
    const Case cases[] = {
        {5, {"perc 1", "perc 2", "perc 3", "perc 4", "perc 0", "perc 1"}},
        {1, {"perc 0", "perc 0"}},
        {0, {"none", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Percs);
        // In a shared world a case would carry on from the last one's position, and its giver
        // would remove itself beside the earlier one.
        TestSupport::TestWorld world;
        RewardTests::MakeGiver(world.World, c.Percs);
        EXPECT_EQ(Draw(world.World, static_cast<int>(c.Drawn.size())), c.Drawn);
    }
}

TEST_F(PercRewardGiverTest, WithoutALiveGiverNothingIsHandedOutAndTheRotationStays) {
    EXPECT_EQ(PercRewardGiver::GetRandomPerc(T.World), nullptr);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "No perk reward giver"));
    EXPECT_EQ(PercRewardGiver::LastId(T.World), 0);
}

// The rotation is shared with the scene's next giver, and a second giver of one scene removes
// itself, so everybody draws from one sequence.
TEST_F(PercRewardGiverTest, OneGiverServesTheSceneAndTheRotationOutlivesIt) {
    PercRewardGiver& first = RewardTests::MakeGiver(T.World, 5);
    PercRewardGiver& second = RewardTests::MakeGiver(T.World, 2);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(PercRewardGiver::Instance(T.World), &first);
    // "perc 2" exists only in the list of five, so the first giver served both draws.
    EXPECT_EQ(Draw(T.World, 2), (std::vector<std::string>{"perc 1", "perc 2"}));

    T.World.Destroy(first.GetGameObject());
    EXPECT_EQ(PercRewardGiver::Instance(T.World), nullptr);
    RewardTests::MakeGiver(T.World, 5);
    // The position was left at 2; a rotation begun anew would give "perc 1".
    EXPECT_EQ(Draw(T.World, 1), std::vector<std::string>{"perc 3"});
}

TEST(PercRewardGiverAdd, ACopyOfTheTemplateIsEnabledUnderTheCharacter) {
    TestSupport::Arena A;
    const auto templates = RewardTests::MakePercTemplates(A.T.World, 1);
    Characters::Character& bot = A.SpawnBot({0, 0, 0});
    Abilities::PercBase* given = PercRewardGiver::AddPercToCharacter(templates[0].Get(), &bot);
    ASSERT_NE(given, nullptr);
    EXPECT_NE(given, templates[0].Get());
    EXPECT_EQ(given->GetGameObject().Parent(), &bot.GetGameObject());
    EXPECT_EQ(given->CurrentCharacter.Get(), &bot);
    EXPECT_EQ(static_cast<RewardTests::CountingPerc*>(given)->Enables, 1);
    EXPECT_FALSE(templates[0]->IsEnabled());

    EXPECT_EQ(PercRewardGiver::AddPercToCharacter(nullptr, &bot), nullptr);
    EXPECT_EQ(PercRewardGiver::AddPercToCharacter(templates[0].Get(), nullptr), nullptr);
    // Neither of the calls with a null argument added anything to the first copy.
    EXPECT_EQ(RewardTests::GivenPercs(bot).size(), 1u);
}

} // namespace
