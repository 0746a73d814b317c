#pragma once

namespace Modes {

// The collision layers of a battle: the map's geometry, the two sides and the bots' senses.
struct BattleLayers {
    // The characters of the player's side, and the bots' (also where flying characters go).
    static constexpr int PlayerSide = 10;
    static constexpr int BotSide = 13;
    // A bot's sensing volume: it notices characters, so it meets the two sides' layers only,
    // not the map, pickups, areas or other bots' senses (all of which it would ignore).
    static constexpr int Sensing = 12;
    // The floor characters walk on: never an obstacle to the grid.
    static constexpr int Ground = 8;
    // Walls, rocks, the map's border: block walking and flying alike.
    static constexpr int Obstacle = 9;
    // Pools and chasms: block walking only, so the flying graph passes over them.
    static constexpr int Water = 11;
};

} // namespace Modes
