#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Progression {

// What a player's name may be: something the kill log, the board and the name field can show.
// One rule for every place a name is set (the command line, the lobby's name field).
class PlayerNameRule {
public:
    static constexpr std::size_t MaxCharacters = 24;

    // Empty when the name may be used; else why not, as a message can say it ("the name is empty").
    // A name is UTF-8 text of 1 to 24 characters, not all spaces, without control characters.
    static std::string Problem(std::string_view name);
};

} // namespace Progression
