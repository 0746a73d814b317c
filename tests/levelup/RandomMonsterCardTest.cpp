/*
 * Checks which monster a freshly spawned bot starts as when its template carries a
 * RandomMonsterCard. The component is put on the arena's bot template first, so the bots spawned
 * afterwards bring it along, and each of them advances a count kept by the world. That count
 * modulo _maxStartUnit picks the library entry, which the tests read back from the bot's active
 * card.
 */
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
    // Has to run before the first SpawnBot of a test, since it changes the template and not bots
    // that already exist.
    RandomMonsterCard& OnBotTemplate(int maxStartUnit) {
        auto& card = A.Templates.Bot()->AddComponent<RandomMonsterCard>();
        card._library = &A.Library;
        card._maxStartUnit = maxStartUnit;
        return card;
    }
    // Spawns a new bot on each call, so calling it also moves the world's count on by one.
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
    // The first bot counts as 1 and takes entry 1; the eighth gives 8 mod 8 = 0 and the ninth 9
    // mod 8 = 1.
    EXPECT_EQ(starts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(RandomMonsterCard::LocalNumber(A.T.World), 9);
}

// The count is the world's: it runs on while the world's matches come and go, and another world
// in the same process counts on its own.
TEST_F(RandomMonsterCardTest, TheCountRunsOnAcrossMatchesOfOneWorldOnly) {
    OnBotTemplate(3);
    Characters::Character& first = A.SpawnBot({0, 0, 0});
    A.T.World.Destroy(first.GetGameObject()); // its match is over
    // The destroyed bot still counts as number 1, so this one is number 2 and 2 mod 3 = 2.
    EXPECT_EQ(StartIndex(), 2);

    TestSupport::Arena other;
    auto& card = other.Templates.Bot()->AddComponent<RandomMonsterCard>();
    card._library = &other.Library;
    card._maxStartUnit = 3;
    Characters::Character& bot = other.SpawnBot({0, 0, 0});
    EXPECT_EQ(Progression::MonsterLibrary::IndexOf(*bot.Control->ActiveMonsterCard()), 1);
    EXPECT_EQ(RandomMonsterCard::LocalNumber(other.T.World), 1);
    EXPECT_EQ(RandomMonsterCard::LocalNumber(A.T.World), 2);
}

TEST_F(RandomMonsterCardTest, AStartCountOutsideTheLibraryKeepsTheTemplatesMonsterWithAnError) {
    for (int maxStartUnit : {0, -3, Progression::MonsterLibrary::MonstersCount + 1}) {
        SCOPED_TRACE(maxStartUnit);
        // A new arena for each value keeps an error logged for one value from satisfying the check
        // of the next, and keeps the components from piling up on one template.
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
