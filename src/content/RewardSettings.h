#pragma once

#include "content/JsonDocument.h"
#include "platform/core/Ref.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Abilities {
class PercBase;
}
namespace Progression {
class MonsterLibrary;
}

namespace Content {

class PerkTemplates;

// The designer data of the level-up rewards (assets/rewards.json):
//   { "PercsToReward": [ "<perk id>", ... ], "MaxStartUnit": <how many first library entries
//     bots start from> }
// The perks are the reward giver's rotation, in order; each must be a perk of the catalog that
// does not enable itself on start (whoever attaches a reward enables it). A bad file throws one
// ContentError and gives nothing.
struct RewardSettings {
    // Perk ids in rotation order, and their templates in the catalog's world.
    std::vector<std::string> PercIds;
    std::vector<Core::Ref<Abilities::PercBase>> PercsToReward;
    int MaxStartUnit = 1;

    static RewardSettings Load(const std::filesystem::path& file, const PerkTemplates& perks,
                               const Progression::MonsterLibrary& library);
    static RewardSettings Read(const JsonDocument& document, const PerkTemplates& perks,
                               const Progression::MonsterLibrary& library);
};

} // namespace Content
