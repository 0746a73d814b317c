#pragma once

namespace Progression {

struct Monster;

// One evolution branch of the library.
struct MonsterEvolutionBranch {
    // The stage-0 monster a battle on this branch starts with; owned by the library.
    const Monster* Origin = nullptr;
};

} // namespace Progression
