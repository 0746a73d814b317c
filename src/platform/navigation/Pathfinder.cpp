/*
 * Owns the grid graphs and turns path requests into delivered paths. A request picks its graph
 * when it is queued, and ProcessPending later solves it into a pooled path and hands that to the
 * callback. FindPath takes the same graph choice and solver without the queue. Cancelled and
 * finished requests share one flag and leave the queue only when ProcessPending erases its batch.
 */
#include "platform/navigation/Pathfinder.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <fmt/ranges.h>

namespace Navigation {

GridGraph& Pathfinder::AddGraph(GridGraph graph) {
    if (FindGraph(graph.Name()))
        Core::Log::Warning("Pathfinder already has a graph named '{}'; lookups by name find the first", graph.Name());
    // Each graph has its own allocation, so the pointers held by queued requests survive growth of
    // the vector.
    _graphs.push_back(std::make_unique<GridGraph>(std::move(graph)));
    return *_graphs.back();
}

GridGraph* Pathfinder::FindGraph(std::string_view name) const {
    for (const auto& graph : _graphs)
        if (graph->Name() == name)
            return graph.get();
    return nullptr;
}

void Pathfinder::Scan() {
    for (const auto& graph : _graphs) {
        graph->Scan();
        graph->Prepare();
    }
}

// The pointer is into the queue's storage, so it holds only until a request is added.
Pathfinder::Request* Pathfinder::PendingOf(RequesterId requester) {
    for (Request& request : _queue)
        if (request.Requester == requester && !request.Cancelled)
            return &request;
    return nullptr;
}

RequestId Pathfinder::RequestPath(RequesterId requester, Core::Vector3 start, Core::Vector3 end, PathCallback callback,
                                  const std::vector<std::string>& allowedGraphs, const Core::Component* receiver) {
    CancelPending(requester);
    const RequestId id = _nextId++;
    Request& request = _queue.emplace_back();
    request.Id = id;
    request.Requester = requester;
    request.Start = start;
    request.End = end;
    request.Callback = std::move(callback);
    request.Graph = ChooseGraph(allowedGraphs);
    if (!request.Graph)
        request.UnmatchedGraphs = allowedGraphs;
    request.HasReceiver = receiver != nullptr;
    request.Receiver = receiver;
    return id;
}

bool Pathfinder::CancelPending(RequesterId requester) {
    Request* pending = PendingOf(requester);
    if (!pending)
        return false;
    // Flagged, not erased: a callback may cancel while ProcessPending walks the queue by index,
    // and erasing would shift the entries behind.
    pending->Cancelled = true;
    pending->Callback = nullptr; // let go of whatever the callback captured
    return true;
}

bool Pathfinder::HasPending(RequesterId requester) const {
    return std::any_of(_queue.begin(), _queue.end(),
                       [requester](const Request& r) { return r.Requester == requester && !r.Cancelled; });
}

int Pathfinder::PendingCount() const {
    return static_cast<int>(std::count_if(_queue.begin(), _queue.end(), [](const Request& r) { return !r.Cancelled; }));
}

void Pathfinder::ProcessPending() {
    // With 3 requests queued, one made by a callback lands at index 3, is not visited by this loop
    // and survives the erase below.
    const std::size_t count = _queue.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Index access: a callback may queue requests and so move the queue's storage.
        if (_queue[i].Cancelled)
            continue;
        // Marked done before the callback runs, so a request made from it does not cancel this
        // one and a throwing callback leaves nothing to deliver twice.
        _queue[i].Cancelled = true;
        // Moved to a local so the running callback does not live in storage that a new request may
        // reallocate.
        PathCallback callback = std::move(_queue[i].Callback);
        std::shared_ptr<Path> path = ReusedPath();
        Solve(_queue[i], *path);
        const Request& request = _queue[i];
        // HasReceiver tells a request made without a receiver, which is delivered regardless, from
        // one whose receiver now reads null, which is dropped.
        const bool delivered = !request.HasReceiver || (request.Receiver && request.Receiver->IsActiveAndEnabled());
        if (callback && delivered)
            callback(std::move(path));
    }
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
}

void Pathfinder::Solve(const Request& request, Path& path) {
    if (!request.Graph) {
        path = NoGraphPath(request.UnmatchedGraphs);
        return;
    }
    _solver.FindPath(*request.Graph, request.Start, request.End, path);
    _totalExpansions += path.Expansions;
}

std::shared_ptr<Path> Pathfinder::ReusedPath() {
    // From where the last one was found: the paths given out longest ago are the likeliest to
    // have been let go of.
    for (std::size_t n = 0; n < _paths.size(); ++n) {
        std::shared_ptr<Path>& path = _paths[_nextPath];
        _nextPath = (_nextPath + 1) % _paths.size();
        // A count of 1 means only the pool holds the path. The returned copy raises it, so a path
        // is not handed out again while a receiver keeps it.
        if (path.use_count() == 1) {
            path->Reset();
            return path;
        }
    }
    // All are in use, so the new path goes last and the next look starts at the front.
    _nextPath = 0;
    return _paths.emplace_back(std::make_shared<Path>());
}

const GridGraph* Pathfinder::ChooseGraph(const std::vector<std::string>& allowedGraphs) const {
    if (allowedGraphs.empty())
        return GroundGraph();
    // The order graphs were added decides, not the order of the names: with graphs A and B, the
    // list {B, A} gives A.
    for (const auto& graph : _graphs)
        if (std::find(allowedGraphs.begin(), allowedGraphs.end(), graph->Name()) != allowedGraphs.end())
            return graph.get();
    return nullptr;
}

Path Pathfinder::NoGraphPath(const std::vector<std::string>& allowedGraphs) const {
    Path path;
    if (_graphs.empty())
        path.Fail("no graph to search");
    else
        path.Fail(fmt::format("no graph named '{}'", fmt::join(allowedGraphs, "' or '")));
    return path;
}

Path Pathfinder::FindPath(Core::Vector3 start, Core::Vector3 end, const std::vector<std::string>& allowedGraphs) {
    const GridGraph* graph = ChooseGraph(allowedGraphs);
    if (!graph)
        return NoGraphPath(allowedGraphs);
    Path path;
    _solver.FindPath(*graph, start, end, path);
    _totalExpansions += path.Expansions;
    return path;
}

} // namespace Navigation
