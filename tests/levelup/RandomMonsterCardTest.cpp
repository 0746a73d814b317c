#include "levelup/RandomMonsterCard.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/Log.h"
#include "progression/MonsterLibrary.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <vector>

using Progression::RandomMonsterCard;

namespace {

class RandomMonsterCardTest : public TestSupport::ArenaTest {
protected:
    void SetUp() override { RandomMonsterCard::ResetCount(); }

    RandomMonsterCard& OnBotTemplate(int maxStartUnit) {
        auto& card = A.Templates.Bot()->AddComponent<RandomMonsterCard>();
        card._library = &A.Library;
        card._maxStartUnit = maxStartUnit;
        return card;
    }
    int StartIndex() {
        Characters::Character& bot = A.SpawnBot({0, 0, 0});
        return Progression::MonsterLibrary::IndexOf(*bot.Control->ActiveMonsterCard());
    }
};

// Bot n of the run starts as entry n mod _maxStartUnit: with the eight babies, branch 1 first.
TEST_F(RandomMonsterCardTest, BotsCycleThroughTheFirstEntriesFromTheSecond) {
    OnBotTemplate(8);
    std::vector<int> starts;
    for (int i = 0; i < 9; ++i)
        starts.push_back(StartIndex());
    EXPECT_EQ(starts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(RandomMonsterCard::LocalNumber(), 9);
}

TEST_F(RandomMonsterCardTest, TheCountRunsOnAcrossMatches) {
    OnBotTemplate(3);
    EXPECT_EQ(StartIndex(), 1);
    TestSupport::Arena next;
    auto& card = next.Templates.Bot()->AddComponent<RandomMonsterCard>();
    card._library = &next.Library;
    card._maxStartUnit = 3;
    Characters::Character& bot = next.SpawnBot({0, 0, 0});
    EXPECT_EQ(Progression::MonsterLibrary::IndexOf(*bot.Control->ActiveMonsterCard()), 2);
}

TEST_F(RandomMonsterCardTest, AStartCountOutsideTheLibraryKeepsTheTemplatesMonsterWithAnError) {
    for (int maxStartUnit : {0, -3, Progression::MonsterLibrary::MonstersCount + 1}) {
        SCOPED_TRACE(maxStartUnit);
        TestSupport::Arena arena;
        auto& card = arena.Templates.Bot()->AddComponent<RandomMonsterCard>();
        card._library = &arena.Library;
        card._maxStartUnit = maxStartUnit;
        const Progression::Monster* before =
            arena.Templates.Bot()->GetComponent<Characters::BodyControl>()->ActiveMonsterCard();
        Characters::Character& bot = arena.SpawnBot({0, 0, 0});
        EXPECT_EQ(bot.Control->ActiveMonsterCard(), before);
        EXPECT_TRUE(arena.Log.Contains(Core::LogLevel::Error, "_maxStartUnit"));
    }
}

} // namespace
