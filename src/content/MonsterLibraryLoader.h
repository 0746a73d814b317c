#pragma once

#include "content/JsonDocument.h"
#include "progression/MonsterLibrary.h"

#include <filesystem>

namespace Content {

// Reads the monster library from designer data. The file holds
//   { "Monsters": [ <monster>, ... ], "EvolutionBranches": [ { "Origin": "<monster Id>" }, ... ] }
// with the monsters in any order; each names its branch and stage, which give its library index,
// and refers to others by Id (NextEvo, Origin). The result is the complete, checked library:
// every index 0-23 exactly once, ids unique, NextEvo naming monsters of the next stage (every
// stage 0 and 1 with at least one), babies without an active ability and later stages with one,
// each branch's origin its own baby, every monster reachable from an origin. Anything else
// throws one ContentError and gives nothing.
Progression::MonsterLibrary LoadMonsterLibrary(const std::filesystem::path& file);
Progression::MonsterLibrary ReadMonsterLibrary(const JsonDocument& document);

} // namespace Content
