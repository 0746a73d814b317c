#pragma once

namespace Services {

class IAdAnalytic;
class IAdBanner;
class IAdInterstitial;
class IAdRewarded;

// An ad network as the ad manager sees it: initialised once, then offering its placements.
// The placements belong to the adapter and live as long as it does.
class IAdAdapter {
public:
    virtual ~IAdAdapter() = default;

    virtual void Init(IAdAnalytic* adAnalytic) = 0;
    virtual IAdRewarded* AdRewarded() const = 0;
    virtual IAdInterstitial* AdInterstitial() const = 0;
    // Null when the network offers no banner.
    virtual IAdBanner* AdBanner() const = 0;
};

} // namespace Services
