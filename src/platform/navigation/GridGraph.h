#pragma once

#include "platform/core/Vector3.h"
#include "platform/navigation/LandmarkCache.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Navigation {

class JumpTable;
class LandmarkTable;
struct KeptTables;

// A cell of a grid graph: x along the world x axis, z along the world z axis.
struct GridCell {
    int X = 0;
    int Z = 0;
    constexpr bool operator==(const GridCell&) const = default;
};

// What a nearest-node query found.
struct GraphNode {
    bool Found = false; // false for an empty graph, or when no walkable node lies within reach
    GridCell Cell;
    Core::Vector3 Position; // the node's centre, at the graph's height
    bool Walkable = false;
};

// The eight moves out of a cell. The order is the search's neighbour order, so it is part of
// its deterministic tie-breaking: the four straight moves first, then the diagonals.
enum class GridMove : std::uint8_t { PlusX, MinusX, PlusZ, MinusZ, PlusXPlusZ, MinusXPlusZ, PlusXMinusZ, MinusXMinusZ };
inline constexpr int GridMoveCount = 8;
inline constexpr int GridMoveDx[GridMoveCount] = {1, -1, 0, 0, 1, -1, 1, -1};
inline constexpr int GridMoveDz[GridMoveCount] = {0, 0, 1, -1, 1, 1, -1, -1};

// A named, axis-aligned grid of square cells on the ground plane (x, z). The origin is the
// world position of the outer corner of cell (0, 0), the one with the smallest x and z; cell
// (x, z) covers [origin.x + x * size, origin.x + (x + 1) * size) and likewise along z, and its
// node sits at the cell's centre at the origin's height.
//
// Besides walkability the graph keeps, per cell, the set of moves a path may take out of it
// (8-connected, no corner cutting), updated on every change, so the search reads one byte per
// expanded cell and never checks bounds.
class GridGraph {
public:
    // Asked by Scan: true when a solid obstacle overlaps the circle of the given radius around
    // the given centre. Scan asks about circles that cover several cells at once, and about
    // single cells only inside a covering circle that was touched, so the answer must be
    // geometric: a circle that contains a touched one is touched too.
    using ObstacleQuery = std::function<bool(Core::Vector3 centre, float radius)>;

    // Larger graphs are refused (left empty, with an error in the log).
    static constexpr int MaxNodeCount = 1 << 28;

    // All cells start walkable. Negative sizes count as 0; a cell size of 0 or less becomes 1.
    GridGraph(std::string name, Core::Vector3 origin, int width, int depth, float cellSize, float clearance = 0.0f);

    const std::string& Name() const { return _name; }
    Core::Vector3 Origin() const { return _origin; }
    int Width() const { return _width; }
    int Depth() const { return _depth; }
    float CellSize() const { return _cellSize; }
    int NodeCount() const { return _width * _depth; }

    // Extra distance kept between a node and any obstacle; takes effect at the next scan.
    float Clearance() const { return _clearance; }
    void SetClearance(float clearance) { _clearance = clearance < 0.0f ? 0.0f : clearance; }
    // Radius of the circle a scan tests around each cell centre: half a cell plus the clearance.
    float ScanRadius() const { return _cellSize * 0.5f + _clearance; }

    // The obstacle query that Scan() uses; the scene wires it to its colliders.
    void SetObstacleQuery(ObstacleQuery query) { _obstacleQuery = std::move(query); }
    bool HasObstacleQuery() const { return static_cast<bool>(_obstacleQuery); }

    // Recomputes every cell's walkability from the query: a cell is walkable unless an
    // obstacle overlaps the circle of ScanRadius() around its centre.
    void Scan(const ObstacleQuery& isBlocked);
    // The same scan for a graph whose obstacles include those of `narrower`, a graph of the
    // same layout scanned just before against the same colliders (a flying graph that water
    // does not block, say): every cell blocked there is blocked here, and so is every circle
    // the scan asked about around it, so those are not asked again. The cells come out as a
    // plain scan gives them. A graph of another layout is refused with an error and the scan
    // asks about every block.
    void Scan(const ObstacleQuery& isBlocked, const GridGraph* narrower);
    // Scans with the stored obstacle query; without one it logs a warning and changes nothing.
    void Scan();
    // Sets every cell's walkability at once, as the function gives it (a map read from a file).
    void AssignWalkable(const std::function<bool(GridCell)>& isWalkable);

    // Same origin, size, cell size and clearance: a scan asks both about the same circles.
    bool SameLayout(const GridGraph& other) const;

    bool Contains(GridCell cell) const { return cell.X >= 0 && cell.Z >= 0 && cell.X < _width && cell.Z < _depth; }
    // Out-of-grid cells read as blocked.
    bool IsWalkable(GridCell cell) const;
    // Ignored (with a warning) outside the grid.
    void SetWalkable(GridCell cell, bool walkable);
    void SetAllWalkable(bool walkable);
    int WalkableCount() const;

    // The cell containing a world point (y ignored); may lie outside the grid.
    GridCell WorldToCell(Core::Vector3 point) const;
    // The same, clamped to the nearest cell of the grid (the grid must not be empty).
    GridCell ClampedCell(Core::Vector3 point) const;
    // The node position of a cell: its centre at the origin's height.
    Core::Vector3 CellCentre(GridCell cell) const {
        return {CentreOf(_origin.x, cell.X, _cellSize), _origin.y, CentreOf(_origin.z, cell.Z, _cellSize)};
    }
    // One coordinate of a cell centre, from the origin's coordinate and the cell's index.
    static float CentreOf(float origin, int cell, float cellSize) {
        return origin + (static_cast<float>(cell) + 0.5f) * cellSize;
    }

    // The node nearest to a point in the ground plane. Without walkableOnly it is the node of the
    // cell containing the point (clamped to the grid), walkable or not. With walkableOnly it is
    // the walkable node whose centre is closest to the point, searched outward in square rings
    // and no farther than maxDistance; equal distances go to the smaller z, then the smaller x.
    GraphNode NearestNode(Core::Vector3 point, bool walkableOnly,
                          float maxDistance = std::numeric_limits<float>::infinity()) const;

    // Index of a cell in row-major order (z * width + x) and back; the search works on indices.
    int IndexOf(GridCell cell) const { return cell.Z * _width + cell.X; }
    GridCell CellOf(int index) const { return {index % _width, index / _width}; }
    // Bit m set when GridMove m out of the cell at this index is allowed.
    std::uint8_t MovesAt(int index) const { return _moves[static_cast<std::size_t>(index)]; }
    // Index offset of each move in row-major order.
    int MoveOffset(int move) const { return GridMoveDx[move] + GridMoveDz[move] * _width; }

    // The regions and landmark distances of the graph as it is now (see LandmarkTable). Built on
    // the first call after a change, which costs a few whole-graph sweeps; copies of an unchanged
    // graph share it, and so does an equal graph built a little later (the next load of a map)
    // or by a later run, through LandmarkCache's folder.
    const LandmarkTable& Landmarks() const;
    // Where a jump-point search stops in each direction from each node (see JumpTable); built
    // and shared like the landmarks.
    const JumpTable& Jumps() const;
    // Builds the tables the searches need now rather than on the first search: a map switch
    // scans the graph and then calls this, so no bot's first path pays for them.
    void Prepare() const;
    // The cells the tables are built from, as LandmarkCache keys them.
    LandmarkCache::Grid Cells() const { return {_width, _depth, _walkableBits, _moves}; }

private:
    bool WalkableAt(int x, int z) const;
    void StoreWalkable(int index, bool walkable);
    void RefreshMoves(int x, int z);
    void RefreshAllMoves();
    // Scans the size x size cells from (x0, z0) (clipped to the grid); size is a power of two.
    void ScanBlock(const ObstacleQuery& isBlocked, const GridGraph* narrower, int x0, int z0, int size);
    // Whether the cells [x0, x1) x [z0, z1) are all walkable.
    bool AllWalkable(int x0, int z0, int x1, int z1) const;
    // The side of the blocks a scan starts from, in cells.
    static constexpr int ScanBlockCells = 8;
    // Every change of walkability ends here: derived search data is rebuilt on next use.
    void Changed() {
        _landmarks.reset();
        _jumps.reset();
    }
    // The table of an equal graph seen lately, else a new one.
    template <class Table>
    std::shared_ptr<const Table> KeptOrBuilt(std::shared_ptr<const Table> KeptTables::*table) const;

    std::string _name;
    Core::Vector3 _origin;
    int _width;
    int _depth;
    float _cellSize;
    float _clearance;
    ObstacleQuery _obstacleQuery;
    // One bit per cell: maps of a quarter million cells stay small.
    std::vector<std::uint64_t> _walkableBits;
    // Allowed moves per cell, derived from walkability so the search needs no neighbour tests.
    std::vector<std::uint8_t> _moves;
    // Built lazily by Landmarks() and Jumps(); never changed once built, so copies may share them.
    mutable std::shared_ptr<const LandmarkTable> _landmarks;
    mutable std::shared_ptr<const JumpTable> _jumps;
};

} // namespace Navigation
