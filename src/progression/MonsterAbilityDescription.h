#pragma once

#include <string>

namespace Progression {

// How a monster's active ability is presented. Icons and sounds are asset names the client
// resolves.
struct MonsterAbilityDescription {
    // The ability icon in the lobby.
    std::string LobbyIcon;
    // The ability button in battle.
    std::string GameplayButtonIcon;
    // Played when the ability is used.
    std::string AudioOnUse;
    // Descriptive text; may span several lines.
    std::string Description;

    bool operator==(const MonsterAbilityDescription&) const = default;
};

} // namespace Progression
