/*
 * Reads the perk rotation and the bots' start limit and checks both against data loaded earlier,
 * so the perk catalog and the monster library must be filled before this runs.
 */
#include "content/RewardSettings.h"

#include "characters/actions/PercBase.h"
#include "content/JsonReader.h"
#include "content/PerkTemplates.h"
#include "progression/MonsterLibrary.h"

#include <fmt/format.h>

namespace Content {

RewardSettings RewardSettings::Load(const std::filesystem::path& file, const PerkTemplates& perks,
                                    const Progression::MonsterLibrary& library) {
    return Read(JsonDocument::Read(file), perks, library);
}

RewardSettings RewardSettings::Read(const JsonDocument& document, const PerkTemplates& perks,
                                    const Progression::MonsterLibrary& library) {
    const JsonReader root(document);
    root.AllowKeys({"PercsToReward", "MaxStartUnit"});
    RewardSettings settings;
    for (const JsonReader& entry : root.Array("PercsToReward", 1)) {
        std::string id = entry.AsName();
        Abilities::PercBase* perc = perks.FindPerc(id);
        if (!perc)
            entry.Fail(fmt::format("unknown perk \"{}\"", id));
        if (perc->EnableOnStart())
            entry.Fail(fmt::format("perk \"{}\" enables itself on start; a reward perk must not", id));
        // Moved last, because the messages above still use the id. Both lists grow together, so
        // the same index means the same perk.
        settings.PercIds.push_back(std::move(id));
        settings.PercsToReward.emplace_back(perc);
    }
    const int monsters = static_cast<int>(library.Monsters.size());
    // With 6 monsters in the library, 1 to 6 are accepted.
    settings.MaxStartUnit = root.Int("MaxStartUnit", NumberRange::Between(1, monsters));
    return settings;
}

} // namespace Content
