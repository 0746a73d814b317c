#pragma once

#include "platform/core/Component.h"
#include "services/IAdAnalytic.h"

#include <string_view>

namespace Services {

// The ad analytics: turns each ad step into an analytics event with the parameters "ad_type",
// "placement", "result" and "connection", in that order, and reports revenue above 0. Ad events
// stay in the analytics buffer until the next send. Sits on the ad manager's object and reports
// to the world's SDK::AnalyticsSink; without one the events are dropped with a warning.
class AdAnalyticsEvents : public Core::Component, public IAdAnalytic {
public:
    static constexpr std::string_view VideoAdsAvailableEvent = "video_ads_available";
    static constexpr std::string_view VideoAdsStartedEvent = "video_ads_started";
    static constexpr std::string_view VideoAdsWatchEvent = "video_ads_watch";

    bool ConnectionStatus() const override;
    void VideoAdsAvailable(AdType adType, const std::string& placement, AdResult result) override;
    void VideoAdsStarted(AdType adType, const std::string& placement, AdResult result) override;
    void VideoAdsWatch(AdType adType, const std::string& placement, AdResult result,
                       const AdRevenue& revenueData) override;

private:
    void Report(std::string_view eventName, AdType adType, const std::string& placement, AdResult result);
};

} // namespace Services
