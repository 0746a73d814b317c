#pragma once

namespace Modes {

// The collision layers of a battle map's geometry. Characters stand on 10 (the player's side)
// and 13 (the bots'); the map keeps clear of those.
struct BattleLayers {
    // The floor characters walk on: never an obstacle to the grid.
    static constexpr int Ground = 8;
    // Walls, rocks, the map's border: block walking and flying alike.
    static constexpr int Obstacle = 9;
    // Pools and chasms: block walking only, so the flying graph passes over them.
    static constexpr int Water = 11;
};

} // namespace Modes
