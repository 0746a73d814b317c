/*
 * Turns the stages of a video ad into analytics events. The three stage methods differ in the
 * event name and share Report, which finds the world's sink and adds the type, placement, result
 * and the connection state at that moment. VideoAdsWatch may send the revenue as well.
 */
#include "services/AdAnalyticsEvents.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/Reachability.h"

namespace Services {

bool AdAnalyticsEvents::ConnectionStatus() const { return SDK::Reachability::IsReachable(GetWorld()); }

void AdAnalyticsEvents::VideoAdsAvailable(AdType adType, const std::string& placement, AdResult result) {
    Report(VideoAdsAvailableEvent, adType, placement, result);
}

void AdAnalyticsEvents::VideoAdsStarted(AdType adType, const std::string& placement, AdResult result) {
    Report(VideoAdsStartedEvent, adType, placement, result);
}

void AdAnalyticsEvents::VideoAdsWatch(AdType adType, const std::string& placement, AdResult result,
                                      const AdRevenue& revenueData) {
    Report(VideoAdsWatchEvent, adType, placement, result);
    // Zero or negative revenue is not reported, though the watch event has already gone out. A
    // missing sink is passed over silently here because Report has just logged it.
    if (revenueData.Revenue > 0.0)
        if (SDK::AnalyticsSink* sink = SDK::AnalyticsSink::Of(GetWorld()))
            sink->ReportRevenue(revenueData.Revenue, revenueData.Currency);
}

void AdAnalyticsEvents::Report(std::string_view eventName, AdType adType, const std::string& placement,
                               AdResult result) {
    SDK::AnalyticsSink* sink = SDK::AnalyticsSink::Of(GetWorld());
    // Without a sink the event is lost, not queued for later.
    if (!sink)
        return Core::Log::Warning("No analytics sink: '{}' was dropped", eventName);
    sink->ReportEvent(std::string(eventName), {
                                                  {"ad_type", std::string(ToString(adType))},
                                                  {"placement", placement},
                                                  {"result", std::string(ToString(result))},
                                                  {"connection", ConnectionStatus()},
                                              });
}

} // namespace Services
