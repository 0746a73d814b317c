#pragma once

#include "platform/navigation/GridGraph.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Navigation {

// A grid benchmark map: Height rows of Width cells, (0, 0) at the top-left, x the column and y
// the row.
struct GridMap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Passable; // row-major, y * Width + x; 1 = passable

    bool IsPassable(int x, int y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height && Passable[static_cast<std::size_t>(y * Width + x)] != 0;
    }
};

// One query of a scenario file: a start, a goal and the known shortest length in cells.
struct GridScenario {
    int Bucket = 0;
    std::string MapPath;
    int MapWidth = 0;
    int MapHeight = 0;
    int StartX = 0;
    int StartY = 0;
    int GoalX = 0;
    int GoalY = 0;
    double OptimalLength = 0.0;
    int Line = 0; // line in the file, for messages
};

// Reads the text formats of the public grid pathfinding benchmarks: ".map" files (a four-line
// header "type octile", "height H", "width W", "map", then H rows of W characters; '.', 'G' and
// 'S' are passable, anything else is blocked) and ".scen" files (a "version" line, then one
// query per line in nine tab-separated fields). Every failure returns false with one line of
// explanation in error and leaves the output unchanged.
class GridMapFile {
public:
    static bool ParseMap(std::string_view text, GridMap& map, std::string& error);
    static bool ParseScenarios(std::string_view text, std::vector<GridScenario>& scenarios, std::string& error);
    // The same for files; errors start with the file's path.
    static bool ReadMap(const std::filesystem::path& file, GridMap& map, std::string& error);
    static bool ReadScenarios(const std::filesystem::path& file, std::vector<GridScenario>& scenarios,
                              std::string& error);
    // True when every scenario was made for a map of this size and its cells lie inside it.
    static bool CheckScenarios(const GridMap& map, const std::vector<GridScenario>& scenarios, std::string& error);

    // A graph of the map with cells of size 1 and the origin at zero: map cell (x, y) becomes
    // graph cell (x, z = y), whose node sits at (x + 0.5, 0, y + 0.5).
    static GridGraph ToGraph(const GridMap& map, std::string name);
};

} // namespace Navigation
