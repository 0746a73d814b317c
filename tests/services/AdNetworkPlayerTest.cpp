/*
 * Feeds ad network notices by hand to rewarded and interstitial placements and checks what they
 * pass on to the current request and to analytics. A placement accepts a request only once an ad
 * has loaded; the show notices then run the request's callbacks, report the steps and end the
 * request. Callbacks and analytics calls are recorded as text, so tests can compare their order.
 */
#include "services/AdNetworkPlayer.h"

#include "platform/core/Log.h"
#include "services/AdNetworkInterstitial.h"
#include "services/AdNetworkRewarded.h"
#include "services/IAdAnalytic.h"
#include "support/TestWorld.h"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Services;

namespace {

using Strings = std::vector<std::string>;

// Stands in for analytics and writes one line per ad step: step, ad type, placement, result. Watch
// lines carry the amount and currency straight after the step, as in "watch 0 USD".
class AnalyticJournal : public IAdAnalytic {
public:
    Strings Lines;

    bool ConnectionStatus() const override { return true; }
    void VideoAdsAvailable(AdType t, const std::string& p, AdResult r) override { Note("available", t, p, r); }
    void VideoAdsStarted(AdType t, const std::string& p, AdResult r) override { Note("started", t, p, r); }
    void VideoAdsWatch(AdType t, const std::string& p, AdResult r, const AdRevenue& revenue) override {
        Note(fmt::format("watch {} {}", revenue.Revenue, revenue.Currency), t, p, r);
    }

private:
    void Note(const std::string& what, AdType t, const std::string& p, AdResult r) {
        Lines.push_back(fmt::format("{} {} {} {}", what, ToString(t), p, ToString(r)));
    }
};

// The placement's own notice handling, without a network behind it.
class AdNetworkPlayerTest : public ::testing::Test {
protected:
    Core::LogCapture log;
    TestSupport::TestWorld T;
    AnalyticJournal analytic;
    // It is given the world and a pointer to the journal, so both have to be declared above it.
    std::shared_ptr<AdNetworkRewarded> rewarded = std::make_shared<AdNetworkRewarded>(T.World, "Unit", &analytic);
    Strings calls;

    // The callbacks write into the fixture's shared list, so the entries of several requests in
    // one test follow one another.
    std::shared_ptr<AdRequest> Request() {
        auto request = std::make_shared<AdRequest>("placement");
        request->OnDisplay = [this] { calls.push_back("display"); };
        request->OnClose = [this] { calls.push_back("close"); };
        request->OnReward = [this] { calls.push_back("reward"); };
        return request;
    }
};

TEST_F(AdNetworkPlayerTest, NoticesForAnotherUnitOrWithNoRequestChangeNothing) {
    // A successful load is left out of this table because it is accepted whatever its unit; the
    // next test covers it.
    const std::vector<std::pair<const char*, std::function<void(AdNetworkPlayer&, const std::string&)>>> notices = {
        {"load failed",
         [](AdNetworkPlayer& p, const std::string& id) { p.OnAdFailedToLoad(id, SDK::AdsLoadError::NoFill, ""); }},
        {"show started", [](AdNetworkPlayer& p, const std::string& id) { p.OnShowStart(id); }},
        {"show completed", [](AdNetworkPlayer& p,
                              const std::string& id) { p.OnShowComplete(id, SDK::AdsShowCompletionState::Completed); }},
        {"show failed",
         [](AdNetworkPlayer& p, const std::string& id) { p.OnShowFailure(id, SDK::AdsShowError::NotReady, ""); }},
    };
    // Loaded and showing for a request: only notices of another unit arrive.
    rewarded->OnAdLoaded("Unit");
    const std::shared_ptr<AdRequest> request = Request();
    ASSERT_TRUE(rewarded->TryCallRewarded(request));
    for (const auto& [name, notify] : notices) {
        SCOPED_TRACE(name);
        notify(*rewarded, "Other");
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(analytic.Lines.empty());
        EXPECT_EQ(rewarded->CurrentAd, request);
    }
    // No request served: even its own unit's notices are ignored.
    rewarded->CurrentAd = nullptr;
    for (const auto& [name, notify] : notices) {
        SCOPED_TRACE(name);
        notify(*rewarded, "Unit");
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(analytic.Lines.empty());
    }
}

TEST_F(AdNetworkPlayerTest, ALoadNoticeIsTakenWhateverItsUnitAndRunsTheWaitingCallbackOnce) {
    EXPECT_FALSE(rewarded->TryCallRewarded(Request())) << "a new placement is still loading";
    int runs = 0;
    rewarded->SetOnAdLoad([&] { ++runs; });
    // A load notice for another unit still ends the loading state, runs the callback and clears
    // it, so the second notice below finds nothing to run and the counter stays at 1.
    rewarded->OnAdLoaded("Other");
    EXPECT_FALSE(rewarded->IsLoading);
    EXPECT_FALSE(static_cast<bool>(rewarded->OnAdLoad()));
    rewarded->OnAdLoaded("Unit");
    EXPECT_EQ(runs, 1);
}

TEST_F(AdNetworkPlayerTest, AShownAdReportsUnderThePlacementNameAndEndsTheRequest) {
    auto interstitial = std::make_shared<AdNetworkInterstitial>(T.World, "Inter", &analytic);
    interstitial->OnAdLoaded("Inter");
    auto request = std::make_shared<AdRequest>("end_level_interstitial");
    request->OnClose = [this] { calls.push_back("close"); };
    ASSERT_TRUE(interstitial->TryCallInterstitial(request));
    interstitial->OnShowStart("Inter");
    interstitial->OnShowComplete("Inter", SDK::AdsShowCompletionState::Skipped);
    EXPECT_EQ(calls, Strings{"close"});
    // The lines carry the request's placement name, not the unit id "Inter", and a skipped show is
    // still reported as watched.
    EXPECT_EQ(analytic.Lines, (Strings{"started interstitial end_level_interstitial watched",
                                       "watch 0 USD interstitial end_level_interstitial watched"}));
    EXPECT_TRUE(interstitial->IsAdNull());
    EXPECT_TRUE(interstitial->IsLoading) << "loading the next ad";

    rewarded->OnAdLoaded("Unit");
    ASSERT_TRUE(rewarded->TryCallRewarded(Request()));
    rewarded->OnShowStart("Unit");
    rewarded->OnShowComplete("Unit", SDK::AdsShowCompletionState::Skipped);
    // The first close belongs to the interstitial. For the rewarded ad, display comes with the
    // show and close runs before reward, here with a skipped completion too.
    EXPECT_EQ(calls, (Strings{"close", "display", "close", "reward"}));
}

} // namespace
