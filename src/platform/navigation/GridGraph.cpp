#include "platform/navigation/GridGraph.h"

#include "platform/core/Log.h"
#include "platform/navigation/JumpTable.h"
#include "platform/navigation/LandmarkTable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <mutex>

namespace Navigation {
namespace {

// Floors a cell coordinate into int range; far-away and NaN points must not overflow.
int FloorToCell(double value) {
    constexpr double limit = 1 << 30;
    if (!(value > -limit))
        return -(1 << 30);
    if (value > limit)
        return 1 << 30;
    return static_cast<int>(std::floor(value));
}

} // namespace

// A battle scans the same map into the same graph on every load of its scene: the last few
// graphs' tables are kept with the cells they were built from, and an equal graph takes its
// tables from there. The tables follow from the grid's size and cells alone.
struct KeptTables {
    int Width;
    int Depth;
    std::vector<std::uint64_t> WalkableBits;
    std::vector<std::uint8_t> Moves;
    std::shared_ptr<const LandmarkTable> Landmarks;
    std::shared_ptr<const JumpTable> Jumps;
};
constexpr std::size_t KeptTablesCount = 4;

namespace {

template <class Table> std::shared_ptr<const Table> BuildTable(const GridGraph& graph, const LandmarkCache::Grid&) {
    return std::make_shared<const Table>(graph);
}

// Landmarks take a few whole-graph searches: a table built by an earlier run is read instead.
template <>
std::shared_ptr<const LandmarkTable> BuildTable<LandmarkTable>(const GridGraph& graph,
                                                               const LandmarkCache::Grid& grid) {
    if (std::shared_ptr<const LandmarkTable> kept = LandmarkCache::Load(grid))
        return kept;
    auto built = std::make_shared<const LandmarkTable>(graph);
    LandmarkCache::Save(grid, *built);
    return built;
}

} // namespace

GridGraph::GridGraph(std::string name, Core::Vector3 origin, int width, int depth, float cellSize, float clearance)
    : _name(std::move(name)), _origin(origin), _width(std::max(width, 0)), _depth(std::max(depth, 0)),
      _cellSize(cellSize > 0.0f ? cellSize : 1.0f), _clearance(clearance < 0.0f ? 0.0f : clearance) {
    if (static_cast<std::int64_t>(_width) * _depth > MaxNodeCount) {
        Core::Log::Error("Grid graph '{}' of {} x {} cells is too large; it is left empty", _name, _width, _depth);
        _width = _depth = 0;
    }
    if (_width == 0 || _depth == 0)
        _width = _depth = 0;
    _walkableBits.assign((static_cast<std::size_t>(NodeCount()) + 63) / 64, 0);
    _moves.assign(static_cast<std::size_t>(NodeCount()), 0);
    SetAllWalkable(true);
}

void GridGraph::Scan(const ObstacleQuery& isBlocked) { Scan(isBlocked, nullptr); }

void GridGraph::Scan(const ObstacleQuery& isBlocked, const GridGraph* narrower) {
    if (narrower && !SameLayout(*narrower)) {
        Core::Log::Error("Grid graph '{}' cannot scan after '{}': their layouts differ", _name, narrower->_name);
        narrower = nullptr;
    }
    for (int z = 0; z < _depth; z += ScanBlockCells)
        for (int x = 0; x < _width; x += ScanBlockCells)
            ScanBlock(isBlocked, narrower, x, z, ScanBlockCells);
    RefreshAllMoves();
}

bool GridGraph::SameLayout(const GridGraph& other) const {
    return _width == other._width && _depth == other._depth && _cellSize == other._cellSize &&
           _clearance == other._clearance && _origin.x == other._origin.x && _origin.y == other._origin.y &&
           _origin.z == other._origin.z;
}

void GridGraph::AssignWalkable(const std::function<bool(GridCell)>& isWalkable) {
    for (int z = 0; z < _depth; ++z)
        for (int x = 0; x < _width; ++x)
            StoreWalkable(IndexOf({x, z}), isWalkable({x, z}));
    RefreshAllMoves();
}

void GridGraph::ScanBlock(const ObstacleQuery& isBlocked, const GridGraph* narrower, int x0, int z0, int size) {
    const float radius = ScanRadius();
    const int x1 = std::min(x0 + size, _width);
    const int z1 = std::min(z0 + size, _depth);
    // A cell blocked there was found by a chain of touched circles, from the block's down to
    // its own; with our obstacles among them, each of those is touched here as well.
    const bool touched = narrower && !narrower->AllWalkable(x0, z0, x1, z1);
    if (x1 - x0 == 1 && z1 - z0 == 1) {
        StoreWalkable(IndexOf({x0, z0}), !touched && !isBlocked(CellCentre({x0, z0}), radius));
        return;
    }
    // Most of an arena is open ground: one circle around all the block's cell circles settles
    // them together when nothing touches it. It is drawn a little wide, since an obstacle
    // missed through rounding would open a blocked cell, while one met needlessly only costs
    // the split.
    const Core::Vector3 first = CellCentre({x0, z0});
    const Core::Vector3 last = CellCentre({x1 - 1, z1 - 1});
    const float halfX = (last.x - first.x) * 0.5f;
    const float halfZ = (last.z - first.z) * 0.5f;
    const float cover = (std::sqrt(halfX * halfX + halfZ * halfZ) + radius) * 1.001f + 0.001f;
    if (!touched && !isBlocked({first.x + halfX, _origin.y, first.z + halfZ}, cover)) {
        for (int z = z0; z < z1; ++z)
            for (int x = x0; x < x1; ++x)
                StoreWalkable(IndexOf({x, z}), true);
        return;
    }
    const int half = size / 2;
    for (int z = z0; z < z1; z += half)
        for (int x = x0; x < x1; x += half)
            ScanBlock(isBlocked, narrower, x, z, half);
}

void GridGraph::Scan() {
    if (!_obstacleQuery) {
        Core::Log::Warning("Grid graph '{}' has no obstacle query; scan skipped", _name);
        return;
    }
    Scan(_obstacleQuery);
}

bool GridGraph::WalkableAt(int x, int z) const {
    if (x < 0 || z < 0 || x >= _width || z >= _depth)
        return false;
    const auto index = static_cast<std::size_t>(z * _width + x);
    return (_walkableBits[index / 64] >> (index % 64)) & 1u;
}

bool GridGraph::AllWalkable(int x0, int z0, int x1, int z1) const {
    // Row by row, as one run of bits (at most 64: blocks are at most ScanBlockCells wide).
    static_assert(ScanBlockCells <= 64);
    const int count = x1 - x0;
    const std::uint64_t need = count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    for (int z = z0; z < z1; ++z) {
        const auto first = static_cast<std::size_t>(IndexOf({x0, z}));
        const std::size_t word = first / 64;
        const std::size_t shift = first % 64;
        std::uint64_t bits = _walkableBits[word] >> shift;
        if (shift + static_cast<std::size_t>(count) > 64)
            bits |= _walkableBits[word + 1] << (64 - shift);
        if ((bits & need) != need)
            return false;
    }
    return true;
}

bool GridGraph::IsWalkable(GridCell cell) const { return WalkableAt(cell.X, cell.Z); }

void GridGraph::StoreWalkable(int index, bool walkable) {
    Changed();
    const auto i = static_cast<std::size_t>(index);
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (walkable)
        _walkableBits[i / 64] |= bit;
    else
        _walkableBits[i / 64] &= ~bit;
}

void GridGraph::SetWalkable(GridCell cell, bool walkable) {
    if (!Contains(cell)) {
        Core::Log::Warning("Grid graph '{}': cell ({}, {}) is outside the grid", _name, cell.X, cell.Z);
        return;
    }
    StoreWalkable(IndexOf(cell), walkable);
    // Only the cell and its eight neighbours can gain or lose a move.
    for (int z = cell.Z - 1; z <= cell.Z + 1; ++z)
        for (int x = cell.X - 1; x <= cell.X + 1; ++x)
            if (Contains({x, z}))
                RefreshMoves(x, z);
}

void GridGraph::SetAllWalkable(bool walkable) {
    Changed();
    std::fill(_walkableBits.begin(), _walkableBits.end(), walkable ? ~std::uint64_t{0} : 0);
    // Keep the bits past the last cell clear so WalkableCount can count whole words.
    if (const int tail = NodeCount() % 64; tail != 0 && walkable)
        _walkableBits.back() = (std::uint64_t{1} << tail) - 1;
    RefreshAllMoves();
}

int GridGraph::WalkableCount() const {
    int count = 0;
    for (std::uint64_t word : _walkableBits)
        count += std::popcount(word);
    return count;
}

void GridGraph::RefreshMoves(int x, int z) {
    std::uint8_t moves = 0;
    if (WalkableAt(x, z)) {
        for (int m = 0; m < GridMoveCount; ++m) {
            const int dx = GridMoveDx[m];
            const int dz = GridMoveDz[m];
            // A diagonal step passes between two cells; both must be open (no corner cutting).
            const bool open =
                WalkableAt(x + dx, z + dz) && (dx == 0 || dz == 0 || (WalkableAt(x + dx, z) && WalkableAt(x, z + dz)));
            if (open)
                moves |= static_cast<std::uint8_t>(1u << m);
        }
    }
    _moves[static_cast<std::size_t>(IndexOf({x, z}))] = moves;
}

void GridGraph::RefreshAllMoves() {
    // The same rule as RefreshMoves, read from a byte per cell inside a closed border, so a
    // whole-graph pass needs no bounds checks and no bit extraction, and each cell's moves are
    // one branch-free expression over its row and the rows beside it (which the compiler
    // vectorises: the sizes are locals, since byte stores could otherwise change members).
    const int width = _width;
    const int depth = _depth;
    const std::size_t stride = static_cast<std::size_t>(width) + 2;
    std::vector<std::uint8_t> open(stride * static_cast<std::size_t>(depth + 2), 0);
    const std::uint64_t* bits = _walkableBits.data();
    for (int z = 0; z < depth; ++z) {
        std::uint8_t* row = &open[(static_cast<std::size_t>(z) + 1) * stride + 1];
        const std::size_t first = static_cast<std::size_t>(z) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = first + static_cast<std::size_t>(x);
            row[x] = static_cast<std::uint8_t>((bits[i / 64] >> (i % 64)) & 1u);
        }
    }
    static_assert(static_cast<int>(GridMove::PlusX) == 0 && static_cast<int>(GridMove::MinusXMinusZ) == 7);
    for (int z = 0; z < depth; ++z) {
        const std::uint8_t* at = &open[(static_cast<std::size_t>(z) + 1) * stride + 1];
        const std::uint8_t* up = at + stride;   // +z
        const std::uint8_t* down = at - stride; // -z
        std::uint8_t* moves = &_moves[static_cast<std::size_t>(z) * static_cast<std::size_t>(width)];
        for (int x = 0; x < width; ++x) {
            const std::uint8_t px = at[x + 1], mx = at[x - 1], pz = up[x], mz = down[x];
            // A diagonal step passes between two cells; both must be open (no corner cutting).
            const auto m = static_cast<std::uint8_t>(px | mx << 1 | pz << 2 | mz << 3 | (px & pz & up[x + 1]) << 4 |
                                                     (mx & pz & up[x - 1]) << 5 | (px & mz & down[x + 1]) << 6 |
                                                     (mx & mz & down[x - 1]) << 7);
            moves[x] = static_cast<std::uint8_t>(m & -at[x]);
        }
    }
}

const LandmarkTable& GridGraph::Landmarks() const {
    if (!_landmarks)
        _landmarks = KeptOrBuilt(&KeptTables::Landmarks);
    return *_landmarks;
}

const JumpTable& GridGraph::Jumps() const {
    if (!_jumps)
        _jumps = KeptOrBuilt(&KeptTables::Jumps);
    return *_jumps;
}

void GridGraph::Prepare() const {
    Landmarks();
    Jumps();
}

template <class Table>
std::shared_ptr<const Table> GridGraph::KeptOrBuilt(std::shared_ptr<const Table> KeptTables::*table) const {
    static std::mutex guard;
    static std::deque<KeptTables> kept;
    const std::lock_guard<std::mutex> lock(guard);
    auto entry = std::find_if(kept.begin(), kept.end(), [this](const KeptTables& k) {
        return k.Width == _width && k.Depth == _depth && k.WalkableBits == _walkableBits && k.Moves == _moves;
    });
    if (entry == kept.end()) {
        kept.push_front({_width, _depth, _walkableBits, _moves, nullptr, nullptr});
        if (kept.size() > KeptTablesCount)
            kept.pop_back();
        entry = kept.begin();
    }
    std::shared_ptr<const Table>& slot = (*entry).*table;
    if (!slot)
        slot = BuildTable<Table>(*this, Cells());
    return slot;
}

GridCell GridGraph::WorldToCell(Core::Vector3 point) const {
    return {FloorToCell((static_cast<double>(point.x) - _origin.x) / _cellSize),
            FloorToCell((static_cast<double>(point.z) - _origin.z) / _cellSize)};
}

GridCell GridGraph::ClampedCell(Core::Vector3 point) const {
    const GridCell cell = WorldToCell(point);
    return {std::clamp(cell.X, 0, std::max(_width - 1, 0)), std::clamp(cell.Z, 0, std::max(_depth - 1, 0))};
}

GraphNode GridGraph::NearestNode(Core::Vector3 point, bool walkableOnly, float maxDistance) const {
    GraphNode result;
    if (NodeCount() == 0)
        return result;
    const GridCell centre = ClampedCell(point);
    if (!walkableOnly)
        return {true, centre, CellCentre(centre), IsWalkable(centre)};

    const double px = point.x;
    const double pz = point.z;
    // A negative or NaN reach finds nothing.
    const double maxSq = maxDistance >= 0.0f ? static_cast<double>(maxDistance) * maxDistance : -1.0;
    double bestSq = std::numeric_limits<double>::infinity();
    GridCell best;
    auto consider = [&](int x, int z) {
        if (!WalkableAt(x, z))
            return;
        const Core::Vector3 c = CellCentre({x, z});
        const double dx = c.x - px;
        const double dz = c.z - pz;
        const double sq = dx * dx + dz * dz;
        // Ties go to the smaller (z, x) whatever the ring order, so the answer never depends on it.
        const bool better = sq < bestSq || (sq == bestSq && (z < best.Z || (z == best.Z && x < best.X)));
        if (sq <= maxSq && better) {
            bestSq = sq;
            best = {x, z};
        }
    };

    // Most points lie in a walkable cell nearer its centre than half a cell, which no other
    // centre can beat: the answer the rings below would give after ring 0.
    if (WalkableAt(centre.X, centre.Z)) {
        const Core::Vector3 c = CellCentre(centre);
        const double dx = c.x - px;
        const double dz = c.z - pz;
        const double sq = dx * dx + dz * dz;
        const double ringOne = 0.5 * _cellSize;
        if (sq <= maxSq && ringOne * ringOne > sq)
            return {true, centre, c, true};
    }

    const int lastRing = std::max({centre.X, _width - 1 - centre.X, centre.Z, _depth - 1 - centre.Z});
    for (int r = 0; r <= lastRing; ++r) {
        // Every centre in ring r lies at least (r - 0.5) cells from the point (also for points
        // outside the grid, which were clamped onto its border).
        const double nearest = std::max(0.0, (r - 0.5) * _cellSize);
        if (nearest * nearest > bestSq || nearest * nearest > maxSq)
            break;
        const int z0 = std::max(centre.Z - r, 0);
        const int z1 = std::min(centre.Z + r, _depth - 1);
        for (int z = z0; z <= z1; ++z) {
            if (z == centre.Z - r || z == centre.Z + r) {
                for (int x = std::max(centre.X - r, 0); x <= std::min(centre.X + r, _width - 1); ++x)
                    consider(x, z);
            } else {
                consider(centre.X - r, z);
                if (r > 0)
                    consider(centre.X + r, z);
            }
        }
    }
    if (bestSq == std::numeric_limits<double>::infinity())
        return result;
    return {true, best, CellCentre(best), true};
}

} // namespace Navigation
