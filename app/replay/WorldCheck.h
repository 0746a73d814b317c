#pragma once

#include "platform/core/Vector3.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Core {
class World;
}

namespace App {

// What a replay checks every few seconds to know it is still playing the battle it recorded:
// a checksum of the characters' places, health and levels, the random draws and the game time,
// with a few of those parts kept readable to say what differs.
struct WorldCheck {
    std::string Checksum;
    std::string Scene;
    double Seconds = 0.0;
    int Characters = 0;
    std::optional<Core::Vector3> Player;
    int PlayerHealth = 0;
    int PlayerLevel = 0;

    static WorldCheck Of(Core::World& world);

    nlohmann::json ToJson() const;
    // False, with what is wrong, when the line holds no check.
    static bool FromJson(const nlohmann::json& line, WorldCheck& check, std::string& error);
    // How this state differs from the recorded one, for a player to read; empty when it does not.
    std::string DifferenceFrom(const WorldCheck& recorded) const;
};

} // namespace App
