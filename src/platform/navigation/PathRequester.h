#pragma once

#include "platform/core/Component.h"
#include "platform/navigation/Pathfinder.h"

#include <string>
#include <vector>

namespace Navigation {

// Asks the scene's pathfinder for paths on behalf of its object. One request is pending at a
// time: a new one cancels the previous, whose callback is then never called; nor is it called
// once the requester is disabled or destroyed.
class PathRequester : public Core::Component {
public:
    // Queues a path; false (logged) when the scene has no active pathfinder.
    bool StartPath(const Core::Vector3& start, const Core::Vector3& end, PathCallback callback);
    // Limits the search to the first graph whose name is listed (the flying perk's graph).
    void SetGraphRestriction(std::vector<std::string> graphNames) { _allowedGraphs = std::move(graphNames); }
    // Lets the search use the ground graph again.
    void AllowAllGraphs() { _allowedGraphs.clear(); }
    const std::vector<std::string>& AllowedGraphs() const { return _allowedGraphs; }
    // True while no request is pending.
    bool IsDone() const;
    void CancelCurrentPathRequest();

    void OnDisable() override { CancelCurrentPathRequest(); }
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_allowedGraphs", &PathRequester::_allowedGraphs));
    }

private:
    RequesterId Id() const { return static_cast<RequesterId>(InstanceId()); }
    std::vector<std::string> _allowedGraphs;
};

} // namespace Navigation
