#pragma once

#include "progression/Monster.h"
#include "progression/MonsterEvolutionBranch.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Progression {

// Every monster stage in a fixed order, and the origin of each branch. The stage s of branch b
// stands at index b + 8 * s: babies 0-7, first evolutions 8-15, second evolutions 16-23. The
// lobby addresses monsters only through this index; bots start from its first entries.
//
// The library owns its monsters; NextEvo and Origin point into it, so it moves but never copies.
// A library from the content loader is complete and checked; one built in code is what its
// builder made of it.
class MonsterLibrary {
public:
    // The same counts as the saved values' MonsterBranchesCount and MonsterStagesCount.
    static constexpr int BranchesCount = 8;
    static constexpr int StagesCount = 3;
    static constexpr int MonstersCount = BranchesCount * StagesCount;

    static constexpr int IndexOf(int branch, int stage) { return branch + BranchesCount * stage; }
    static int IndexOf(const Monster& monster) { return IndexOf(monster.MonsterBranchID, monster.MonsterBranchStage); }

    // In library order.
    std::vector<std::unique_ptr<const Monster>> Monsters;
    // One per branch, in branch order.
    std::vector<MonsterEvolutionBranch> EvolutionBranches;

    // Null outside [0, number of monsters).
    const Monster* Get(int index) const;
    // Null when branch or stage is out of range or has no entry.
    const Monster* Find(int branch, int stage) const;
    // Null when the branch is out of range.
    const Monster* Origin(int branch) const;
    const Monster* FindById(std::string_view id) const;
};

} // namespace Progression
