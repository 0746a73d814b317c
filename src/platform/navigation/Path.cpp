/*
 * Holds a path's waypoints and error state together with the owners that claim it. Claims form a
 * set: the first owner sits in a field of its own, and the vector holds further ones only while
 * that field is taken. A repeated claim or an unmatched release changes nothing but logs a
 * warning.
 */
#include "platform/navigation/Path.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Navigation {

// Claims, GraphName and Expansions survive a failure; only Reset clears them.
void Path::Fail(std::string reason) {
    Error = true;
    ErrorLog = std::move(reason);
    Waypoints.clear();
}

void Path::Reset() {
    Waypoints.clear();
    Error = false;
    ErrorLog.clear();
    GraphName.clear();
    Expansions = 0;
    _firstClaimant = nullptr;
    _hasFirstClaimant = false;
    _otherClaimants.clear();
}

void Path::Claim(const void* owner) {
    if (IsClaimedBy(owner)) {
        Core::Log::Warning("Path is already claimed by {}; the second claim is ignored", owner);
        return;
    }
    if (_hasFirstClaimant) {
        _otherClaimants.push_back(owner);
        return;
    }
    // A separate flag marks the field as taken, so even a null owner counts as a claimant.
    _firstClaimant = owner;
    _hasFirstClaimant = true;
}

void Path::Release(const void* owner) {
    if (_hasFirstClaimant && _firstClaimant == owner) {
        // Another owner, if any, takes the first place.
        _hasFirstClaimant = !_otherClaimants.empty();
        if (_hasFirstClaimant) {
            // Taking the last one avoids shifting the vector; claim order is not kept.
            _firstClaimant = _otherClaimants.back();
            _otherClaimants.pop_back();
        }
        return;
    }
    const auto it = std::find(_otherClaimants.begin(), _otherClaimants.end(), owner);
    if (it == _otherClaimants.end()) {
        Core::Log::Warning("Path released by {}, which has not claimed it", owner);
        return;
    }
    _otherClaimants.erase(it);
}

bool Path::IsClaimedBy(const void* owner) const {
    return (_hasFirstClaimant && _firstClaimant == owner) ||
           std::find(_otherClaimants.begin(), _otherClaimants.end(), owner) != _otherClaimants.end();
}

// Fewer than two waypoints give 0; (0,0,0) to (3,0,4) gives 5.
double Path::Length() const {
    double length = 0.0;
    for (std::size_t i = 1; i < Waypoints.size(); ++i) {
        const double dx = static_cast<double>(Waypoints[i].x) - Waypoints[i - 1].x;
        const double dy = static_cast<double>(Waypoints[i].y) - Waypoints[i - 1].y;
        const double dz = static_cast<double>(Waypoints[i].z) - Waypoints[i - 1].z;
        length += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return length;
}

} // namespace Navigation
