#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/navigation/GridGraph.h"
#include "platform/navigation/JumpPointSearch.h"
#include "platform/navigation/Path.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Navigation {

// Who asked for a path: one pending request per requester (the scene uses object ids, which
// are never reused).
using RequesterId = std::uint64_t;
using RequestId = std::uint64_t;
// Receives the finished path; the path is shared so a receiver may keep it after the call.
using PathCallback = std::function<void(std::shared_ptr<Path>)>;

// The scene's pathfinder: its grid graphs (the first one added is the ground graph) and the
// queue of path requests. Requests are only queued when made; ProcessPending solves them and
// calls their callbacks in request order, on the caller's thread, at the point of the frame
// where the engine calls it. A new request from a requester cancels its pending one, whose
// callback is then never called.
class Pathfinder {
public:
    // Adds a graph and returns it; graphs keep their address for the pathfinder's life. A name
    // already in use is reported and the new graph is still added (lookups find the first).
    GridGraph& AddGraph(GridGraph graph);
    const std::vector<std::unique_ptr<GridGraph>>& Graphs() const { return _graphs; }
    // The first graph, or null without graphs.
    GridGraph* GroundGraph() const { return _graphs.empty() ? nullptr : _graphs.front().get(); }
    // The first graph of that name, or null.
    GridGraph* FindGraph(std::string_view name) const;
    // Rescans every graph with its own obstacle query and prepares it for searching.
    void Scan();

    // Queues a path from start to end. With allowedGraphs empty the ground graph is searched,
    // otherwise the first graph (in the order added) whose name is in the list. With a
    // receiver, the result is delivered only if it is still active and enabled then. The
    // returned id is never 0.
    RequestId RequestPath(RequesterId requester, Core::Vector3 start, Core::Vector3 end, PathCallback callback,
                          const std::vector<std::string>& allowedGraphs = {},
                          const Core::Component* receiver = nullptr);
    // Drops the requester's pending request, if any; true when there was one.
    bool CancelPending(RequesterId requester);
    bool HasPending(RequesterId requester) const;
    int PendingCount() const;

    // Solves the requests queued before the call, in order, and delivers each result. Requests
    // made from a callback wait for the next call, so one call always ends.
    void ProcessPending();

    // Solves one path at once, bypassing the queue (tools, spawn checks, tests).
    Path FindPath(Core::Vector3 start, Core::Vector3 end, const std::vector<std::string>& allowedGraphs = {});

    // Cells expanded over all searches so far.
    std::uint64_t TotalExpansions() const { return _totalExpansions; }

private:
    struct Request {
        RequestId Id;
        RequesterId Requester;
        Core::Vector3 Start;
        Core::Vector3 End;
        PathCallback Callback;
        // Chosen when asked (graphs are only ever added, so the choice stands); the names are
        // kept only when none matched, for the failure's text.
        const GridGraph* Graph = nullptr;
        std::vector<std::string> UnmatchedGraphs;
        bool HasReceiver = false;
        Core::Ref<const Core::Component> Receiver;
        bool Cancelled = false;
    };

    const GridGraph* ChooseGraph(const std::vector<std::string>& allowedGraphs) const;
    // The failed path of a request that names no graph the pathfinder has.
    Path NoGraphPath(const std::vector<std::string>& allowedGraphs) const;
    Request* PendingOf(RequesterId requester);
    void Solve(const Request& request, Path& path);
    // A finished path that nobody holds any more, emptied, or a new one: the paths a crowd asks
    // for all the time come back to be filled again instead of being freed and made anew.
    std::shared_ptr<Path> ReusedPath();

    std::vector<std::unique_ptr<GridGraph>> _graphs;
    // Requests in the order made; cancelled ones stay until processed so ids keep their order.
    std::vector<Request> _queue;
    std::vector<std::shared_ptr<Path>> _paths;
    std::size_t _nextPath = 0;
    JumpPointSearch _solver;
    RequestId _nextId = 1;
    std::uint64_t _totalExpansions = 0;
};

} // namespace Navigation
