/*
 * Checks one bot's threat table: who may enter it, who counts as the top enemy, and which events
 * tell listeners so. The fixture writes both kinds of table event into one journal of strings, so
 * a test can assert their order as well as their number. Tests spawn enemies, change the table and
 * compare the journal, often clearing it first to drop the events of the setup. The later ones
 * also go through damage, death and passing time, where the table changes without a direct call.
 */
#include "ai/senses/AgroTable.h"

#include "AiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using AI::AgroTable;
using AiTest::BotArena;
using Characters::Character;
using Core::Vector3;

// A bot's table with a few enemies spawned out of its sensing range, and a journal of the
// table's events.
class AgroTableTest : public ::testing::Test {
protected:
    // Ai and Table are references into the arena, so B must stay declared ahead of them. The
    // listeners go on before any enemy is spawned, so the journal also catches the first add.
    AgroTableTest() : Ai(B.SpawnBot({0, 0, 0}, 1)), Table(Ai.AgroTable()) {
        Table.OnNewTopAgro.AddListener([this](Character* top) { Events.push_back("top " + Name(top)); });
        Table.OnListUpdated.AddListener([this] { Events.push_back("list"); });
    }

    // The id gives both side and name: the bot is on side 1, so Enemy(1) is a friend and Enemy(2)
    // is the hostile "E2". It also sets the place, x = 30 + 3 * 2 = 36 for id 2, so different ids
    // get different spots.
    Character& Enemy(int commandID) {
        Character& enemy = B.SpawnCharacter({30.0f + 3.0f * static_cast<float>(commandID), 0, 30}, commandID);
        enemy.GetGameObject().SetName("E" + std::to_string(commandID));
        return enemy;
    }
    static std::string Name(const Character* c) { return c ? c->ToString() : "none"; }
    std::string Top() const {
        Character* top = nullptr;
        return Table.TopAgroExist(top) ? Name(top) : "none";
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const AgroTable::AgroInfo& entry : Table.AgroList())
            names.push_back(Name(entry.Character()));
        return names;
    }
    // UpdateAgro wants a writable entry while Find hands out a const one, hence the cast. The
    // character must be listed, since the result of Find is dereferenced at once.
    AgroTable::AgroInfo& Entry(Character& c) { return const_cast<AgroTable::AgroInfo&>(*Table.Find(c)); }

    BotArena B;
    AI::AiInput& Ai;
    AgroTable& Table;
    std::vector<std::string> Events;
};

TEST_F(AgroTableTest, RefusesWhatCannotBeAnEnemy) {
    Character& enemy = Enemy(2);
    Character& friendly = Enemy(1);
    Character& gone = Enemy(3);
    B.A.T.World.Destroy(gone.GetGameObject());

    EXPECT_TRUE(Table.TryAdd(&enemy, 7));
    EXPECT_FALSE(Table.TryAdd(&enemy, 50)) << "listed twice";
    EXPECT_EQ(Table.Find(enemy)->Agro, 7) << "a refused add keeps the threat";
    EXPECT_FALSE(Table.TryAdd(&friendly, 5)) << "own side";
    EXPECT_FALSE(Table.TryAdd(&gone, 5)) << "destroyed";
    EXPECT_FALSE(Table.TryAdd(nullptr, 5));
    EXPECT_EQ(Table.Count(), 1);
}

// Only strictly more threat overtakes; every assignment of the top is announced, a lowered top
// is re-announced even when it stays.
TEST_F(AgroTableTest, TopChangesOnlyOnStrictlyGreaterThreat) {
    Character& a = Enemy(2);
    Character& b = Enemy(3);
    Table.TryAdd(&a, 10);
    Table.TryAdd(&b, 10);
    EXPECT_EQ(Events, (std::vector<std::string>{"top E2", "list", "list"}));
    EXPECT_EQ(Top(), "E2");

    Events.clear();
    Table.UpdateAgro(Entry(b), 0);
    EXPECT_EQ(Top(), "E2") << "a tie keeps the top";
    // E3 goes to 10 + 1 = 11 and overtakes, then back to 11 - 1 = 10, and the new search meets
    // E2's slot first.
    Table.UpdateAgro(Entry(b), 1);
    EXPECT_EQ(Top(), "E3");
    Table.UpdateAgro(Entry(b), -1);
    EXPECT_EQ(Top(), "E2") << "back to a tie: the first entry met in table order wins";
    EXPECT_EQ(Events, (std::vector<std::string>{"top E3", "top E2"}));

    Events.clear();
    // E2 goes from 10 to 15 to 13 and leads E3's 10 throughout, so the single event comes from the
    // decrease.
    Table.UpdateAgro(Entry(a), 5);
    Table.UpdateAgro(Entry(a), -2);
    EXPECT_EQ(Top(), "E2");
    EXPECT_EQ(Events, (std::vector<std::string>{"top E2"})) << "positive update of the top is silent";
}

TEST_F(AgroTableTest, RemovingPromotesTheGreatestAndEmptyingAnnouncesNone) {
    Character& a = Enemy(2);
    Character& b = Enemy(3);
    Character& c = Enemy(4);
    Table.TryAdd(&a, 30);
    Table.TryAdd(&b, 10);
    Table.TryAdd(&c, 20);
    Events.clear();

    Table.Remove(&b);
    EXPECT_EQ(Events, (std::vector<std::string>{"list"}));
    Table.Remove(&a);
    EXPECT_EQ(Top(), "E4");
    Table.Remove(&c);
    EXPECT_EQ(Top(), "none");
    EXPECT_EQ(Events, (std::vector<std::string>{"list", "top E4", "list", "top none", "list"}));
    Events.clear();
    Table.Remove(&c);
    EXPECT_TRUE(Events.empty()) << "removing from an empty table raises nothing";
}

// A top whose character is gone and whose entry left an otherwise empty table stays the top
// (read as none) until an entry with more threat comes, even one that takes its old slot.
TEST_F(AgroTableTest, ATopThatLeftStaysUntilOutdone) {
    Character& a = Enemy(2);
    Character& b = Enemy(3);
    Character& c = Enemy(4);
    Table.TryAdd(&a, 30);
    // The character has to be gone before its entry is removed: that is what leaves the old threat
    // of 30 as the bar for newcomers. In the test above, removing a living last entry announced
    // "none" instead.
    B.A.T.World.Destroy(a.GetGameObject());
    Table.Remove(&a);
    EXPECT_EQ(Top(), "none");
    Events.clear();
    Table.TryAdd(&b, 10);
    EXPECT_EQ(Order(), (std::vector<std::string>{"E3"}));
    EXPECT_EQ(Top(), "none") << "ten is not more than the former top's thirty";
    Table.TryAdd(&c, 40);
    EXPECT_EQ(Top(), "E4");
    EXPECT_EQ(Events, (std::vector<std::string>{"list", "top E4", "list"}));
    // With others left, the removal of a gone top chooses again among them.
    B.A.T.World.Destroy(c.GetGameObject());
    Table.Remove(&c);
    EXPECT_EQ(Top(), "E3");
}

TEST_F(AgroTableTest, ClearRaisesOnlyWhenThereWasSomething) {
    Table.Clear();
    EXPECT_TRUE(Events.empty());
    Table.TryAdd(&Enemy(2), 5);
    Events.clear();
    Table.Clear();
    EXPECT_EQ(Events, (std::vector<std::string>{"top none", "list"}));
    EXPECT_EQ(Table.Count(), 0);
}

// Freed slots are filled again, the most recently freed first, and ties go to slot order.
TEST_F(AgroTableTest, TiesFollowSlotOrderWithFreedSlotsReused) {
    Character& a = Enemy(2);
    Character& b = Enemy(3);
    Character& c = Enemy(4);
    Character& d = Enemy(5);
    Character& e = Enemy(6);
    for (Character* x : {&a, &b, &c})
        Table.TryAdd(x, 5);
    // Slots 1 and 2 are freed in that order. E5 then takes slot 2, the last one freed, and E6
    // takes slot 1, which gives E2, E6, E5.
    Table.Remove(&b);
    Table.Remove(&c);
    Table.TryAdd(&d, 5);
    Table.TryAdd(&e, 5);
    EXPECT_EQ(Order(), (std::vector<std::string>{"E2", "E6", "E5"}));

    Table.Remove(&a);
    EXPECT_EQ(Top(), "E6");

    Table.Clear();
    for (Character* x : {&c, &b})
        Table.TryAdd(x, 5);
    EXPECT_EQ(Order(), (std::vector<std::string>{"E4", "E3"})) << "emptying starts the slots over";
}

TEST_F(AgroTableTest, DirectHitsAddTheSenderThenAddDamage) {
    Character& self = Ai.Character();
    Character& enemy = Enemy(2);
    self.TryDamage(5, &enemy, true);
    EXPECT_EQ(Table.Count(), 0) << "indirect hits are ignored";

    self.TryDamage(5, &enemy, false);
    ASSERT_EQ(Table.Count(), 1);
    // The starting threat is partly random, so it is kept here and the next hit is measured
    // against it: 4 damage must give starting + 4.
    const int starting = Table.Find(enemy)->Agro;
    EXPECT_GE(starting, 0) << "the sender enters with its starting threat only";
    EXPECT_LE(starting, 9) << "a random 0-9 plus the missing health of an unhurt bot";

    self.TryDamage(4, &enemy, false);
    EXPECT_EQ(Table.Find(enemy)->Agro, starting + 4);
}

TEST_F(AgroTableTest, DeathsEmptyTheTable) {
    Character& a = Enemy(2);
    Character& b = Enemy(3);
    Table.TryAdd(&a, 5);
    Table.TryAdd(&b, 6);
    BotArena::SetHealth(a, 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"E3"})) << "a dead enemy leaves";

    Events.clear();
    BotArena::SetHealth(Ai.Character(), 0);
    EXPECT_EQ(Table.Count(), 0);
    EXPECT_EQ(Events, (std::vector<std::string>{"top none", "list"}));
    Events.clear();
    // A dead bot's table still accepts entries by hand. What has ended is its reaction to hits, so
    // E3 stays at 1, and the delivery of top events, so this add journals "list" without "top E3".
    ASSERT_TRUE(Table.TryAdd(&b, 1));
    BotArena::SetHealth(Ai.Character(), 50); // back on its feet, so the hit is taken
    ASSERT_TRUE(Ai.Character().TryDamage(1, &b, false));
    EXPECT_EQ(Table.Find(b)->Agro, 1) << "a dead bot's table no longer hears hits";
    Table.UpdateAgro(Entry(b), 10);
    EXPECT_EQ(Events, (std::vector<std::string>{"list"})) << "top listeners are gone";
}

// The noise (60-99 every 5 s) runs only for a visible, active bot with two or more enemies.
TEST_F(AgroTableTest, NoiseNeedsTwoEnemiesAndAVisibleBot) {
    Character& a = Enemy(2);
    Character& b = Enemy(3);
    auto total = [&] {
        int sum = 0;
        for (const AgroTable::AgroInfo& entry : Table.AgroList())
            sum += entry.Agro;
        return sum;
    };
    Ai.Visible = true;
    Table.TryAdd(&a, 0);
    // 5.5 s is longer than one 5 s period, so a total of 0 is not just a matter of too little
    // time.
    B.Seconds(5.5);
    EXPECT_EQ(total(), 0) << "one entry";

    Table.TryAdd(&b, 0);
    Ai.Visible = false;
    B.Seconds(5.0);
    EXPECT_EQ(total(), 0) << "off screen";

    Ai.Visible = true;
    B.Seconds(5.0);
    // The sum covers both entries, so it does not matter which one got the noise. Staying at 99 or
    // less also shows a single step, as two would give at least 120.
    EXPECT_GE(total(), 60);
    EXPECT_LE(total(), 99);
}

} // namespace
