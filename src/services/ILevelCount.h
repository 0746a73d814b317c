#pragma once

#include <optional>

namespace Services {

// How many levels the player has played, as the saved progress knows it. The analytics manager
// reports it; the progression above implements it, so services need nothing from there.
class ILevelCount {
public:
    virtual ~ILevelCount() = default;

    // Saved wins plus saved defeats; empty while no saved progress is linked.
    virtual std::optional<int> PlayedLevelCount() const = 0;
};

} // namespace Services
