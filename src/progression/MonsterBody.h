#pragma once

#include "progression/MonsterAbility.h"
#include "progression/MonsterBodyLook.h"

#include <optional>
#include <string>
#include <vector>

namespace Progression {

// The body a character puts on when it becomes a monster stage, as designer data the code that
// builds bodies resolves: its name, its look, its active ability and the perks it carries.
struct MonsterBody {
    // The body's name; the evolution window shows it as the monster's name.
    std::string Name;
    MonsterBodyLook Look;
    // None for a baby: the ability and its button exist from the second stage on.
    std::optional<MonsterAbility> Ability;
    // Ids of perk templates (defined with the perks) that the body enables when it appears.
    std::vector<std::string> Percs;

    bool operator==(const MonsterBody&) const = default;
};

} // namespace Progression
