#pragma once

#include "platform/navigation/GridGraph.h"
#include "platform/navigation/Path.h"

namespace Navigation {

// A grid search between two world points into a path that is new or Reset (its room is
// reused): both snap to their nearest walkable nodes, and the
// path's waypoints run from the start's node to the end's node, one per cell (see Path). The
// search provides Search(graph, startIndex, goalIndex), LastExpansions() and
// AppendWaypoints(graph, waypoints).
template <class GridSearch>
void FindSnappedPath(GridSearch& search, const GridGraph& graph, Core::Vector3 start, Core::Vector3 end, Path& path) {
    path.GraphName = graph.Name();
    const GraphNode from = graph.NearestNode(start, true);
    if (!from.Found) {
        path.Fail("no walkable node near start");
        return;
    }
    const GraphNode to = graph.NearestNode(end, true);
    if (!to.Found) {
        path.Fail("no walkable node near end");
        return;
    }
    const bool found = search.Search(graph, graph.IndexOf(from.Cell), graph.IndexOf(to.Cell));
    path.Expansions = search.LastExpansions();
    if (!found) {
        path.Fail("goal unreachable from start");
        return;
    }
    search.AppendWaypoints(graph, path.Waypoints);
}

// The same into a new path.
template <class GridSearch>
Path FindSnappedPath(GridSearch& search, const GridGraph& graph, Core::Vector3 start, Core::Vector3 end) {
    Path path;
    FindSnappedPath(search, graph, start, end, path);
    return path;
}

} // namespace Navigation
