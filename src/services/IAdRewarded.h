#pragma once

#include "services/AdRequest.h"

#include <memory>

namespace Services {

class IAdAnalytic;

// The rewarded placement of an ad network.
class IAdRewarded {
public:
    virtual ~IAdRewarded() = default;

    // Starts loading the first ad.
    virtual void Init() = 0;
    virtual IAdAnalytic* Analytic() const = 0;
    virtual void SetAnalytic(IAdAnalytic* analytic) = 0;
    // Run once when the next load completes, then cleared.
    virtual const AdCallback& OnAdLoad() const = 0;
    virtual void SetOnAdLoad(AdCallback callback) = 0;
    // Takes the request; true when its ad is now being shown, false while the placement loads.
    virtual bool TryCallRewarded(std::shared_ptr<AdRequest> adRequest) = 0;
    // The player gave up waiting: forget the waiting request and the load callback, so no
    // later notice of this load runs the request's callbacks (and grants no reward).
    virtual void CancelWait() = 0;
};

} // namespace Services
