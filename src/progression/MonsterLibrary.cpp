/*
 * Looks monsters up by flat index, by branch and stage, by branch origin or by id, and answers
 * null when nothing matches. The pointers it returns are borrowed from the library.
 */
#include "progression/MonsterLibrary.h"

#include <algorithm>

namespace Progression {

const Monster* MonsterLibrary::Get(int index) const {
    if (index < 0 || index >= static_cast<int>(Monsters.size()))
        return nullptr;
    return Monsters[static_cast<std::size_t>(index)].get();
}

const Monster* MonsterLibrary::Find(int branch, int stage) const {
    // Both are range-checked before the index is formed: branch 8 at stage 0 would otherwise give
    // index 8, which is branch 0 at stage 1.
    if (branch < 0 || branch >= BranchesCount || stage < 0 || stage >= StagesCount)
        return nullptr;
    return Get(IndexOf(branch, stage));
}

const Monster* MonsterLibrary::Origin(int branch) const {
    if (branch < 0 || branch >= static_cast<int>(EvolutionBranches.size()))
        return nullptr;
    return EvolutionBranches[static_cast<std::size_t>(branch)].Origin;
}

const Monster* MonsterLibrary::FindById(std::string_view id) const {
    auto it = std::find_if(Monsters.begin(), Monsters.end(), [id](const std::unique_ptr<const Monster>& monster) {
        return monster && monster->Id == id;
    });
    return it == Monsters.end() ? nullptr : it->get();
}

} // namespace Progression
