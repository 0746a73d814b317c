#pragma once

#include <string>

namespace Progression {

// How one of a monster's perks is presented. Same fields as the ability description; only the
// lobby icon and the text are shown for perks, so the other two may stay empty.
struct MonsterPercDescription {
    std::string LobbyIcon;
    std::string GameplayButtonIcon;
    std::string AudioOnUse;
    std::string Description;

    bool operator==(const MonsterPercDescription&) const = default;
};

} // namespace Progression
