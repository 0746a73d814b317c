/*
 * Checks the exact events and texts that ad steps send to analytics. The first test drives one
 * AdAnalyticsEvents through the available, started and watch steps and compares the event list the
 * test world recorded; the second fixes the result names those events carry.
 */
#include "services/AdAnalyticsEvents.h"

#include "services/ServicesTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Services::AdAnalyticsEvents;
using Services::AdResult;
using Services::AdRevenue;
using Services::AdType;

namespace {

using Strings = std::vector<std::string>;

TEST(AdAnalyticsEvents, EachAdStepIsOneEventWithTypePlacementResultAndConnection) {
    ServicesTest::ServicesWorld W;
    auto& analytics = W.T.CreateWith<AdAnalyticsEvents>("Ads");
    analytics.VideoAdsAvailable(AdType::interstitial, "end_level_interstitial", AdResult::not_available);
    // Connection is looked up as each event is made, so changing reachability between calls
    // changes only the events that follow. Carrier data counts as connected.
    W.Reachability.Set(SDK::NetworkReachability::NotReachable);
    EXPECT_FALSE(analytics.ConnectionStatus());
    analytics.VideoAdsStarted(AdType::rewarded, "ad_reward_unlock_new_monster", AdResult::watched);
    W.Reachability.Set(SDK::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Zero revenue adds no revenue event, while the 0.5 EUR below adds one right after its watch
    // event.
    analytics.VideoAdsWatch(AdType::banner, "b", AdResult::canceled, AdRevenue(0.0, "USD"));
    analytics.VideoAdsWatch(AdType::rewarded, "r", AdResult::clicked, AdRevenue(0.5, "EUR"));

    EXPECT_EQ(W.Events(), (Strings{"video_ads_available ad_type='interstitial' placement='end_level_interstitial' "
                                   "result='not_available' connection=true",
                                   "video_ads_started ad_type='rewarded' placement='ad_reward_unlock_new_monster' "
                                   "result='watched' connection=false",
                                   "video_ads_watch ad_type='banner' placement='b' result='canceled' connection=true",
                                   "video_ads_watch ad_type='rewarded' placement='r' result='clicked' connection=true",
                                   "revenue 0.5 EUR"}));
    EXPECT_FALSE(W.Log.Contains(Core::LogLevel::Error, "Analytics:")) << "ad events wait for the next send";
}

TEST(AdAnalyticsEvents, ResultNamesAreTheAnalyticsTexts) {
    // These texts end up in the result field of the events, so changing one changes what analytics
    // receives, even when the enumerator stays the same.
    const std::pair<AdResult, const char*> names[] = {
        {AdResult::empty, "empty"},     {AdResult::success, "success"},   {AdResult::not_available, "not_available"},
        {AdResult::waited, "waited"},   {AdResult::start, "start"},       {AdResult::watched, "watched"},
        {AdResult::clicked, "clicked"}, {AdResult::canceled, "canceled"},
    };
    for (const auto& [result, name] : names)
        EXPECT_EQ(Services::ToString(result), name);
}

} // namespace
