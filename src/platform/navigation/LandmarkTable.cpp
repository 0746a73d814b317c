#include "platform/navigation/LandmarkTable.h"

#include "platform/navigation/BehindMoves.h"
#include "platform/navigation/GridGraph.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace Navigation {
namespace {

constexpr std::uint32_t Unreached = 0xFFFFFFFFu;

bool IsDiagonal(int move) { return move >= static_cast<int>(GridMove::PlusXPlusZ); }

// Exact distances from the source to every member of its region, written into dist.
//
// Dinitz's bucket queue: buckets as wide as a straight step. A node is only ever lowered by a
// node at least one straight step nearer, which sits in an earlier bucket, so the nodes of a
// bucket are final once it is reached and need no order among themselves. A step reaches at
// most two buckets ahead, so three buckets in a ring hold everything still open. As in the
// search, a node skips the cells its parent could step to (reachedBy: the move that last
// lowered each node): they cannot be lowered through it.
void MeasureFrom(const GridGraph& graph, StepUnits units, int source, const int* members, std::size_t count,
                 std::vector<std::uint32_t>& dist, std::vector<std::uint8_t>& reachedBy) {
    for (std::size_t i = 0; i < count; ++i)
        dist[static_cast<std::size_t>(members[i])] = Unreached;
    int offset[GridMoveCount];
    std::uint32_t cost[GridMoveCount];
    for (int m = 0; m < GridMoveCount; ++m) {
        offset[m] = graph.MoveOffset(m);
        cost[m] = IsDiagonal(m) ? units.Diagonal : units.Straight;
    }
    const std::uint32_t width = units.Straight;
    std::vector<int> buckets[3];
    dist[static_cast<std::size_t>(source)] = 0;
    buckets[0].push_back(source);
    for (std::uint32_t bucket = 0; !buckets[0].empty() || !buckets[1].empty() || !buckets[2].empty(); ++bucket) {
        std::vector<int>& open = buckets[bucket % 3];
        // Steps land in the other two buckets, so this one does not grow while it is read.
        for (const int node : open) {
            const std::uint32_t d = dist[static_cast<std::size_t>(node)];
            if (d / width != bucket)
                continue; // lowered since; its newer entry sits in an earlier bucket
            unsigned moves = graph.MovesAt(node);
            if (node != source) {
                const int parentMove = reachedBy[static_cast<std::size_t>(node)];
                moves &= ~Behind.Skip[parentMove][graph.MovesAt(node - offset[parentMove])];
            }
            for (; moves != 0; moves &= moves - 1) {
                const int m = std::countr_zero(moves);
                const int next = node + offset[m];
                std::uint32_t& slot = dist[static_cast<std::size_t>(next)];
                const std::uint32_t nd = d + cost[m];
                if (nd >= slot)
                    continue;
                // A node already listed in the bucket it stays in needs no second entry.
                if (slot == Unreached || slot / width != nd / width)
                    buckets[(nd / width) % 3].push_back(next);
                slot = nd;
                reachedBy[static_cast<std::size_t>(next)] = static_cast<std::uint8_t>(m);
            }
        }
        open.clear();
    }
}

} // namespace

LandmarkTable::LandmarkTable(const GridGraph& graph) : _units(StepUnits::For(graph.NodeCount())) {
    const std::vector<int> members = LabelRegions(graph);
    // Without a blocked cell every shortest path is the straight-line one: nothing to learn.
    if (members.size() == static_cast<std::size_t>(graph.NodeCount()) || graph.NodeCount() > MaxDistanceNodes)
        return;
    std::vector<std::uint32_t> dist(static_cast<std::size_t>(graph.NodeCount()), Unreached);
    std::vector<std::uint8_t> reachedBy(static_cast<std::size_t>(graph.NodeCount()), 0);
    for (std::size_t first = 0; first < members.size();) {
        const std::uint32_t region = RegionOf(members[first]);
        std::size_t end = first;
        while (end < members.size() && RegionOf(members[end]) == region)
            ++end;
        if (end - first >= static_cast<std::size_t>(MinRegionNodes)) {
            if (_distances.empty())
                _distances.assign(static_cast<std::size_t>(graph.NodeCount()), DistanceRow{});
            PlaceLandmarks(graph, &members[first], end - first, dist, reachedBy);
        }
        first = end;
    }
}

std::uint32_t LandmarkTable::LowerBound(int a, int b) const {
    return HasDistances() ? BoundBetween(DistancesOf(a), DistancesOf(b)) : 0;
}

namespace {

template <class T> void AppendValues(std::vector<std::uint8_t>& out, const T* values, std::size_t count) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(values);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

// Reads count values off the front of the bytes left; false when fewer are left.
template <class T> bool TakeValues(const std::uint8_t*& data, std::size_t& left, T* values, std::size_t count) {
    if (count > left / sizeof(T))
        return false;
    std::memcpy(values, data, count * sizeof(T));
    data += count * sizeof(T);
    left -= count * sizeof(T);
    return true;
}

} // namespace

// Landmark count, whether there are distances, the regions, the landmarks, the distances.
void LandmarkTable::AppendBytes(std::vector<std::uint8_t>& out) const {
    const std::uint32_t counts[2] = {static_cast<std::uint32_t>(_landmarks.size()), HasDistances() ? 1u : 0u};
    AppendValues(out, counts, 2);
    AppendValues(out, _regions.data(), _regions.size());
    AppendValues(out, _landmarks.data(), _landmarks.size());
    AppendValues(out, _distances.data(), _distances.size());
}

std::optional<LandmarkTable> LandmarkTable::FromBytes(const std::uint8_t* data, std::size_t size, int nodeCount) {
    if (nodeCount < 0)
        return std::nullopt;
    const auto nodes = static_cast<std::size_t>(nodeCount);
    LandmarkTable table;
    table._units = StepUnits::For(nodeCount);
    std::uint32_t counts[2] = {};
    if (!TakeValues(data, size, counts, 2) || counts[0] > nodes || counts[1] > 1)
        return std::nullopt;
    table._regions.resize(nodes);
    table._landmarks.resize(counts[0]);
    table._distances.resize(counts[1] ? nodes : 0);
    if (!TakeValues(data, size, table._regions.data(), nodes) ||
        !TakeValues(data, size, table._landmarks.data(), table._landmarks.size()) ||
        !TakeValues(data, size, table._distances.data(), table._distances.size()) || size != 0)
        return std::nullopt;
    const bool inside = std::all_of(table._regions.begin(), table._regions.end(),
                                    [&](std::uint32_t r) { return r == NoRegion || r < nodes; }) &&
                        std::all_of(table._landmarks.begin(), table._landmarks.end(),
                                    [&](int l) { return l >= 0 && static_cast<std::size_t>(l) < nodes; });
    if (!inside)
        return std::nullopt;
    return table;
}

std::vector<int> LandmarkTable::LabelRegions(const GridGraph& graph) {
    const int count = graph.NodeCount();
    _regions.assign(static_cast<std::size_t>(count), NoRegion);
    std::vector<int> members;
    members.reserve(static_cast<std::size_t>(graph.WalkableCount()));
    std::uint32_t region = 0;
    for (int seed = 0; seed < count; ++seed) {
        if (_regions[static_cast<std::size_t>(seed)] != NoRegion || !graph.IsWalkable(graph.CellOf(seed)))
            continue;
        std::size_t next = members.size();
        _regions[static_cast<std::size_t>(seed)] = region;
        members.push_back(seed);
        // Moves are symmetric (a diagonal needs the same two cells from either end), so a flood
        // over them finds exactly the nodes that can reach each other.
        for (; next < members.size(); ++next) {
            const int node = members[next];
            for (unsigned moves = graph.MovesAt(node); moves != 0; moves &= moves - 1) {
                const int neighbour = node + graph.MoveOffset(std::countr_zero(moves));
                if (_regions[static_cast<std::size_t>(neighbour)] == NoRegion) {
                    _regions[static_cast<std::size_t>(neighbour)] = region;
                    members.push_back(neighbour);
                }
            }
        }
        ++region;
    }
    return members;
}

// Farthest-point placement: the first landmark is the node farthest from the region's first
// node, each further one the node whose distance to the nearest landmark so far is largest.
// Landmarks on the region's rim make the bounds tight along its corridors.
void LandmarkTable::PlaceLandmarks(const GridGraph& graph, const int* members, std::size_t count,
                                   std::vector<std::uint32_t>& dist, std::vector<std::uint8_t>& reachedBy) {
    MeasureFrom(graph, _units, members[0], members, count, dist, reachedBy);
    int next = members[0];
    for (std::size_t i = 0; i < count; ++i)
        if (dist[static_cast<std::size_t>(members[i])] > dist[static_cast<std::size_t>(next)])
            next = members[i];
    std::vector<std::uint32_t> nearest(count, Unreached);
    for (int k = 0; k < Count && next >= 0; ++k) {
        _landmarks.push_back(next);
        MeasureFrom(graph, _units, next, members, count, dist, reachedBy);
        std::uint32_t farthest = 0;
        next = -1;
        for (std::size_t i = 0; i < count; ++i) {
            const auto node = static_cast<std::size_t>(members[i]);
            _distances[node].D[k] = static_cast<std::int32_t>(dist[node]);
            nearest[i] = std::min(nearest[i], dist[node]);
            if (nearest[i] > farthest) {
                farthest = nearest[i];
                next = members[i];
            }
        }
    }
}

} // namespace Navigation
