#pragma once

#include "services/AdResult.h"
#include "services/AdRevenue.h"
#include "services/AdType.h"

#include <string>

namespace Services {

// Where the ads subsystem reports each step of an ad.
class IAdAnalytic {
public:
    virtual ~IAdAnalytic() = default;

    // Whether the device has any internet reachability now.
    virtual bool ConnectionStatus() const = 0;
    virtual void VideoAdsAvailable(AdType adType, const std::string& placement, AdResult result) = 0;
    virtual void VideoAdsStarted(AdType adType, const std::string& placement, AdResult result) = 0;
    virtual void VideoAdsWatch(AdType adType, const std::string& placement, AdResult result,
                               const AdRevenue& revenueData) = 0;
};

} // namespace Services
