#pragma once

#include "platform/core/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Navigation {

// A finished path. Waypoints run from the start's node to the end's node, one per grid cell
// passed; the exact start and end points asked for are not included (they may lie off the
// grid or inside an obstacle). A failed path has Error set, a reason in ErrorLog and no
// waypoints.
//
// Users that keep a path claim it by owner and release it when done, so the claim count says
// who still reads it and a release that does not match a claim is reported.
class Path {
public:
    std::vector<Core::Vector3> Waypoints;
    bool Error = false;
    std::string ErrorLog;
    // The graph that was searched; empty when none could be chosen.
    std::string GraphName;
    // Cells the search expanded for this path (0 when it never searched).
    std::uint64_t Expansions = 0;

    // Marks the path failed with the given reason and drops any waypoints.
    void Fail(std::string reason);
    // Empties the path as a new one is (no waypoints, error or claims), keeping its room.
    void Reset();

    // One claim per owner; a second claim by the same owner is reported and not counted.
    void Claim(const void* owner);
    // Releases the owner's claim; releasing without a claim is reported and changes nothing.
    void Release(const void* owner);
    int ClaimCount() const { return (_hasFirstClaimant ? 1 : 0) + static_cast<int>(_otherClaimants.size()); }
    bool IsClaimedBy(const void* owner) const;

    // Sum of the straight segments between waypoints, in world units.
    double Length() const;

private:
    // Few owners share a path (a bot and perhaps a road builder), so a list beats a set; the
    // first sits in the path itself, so the usual single claim allocates nothing. Others are
    // only ever listed beside a first one.
    const void* _firstClaimant = nullptr;
    bool _hasFirstClaimant = false;
    std::vector<const void*> _otherClaimants;
};

} // namespace Navigation
