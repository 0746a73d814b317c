#include "platform/navigation/Path.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Navigation {

void Path::Fail(std::string reason) {
    Error = true;
    ErrorLog = std::move(reason);
    Waypoints.clear();
}

void Path::Claim(const void* owner) {
    if (IsClaimedBy(owner)) {
        Core::Log::Warning("Path is already claimed by {}; the second claim is ignored", owner);
        return;
    }
    _claimants.push_back(owner);
}

void Path::Release(const void* owner) {
    const auto it = std::find(_claimants.begin(), _claimants.end(), owner);
    if (it == _claimants.end()) {
        Core::Log::Warning("Path released by {}, which has not claimed it", owner);
        return;
    }
    _claimants.erase(it);
}

bool Path::IsClaimedBy(const void* owner) const {
    return std::find(_claimants.begin(), _claimants.end(), owner) != _claimants.end();
}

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
