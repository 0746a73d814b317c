#pragma once

#include "progression/CharacterStats.h"
#include "progression/MonsterAbilityDescription.h"
#include "progression/MonsterBody.h"
#include "progression/MonsterPercDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace Progression {

// One monster stage: designer data shared by every character that is this monster. Names of
// icons and sounds are asset names the client resolves. Instances live in a MonsterLibrary,
// which owns every monster that NextEvo points to.
struct Monster {
    // The stage's name in designer data, unique in the library; other entries refer to it by it.
    std::string Id;
    // 0-7; with the stage it forms the unlock key and the library index.
    int MonsterBranchID = 0;
    // 0-2; the character's tier is stage + 1.
    int MonsterBranchStage = 0;
    MonsterBody bodyTemplate;
    // Icon in the evolution window and the bestiary.
    std::string sprite;
    // Copied into the character on evolution.
    Characters::CharacterStats stats;
    // Played on the main attack.
    std::string attackAudio;
    // Played on death.
    std::string dieAudio;
    // None when the stage has no active ability.
    std::optional<MonsterAbilityDescription> abilityDescription;
    // The lobby shows the first one.
    std::vector<MonsterPercDescription> percsDescription;
    // The stages this one can evolve into, in the order of the evolution window's slots; may
    // point into another branch. Empty for the last stage.
    std::vector<const Monster*> NextEvo;

    // The name the evolution window shows: the body's name.
    const std::string& DisplayName() const { return bodyTemplate.Name; }
    int Tier() const { return MonsterBranchStage + 1; }
    // The next stage for a window slot or a bot's random pick: entry choice modulo the list's
    // length, so a single next stage is taken whatever is chosen. Null when the list is empty.
    const Monster* NextEvoFor(int choice) const;
};

} // namespace Progression
