/*
 * Checks the monster data that ships with the game and the lookup rules of the library that holds
 * it. Most tests read one shared library loaded from the assets folder, so a data edit that breaks
 * the grid of branches and stages, the evolution links or the balance between monsters fails here.
 * The modulo rule for evolution choices is tested on monsters built by hand, independent of the
 * data.
 */
#include "progression/MonsterLibrary.h"

#include "content/MonsterLibraryLoader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using Progression::Monster;
using Progression::MonsterLibrary;

namespace {

// The static local is loaded on the first call and lives until the program ends, so the pointers
// and references taken from it stay valid in every test. It is shared, which is why it is handed
// out as const.
const MonsterLibrary& Shipped() {
    static const MonsterLibrary library =
        Content::LoadMonsterLibrary(std::filesystem::path(MR_ASSETS_DIR) / "monsters.json");
    return library;
}

// Gives one monster per branch, in branch order. The pointers belong to the library, and callers
// dereference them unchecked, so the stage must be filled in every branch.
std::vector<const Monster*> StageMonsters(int stage) {
    std::vector<const Monster*> monsters;
    for (int branch = 0; branch < MonsterLibrary::BranchesCount; ++branch)
        monsters.push_back(Shipped().Find(branch, stage));
    return monsters;
}

TEST(MonsterLibrary, ShippedMonstersStandAtBranchPlusEightTimesStage) {
    const MonsterLibrary& library = Shipped();
    ASSERT_EQ(library.Monsters.size(), 24u);
    ASSERT_EQ(library.EvolutionBranches.size(), 8u);
    std::set<std::string> names;
    for (int index = 0; index < MonsterLibrary::MonstersCount; ++index) {
        const Monster& monster = *library.Get(index);
        // Index 13, for example, must hold branch 13 % 8 = 5 at stage 13 / 8 = 1.
        EXPECT_EQ(monster.MonsterBranchID, index % 8) << monster.Id;
        EXPECT_EQ(monster.MonsterBranchStage, index / 8) << monster.Id;
        // Comparing addresses demands the library's own entry, so a copy or another monster with
        // the same id would fail.
        EXPECT_EQ(library.FindById(monster.Id), &monster);
        // A set drops duplicates, so two monsters sharing a display name bring the count below 24.
        names.insert(monster.DisplayName());
    }
    EXPECT_EQ(names.size(), 24u) << "every stage has its own name";
    for (int branch = 0; branch < MonsterLibrary::BranchesCount; ++branch)
        EXPECT_EQ(library.Origin(branch), library.Get(branch));
}

TEST(MonsterLibrary, ShippedEvolutionsLeadToTheNextStageWithSomeChoicesAndCrossings) {
    int choices = 0;
    int crossings = 0;
    for (const auto& monster : Shipped().Monsters) {
        // Stage 2 is the last and must have no evolutions, while every earlier stage needs at
        // least one.
        EXPECT_EQ(monster->NextEvo.empty(), monster->MonsterBranchStage == 2) << monster->Id;
        for (const Monster* next : monster->NextEvo) {
            EXPECT_EQ(next->MonsterBranchStage, monster->MonsterBranchStage + 1) << monster->Id;
            // The comparison adds 1 when an evolution leaves its own branch and 0 otherwise.
            crossings += next->MonsterBranchID != monster->MonsterBranchID;
        }
        choices += monster->NextEvo.size() >= 2;
        // Babies have no ability; from the first evolution on, the ability and its presentation.
        EXPECT_EQ(monster->bodyTemplate.Ability.has_value(), monster->MonsterBranchStage > 0) << monster->Id;
        EXPECT_EQ(monster->abilityDescription.has_value(), monster->MonsterBranchStage > 0) << monster->Id;
    }
    EXPECT_GE(choices, 2);
    EXPECT_GE(crossings, 1);
}

TEST(MonsterLibrary, ShippedBabiesDieToAnyBabyInSixToTwelveMainAttacks) {
    for (const Monster* attacker : StageMonsters(0)) {
        for (const Monster* target : StageMonsters(0)) {
            // Integer division rounded up gives the number of hits needed: 50 health against 8
            // damage is (50 + 7) / 8 = 7, since six hits take only 48.
            const int hits = (target->stats.Health + attacker->stats.Damage - 1) / attacker->stats.Damage;
            EXPECT_GE(hits, 6) << attacker->Id << " against " << target->Id;
            EXPECT_LE(hits, 12) << attacker->Id << " against " << target->Id;
        }
    }
}

TEST(MonsterLibrary, ShippedLaterStagesOutclassEveryEarlierStage) {
    // Comparing neighbouring stages is enough: each monster must strictly beat all of the stage
    // below, so stage 2 also beats stage 0.
    for (int stage = 1; stage < MonsterLibrary::StagesCount; ++stage) {
        for (const Monster* stronger : StageMonsters(stage)) {
            for (const Monster* weaker : StageMonsters(stage - 1)) {
                EXPECT_GT(stronger->stats.Health, weaker->stats.Health) << stronger->Id << " vs " << weaker->Id;
                EXPECT_GT(stronger->stats.Damage, weaker->stats.Damage) << stronger->Id << " vs " << weaker->Id;
            }
        }
    }
}

TEST(MonsterLibrary, ShippedBranchesDifferInWhatTheyAreBestAt) {
    // The fastest baby is the most fragile and the slowest the toughest, and no two babies share
    // all three numbers.
    const auto babies = StageMonsters(0);
    // Among equal speeds max_element returns the first, so a tie goes to the lowest branch.
    const auto fastest = *std::max_element(babies.begin(), babies.end(),
                                           [](auto* a, auto* b) { return a->stats.Speed < b->stats.Speed; });
    const auto toughest = *std::max_element(babies.begin(), babies.end(),
                                            [](auto* a, auto* b) { return a->stats.Health < b->stats.Health; });
    for (const Monster* baby : babies) {
        // No baby may have less health than the fastest or less speed than the toughest; ties are
        // allowed.
        EXPECT_GE(baby->stats.Health, fastest->stats.Health) << baby->Id;
        EXPECT_GE(baby->stats.Speed, toughest->stats.Speed) << baby->Id;
        for (const Monster* other : babies)
            EXPECT_TRUE(baby == other || !(baby->stats == other->stats)) << baby->Id << " and " << other->Id;
    }
}

TEST(MonsterLibrary, NextEvoForTakesTheChoiceModuloTheListLength) {
    // NextEvo holds plain pointers to these locals, so they have to outlive the checks below.
    Monster a, b, single, pair, last;
    single.NextEvo = {&a};
    pair.NextEvo = {&a, &b};
    // Choice 2 of two wraps to the first entry. Choice -1 must reach the last one, although the
    // C++ remainder of -1 by 2 is -1, which is no valid index. An empty list yields null, with no
    // division by its length.
    const struct {
        const Monster* Card;
        int Choice;
        const Monster* Expected;
    } cases[] = {
        {&single, 0, &a}, {&single, 1, &a}, {&pair, 0, &a},      {&pair, 1, &b},
        {&pair, 2, &a},   {&pair, -1, &b},  {&last, 0, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Card->NextEvoFor(c.Choice), c.Expected) << "choice " << c.Choice;
}

TEST(MonsterLibrary, LookupsOutsideTheLibraryFindNothing) {
    const MonsterLibrary& library = Shipped();
    EXPECT_EQ(library.Get(-1), nullptr);
    EXPECT_EQ(library.Get(24), nullptr);
    // Branch and stage need range checks of their own: 8 + 8 x 0 = 8 and -1 + 8 x 1 = 7 are both
    // valid indices, but they belong to other monsters.
    EXPECT_EQ(library.Find(8, 0), nullptr);
    EXPECT_EQ(library.Find(0, 3), nullptr);
    EXPECT_EQ(library.Find(-1, 1), nullptr);
    EXPECT_EQ(library.Origin(8), nullptr);
    EXPECT_EQ(library.FindById("no_such_monster"), nullptr);
    // Branch 5 at stage 2 is 5 + 8 x 2 = 21.
    EXPECT_EQ(library.Find(5, 2), library.Get(21));
}

} // namespace
