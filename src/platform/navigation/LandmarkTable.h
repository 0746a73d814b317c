#pragma once

#include "platform/navigation/StepUnits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace Navigation {

class GridGraph;

// What the search knows about a grid graph before it starts: which nodes can reach each other
// (regions), and exact distances from a few landmark nodes. On maps whose walls force long
// detours the straight-line estimate is far too low and A* floods most of the map; the
// landmarks tell it how long the detour is.
//
// In every region of at least MinRegionNodes nodes, Count landmarks are spread out (each is the
// node farthest from the ones before it) and every node of the region keeps its exact distance
// from each of them. For nodes a and b of one region, |d(L, a) - d(L, b)| <= d(a, b) for every
// landmark L, and that bound changes by at most a step's cost between neighbours, so it is a
// consistent estimate: A* stays optimal and never reopens a node. Distances are in the graph's
// step units (StepUnits::For(node count)), the same the search counts in, and below 2^31: a
// shortest path has fewer steps than the graph has nodes, and the units are chosen for that.
//
// Built from the graph as it is; a changed graph needs a new table (GridGraph::Landmarks does
// that on first use after a change).
class LandmarkTable {
public:
    // Sixteen distances fill one cache line per node; eight left a third more expansions on the
    // corridor maps.
    static constexpr int Count = 16;
    // Smaller regions are cheap to search whole; they keep zero distances.
    static constexpr int MinRegionNodes = 256;
    // Larger graphs keep only their regions: the distances would take 64 bytes a node.
    static constexpr int MaxDistanceNodes = 1 << 20;
    static constexpr std::uint32_t NoRegion = 0xFFFFFFFFu;

    explicit LandmarkTable(const GridGraph& graph);

    StepUnits Units() const { return _units; }
    int NodeCount() const { return static_cast<int>(_regions.size()); }
    // Nodes with the same region reach each other; blocked nodes have NoRegion.
    std::uint32_t RegionOf(int index) const { return _regions[static_cast<std::size_t>(index)]; }
    // False when no region needed landmarks (the graph has no walls, or only small regions) or
    // the graph is too large to keep them.
    bool HasDistances() const { return !_distances.empty(); }
    // The node's distances from the landmarks of its region: Count values, all 0 in a small region.
    // Only while HasDistances().
    const std::int32_t* DistancesOf(int index) const { return _distances[static_cast<std::size_t>(index)].D; }
    // A lower bound of the path cost between two nodes of the same region, in step units; 0
    // without distances.
    std::uint32_t LowerBound(int a, int b) const;
    // The bound between two nodes given their distance rows: the largest |a[k] - b[k]|.
    static std::uint32_t BoundBetween(const std::int32_t* a, const std::int32_t* b);
    // Every landmark's node index, region by region.
    const std::vector<int>& Landmarks() const { return _landmarks; }
    // The table as bytes (LandmarkCache keeps them on disk), and back: nullopt unless the bytes
    // are a table of a graph of nodeCount nodes, every index and region within it.
    void AppendBytes(std::vector<std::uint8_t>& out) const;
    static std::optional<LandmarkTable> FromBytes(const std::uint8_t* data, std::size_t size, int nodeCount);
    std::size_t MemoryBytes() const {
        return _regions.capacity() * sizeof(std::uint32_t) + _distances.capacity() * sizeof(DistanceRow) +
               _landmarks.capacity() * sizeof(int);
    }

private:
    LandmarkTable() = default;
    // Labels the regions and returns their nodes grouped by region, each group in search order.
    std::vector<int> LabelRegions(const GridGraph& graph);
    void PlaceLandmarks(const GridGraph& graph, const int* members, std::size_t count, std::vector<std::uint32_t>& dist,
                        std::vector<std::uint8_t>& reachedBy);

    StepUnits _units;
    std::vector<std::uint32_t> _regions;
    // One node's distances, aligned so that an estimate reads exactly one cache line.
    struct alignas(64) DistanceRow {
        std::int32_t D[Count];
    };
    std::vector<DistanceRow> _distances;
    std::vector<int> _landmarks;
};

// Four distances per instruction where the compiler offers vector types: the plain loop
// stays scalar even at -O3 on baseline x86-64, which lacks a packed max and absolute value,
// and this bound is most of the work of every node a long search reaches.
inline std::uint32_t LandmarkTable::BoundBetween(const std::int32_t* a, const std::int32_t* b) {
#if defined(__GNUC__)
    static_assert(Count % 4 == 0, "the bound works in groups of four distances");
    using Lanes = std::int32_t __attribute__((vector_size(16)));
    Lanes best = {0, 0, 0, 0};
    for (int k = 0; k < Count; k += 4) {
        Lanes x;
        Lanes y;
        std::memcpy(&x, a + k, sizeof x);
        std::memcpy(&y, b + k, sizeof y);
        const Lanes difference = x - y;
        const Lanes sign = difference >> 31;
        const Lanes distance = (difference ^ sign) - sign;
        best = best > distance ? best : distance;
    }
    const std::int32_t even = best[0] > best[2] ? best[0] : best[2];
    const std::int32_t odd = best[1] > best[3] ? best[1] : best[3];
    return static_cast<std::uint32_t>(even > odd ? even : odd);
#else
    std::int32_t bound = 0;
    for (int k = 0; k < Count; ++k)
        bound = std::max(bound, std::abs(a[k] - b[k]));
    return static_cast<std::uint32_t>(bound);
#endif
}

} // namespace Navigation
