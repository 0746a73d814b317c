#pragma once

#include "services/AdResult.h"

#include <functional>
#include <string>
#include <utility>

namespace Services {

using AdCallback = std::function<void()>;

// One ad a caller asks for: the placement it is reported under and what to run as it goes.
// Requests are shared (std::shared_ptr) between the caller, the ad manager and the placement
// that serves it, and the manager may add steps to OnClose.
class AdRequest {
public:
    explicit AdRequest(std::string placementName) : PlacementName(std::move(placementName)) {}

    // Names the request in analytics ("end_level_interstitial", "ad_reward_<upgrade code>").
    std::string PlacementName;
    // Free for the caller; the manager does not read it.
    std::string Status;
    // The ad flow has ended: shown, failed or skipped.
    AdCallback OnClose;
    // The ad starts showing.
    AdCallback OnDisplay;
    // The reward is due.
    AdCallback OnReward;
    // The player gave up waiting for the ad to load.
    AdCallback OnNotWaited;
    // Free for the caller; the manager does not read it.
    AdResult result = AdResult::empty;
};

} // namespace Services
