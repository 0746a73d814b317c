/*
 * Drives the ad manager through simulated time against a fake-timed ads network and checks three
 * things: which caller callbacks ran, which analytics events were written, and whether the manager
 * is free again. An AdsScene builds the world, lets a case change it before the manager's object
 * is activated, and collects callback names in Calls. A test then makes a request, steps the clock
 * past a load or an ad, and compares Calls and the event list as whole ordered lists, so a
 * missing, extra or repeated entry fails. The step lengths depend on the delays in
 * NetworkSettings, so the two must be changed together.
 */
#include "services/AdsWork.h"

#include "services/AdAnalyticsEvents.h"
#include "services/AdNetworkAdapter.h"
#include "services/ServicesTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Services::AdRequest;
using Services::AdsWork;

namespace {

constexpr const char* kInterstitialUnit = "Interstitial_Android";
constexpr const char* kRewardedUnit = "Rewarded_Android";

// With these delays a placement is ready 0.1 + 1.0 = 1.1 s after the start, and an ad that runs to
// its end takes 2.0 s more. The tests step slightly further than that, such as 1.2 s for a first
// load and 2.1 s for an ad, to leave room for frame steps.
SDK::AdsNetworkSettings NetworkSettings() {
    SDK::AdsNetworkSettings s;
    s.InitializationDelaySeconds = 0.1;
    s.LoadDelaySeconds = 1.0;
    s.AdLengthSeconds = 2.0;
    return s;
}

// One ad event as ServicesWorld::Events writes it, e.g. Ad("available", "rewarded", "ad_reward_x", "success").
std::string Ad(const std::string& what, const std::string& type, const std::string& placement,
               const std::string& result, bool connection = true) {
    // Anything other than "available" or "started" falls through to the watch event, so a misspelt
    // kind shows up as a wrong name in the comparison and not as an error here.
    const std::string name = what == "available" ? "video_ads_available"
                             : what == "started" ? "video_ads_started"
                                                 : "video_ads_watch";
    // The text has to match ServicesWorld::Events exactly, including parameter order, quotes
    // around texts and a bare true or false for the connection.
    return fmt::format("{} ad_type='{}' placement='{}' result='{}' connection={}", name, type, placement, result,
                       connection);
}

std::string EndLevel(const std::string& what, const std::string& result) {
    return Ad(what, "interstitial", "end_level_interstitial", result);
}

std::string Reward(const std::string& what, const std::string& result) {
    return Ad(what, "rewarded", "ad_reward_speed", result);
}

using Strings = std::vector<std::string>;

// A world with the ads services and an ad manager built the way scene data builds it: on an
// inactive object with its ad analytics, fields set, then activated.
struct AdsScene {
    // The hook runs after the default fields are set and before activation, so it can override
    // those defaults and also change stored preferences or network settings that the manager meets
    // when it wakes. An empty hook is skipped.
    explicit AdsScene(std::function<void(AdsScene&)> beforeActivation = {},
                      SDK::AdsNetworkSettings settings = NetworkSettings())
        : W(settings) {
        Services::AdNetworkAdapter::SetGameId(W.T.World, "1234567");
        Core::GameObject& object = W.T.Create("Ads");
        // Adding components to an active object would wake the manager at once, before its loading
        // screen and switches are set. Keeping the object inactive delays that until the last line
        // of the constructor.
        object.SetActive(false);
        object.AddComponent<Services::AdAnalyticsEvents>();
        Manager = &object.AddComponent<AdsWork>();
        LoadingScreen = &W.T.Create("Loading");
        LoadingScreen->SetActive(false);
        Manager->_loadingScreen = LoadingScreen;
        Manager->EndLevelAdsProbability = 1.0f;
        Manager->UseInterstitial = true;
        Manager->UseRewarded = true;
        if (beforeActivation)
            beforeActivation(*this);
        object.SetActive(true);
    }

    ServicesTest::ServicesWorld W;
    // Both pointers refer to objects living in W's world, so they are valid only as long as the
    // scene and those objects are.
    AdsWork* Manager = nullptr;
    Core::GameObject* LoadingScreen = nullptr;
    // What the callers' callbacks did, in order.
    Strings Calls;

    // Initialisation, then the first loads of both placements.
    void WaitForAds() { W.T.StepSeconds(1.2); }
    bool Loading() const { return LoadingScreen->ActiveSelf(); }
    bool Idle() const { return Manager->CurrentAd() == nullptr; }

    // The returned callback holds a pointer to this scene and its own copy of the text. The scene
    // must therefore stay in place while a request that carries the callback can still run.
    std::function<void()> Note(std::string what) {
        return [this, what] { Calls.push_back(what); };
    }
    // Each call makes a new request, so two requests in one test share nothing except the Calls
    // list, where the order of display, close and reward becomes visible.
    std::shared_ptr<AdRequest> RewardRequest() {
        auto request = std::make_shared<AdRequest>("ad_reward_speed");
        request->OnDisplay = Note("display");
        request->OnClose = Note("close");
        request->OnReward = Note("reward");
        return request;
    }
};

// Each case blocks interstitials in a different way and must give the same result: the callback
// runs before CallEndLevelAd returns, and no event is written, not even an "available" one.
TEST(AdsWorkEndLevel, TheBattleGoesOnAtOnceWhenNoInterstitialIsDue) {
    struct Case {
        const char* Name;
        std::function<void(AdsScene&)> Arrange;
    };
    const Case cases[] = {
        {"probability 0", [](AdsScene& s) { s.Manager->EndLevelAdsProbability = 0.0f; }},
        {"NoAds stored", [](AdsScene& s) { s.W.Preferences.SetInt("NoAds", 1); }},
        {"NoAdOffer stored", [](AdsScene& s) { s.W.Preferences.SetInt("NoAdOffer", 1); }},
        {"interstitials off", [](AdsScene& s) { s.Manager->UseInterstitial = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AdsScene scene(c.Arrange);
        scene.WaitForAds();
        scene.Manager->CallEndLevelAd(scene.Note("continue"));
        EXPECT_EQ(scene.Calls, Strings{"continue"}) << "inside the call";
        // Three seconds is longer than the 2.0 s ad, so an ad shown by mistake could already be
        // over and IsShowing would miss it. The empty event list covers that case.
        scene.W.T.StepSeconds(3.0);
        EXPECT_EQ(scene.Calls, Strings{"continue"});
        EXPECT_TRUE(scene.W.Events().empty());
        EXPECT_FALSE(scene.W.Network.IsShowing());
        EXPECT_TRUE(scene.Idle());
    }
}

TEST(AdsWorkEndLevel, AReadyInterstitialShowsAndTheBattleGoesOnWhenItEnds) {
    AdsScene scene;
    scene.WaitForAds();
    EXPECT_EQ(scene.W.Network.GameId(), "1234567");
    EXPECT_TRUE(scene.W.Network.TestMode());
    EXPECT_TRUE(scene.W.Network.IsReady(kInterstitialUnit));
    EXPECT_TRUE(scene.W.Network.IsReady(kRewardedUnit));

    scene.Manager->CallEndLevelAd(scene.Note("continue"));
    // Only the "available" event exists when the call returns. The "started" and "watch" events
    // are expected once the ad has played.
    EXPECT_EQ(scene.W.Events(), Strings{EndLevel("available", "success")});
    scene.W.T.StepFrame();
    EXPECT_EQ(scene.W.Network.ShowingAdUnitId(), kInterstitialUnit);
    EXPECT_TRUE(scene.Calls.empty());
    EXPECT_FALSE(scene.Idle());

    scene.W.T.StepSeconds(2.1);
    EXPECT_EQ(scene.Calls, Strings{"continue"});
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(scene.W.Events(), (Strings{EndLevel("available", "success"), EndLevel("started", "watched"),
                                         EndLevel("watch", "watched")}));
    EXPECT_TRUE(scene.Idle());
    EXPECT_FALSE(scene.Loading());

    // The ad ended about 2.0 s after it was shown, and 2.1 + 1.1 = 3.2 s have now passed, which
    // leaves enough time for the 1.0 s load of the next one.
    scene.W.T.StepSeconds(1.1);
    EXPECT_TRUE(scene.W.Network.IsReady(kInterstitialUnit)) << "the next ad is loaded after every ending";
}

// The request comes at time zero, before the network has even initialised. The wait therefore
// writes two "available" events, "not_available" at the call and "waited" when the ad arrives,
// before the usual pair.
TEST(AdsWorkEndLevel, AnInterstitialStillLoadingIsWaitedForBehindTheLoadingScreen) {
    AdsScene scene;
    scene.Manager->CallEndLevelAd(scene.Note("continue"));
    EXPECT_EQ(scene.W.Events(), Strings{EndLevel("available", "not_available")});
    EXPECT_TRUE(scene.Loading());

    // The ad is ready at about 1.1 s, so at 1.2 s it has replaced the loading screen and has only
    // just begun.
    scene.W.T.StepSeconds(1.2);
    EXPECT_FALSE(scene.Loading());
    EXPECT_TRUE(scene.W.Network.IsShowing());
    scene.W.T.StepSeconds(2.1);
    EXPECT_EQ(scene.Calls, Strings{"continue"});
    EXPECT_EQ(scene.W.Events(), (Strings{EndLevel("available", "not_available"), EndLevel("available", "waited"),
                                         EndLevel("started", "watched"), EndLevel("watch", "watched")}));
    EXPECT_TRUE(scene.Idle());
}

// Giving up an end-level wait still runs the continuation, and does so inside CallCloseAdsLoad,
// because the battle has to go on. A rewarded request given up in the same way runs no callback at
// all.
TEST(AdsWorkEndLevel, GivingUpTheWaitGoesOnOnceAndTheNextRequestIsServed) {
    AdsScene scene;
    scene.Manager->CallEndLevelAd(scene.Note("continue"));
    scene.Manager->CallCloseAdsLoad();
    EXPECT_EQ(scene.Calls, Strings{"continue"});
    EXPECT_FALSE(scene.Loading());
    EXPECT_TRUE(scene.Idle());

    // The load finishes during these seconds, which is when a request that had not been fully
    // cleared would get its ad and run the callback a second time.
    scene.W.T.StepSeconds(3.0);
    EXPECT_FALSE(scene.W.Network.IsShowing()) << "the cancelled request gets no ad";
    EXPECT_EQ(scene.Calls, Strings{"continue"});

    scene.Manager->CallEndLevelAd(scene.Note("continue again"));
    scene.W.T.StepSeconds(2.2);
    EXPECT_EQ(scene.Calls, (Strings{"continue", "continue again"}));
    EXPECT_EQ(scene.W.Events().back(), EndLevel("watch", "watched"));
}

// Close comes before reward in every case, and the reward is given even when the ad was skipped,
// failed to show or never loaded. Display and the "started" event appear only when an ad was
// really shown; without one, the "watch" event carries the result "empty".
TEST(AdsWorkReward, EveryEndingOfARewardedAdRewardsOnceAndFreesTheManager) {
    struct Case {
        const char* Name;
        std::function<void(AdsScene&)> Arrange; // before the request
        std::function<void(AdsScene&)> Play;    // after the request
        Strings Calls;
        Strings Events;
    };
    const auto waitForAds = [](AdsScene& s) { s.WaitForAds(); };
    const auto playOut = [](AdsScene& s) { s.W.T.StepSeconds(4.0); };
    const Case cases[] = {
        {"watched to the end",
         waitForAds,
         playOut,
         {"display", "close", "reward"},
         {Reward("available", "success"), Reward("started", "watched"), Reward("watch", "watched")}},
        {"skipped",
         [](AdsScene& s) {
             // The settings object is replaced as a whole, so it starts from NetworkSettings to
             // keep the short delays. Without automatic closing the ad stays up until the Play
             // step closes it after 0.5 s.
             SDK::AdsNetworkSettings settings = NetworkSettings();
             settings.CloseAutomatically = false;
             s.W.Network.SetSettings(settings);
             s.WaitForAds();
         },
         [](AdsScene& s) {
             s.W.T.StepSeconds(0.5);
             s.W.Network.CloseShowingAd();
             s.W.T.StepSeconds(3.0);
         },
         {"display", "close", "reward"},
         {Reward("available", "success"), Reward("started", "watched"), Reward("watch", "watched")}},
        {"failed to show",
         [](AdsScene& s) {
             s.WaitForAds();
             s.W.Network.FailNextShow();
         },
         playOut,
         {"close", "reward"},
         {Reward("available", "success"), Reward("watch", "empty")}},
        {"requested while loading",
         [](AdsScene&) {},
         playOut,
         {"display", "close", "reward"},
         {Reward("available", "not_available"), Reward("available", "waited"), Reward("started", "watched"),
          Reward("watch", "watched")}},
        {"failed to load while waited for",
         [](AdsScene& s) { s.W.Reachability.Set(SDK::NetworkReachability::NotReachable); },
         playOut,
         {"close", "reward"},
         {Ad("available", "rewarded", "ad_reward_speed", "not_available", false),
          Ad("watch", "rewarded", "ad_reward_speed", "empty", false)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AdsScene scene;
        // Arrange must come before the request, since it decides whether an ad is ready, still
        // loading or bound to fail when CallReward looks.
        c.Arrange(scene);
        scene.Manager->CallReward(scene.RewardRequest());
        c.Play(scene);
        EXPECT_EQ(scene.Calls, c.Calls);
        EXPECT_EQ(scene.W.Events(), c.Events);
        EXPECT_TRUE(scene.Idle());
        EXPECT_FALSE(scene.Loading());
        EXPECT_FALSE(scene.W.Network.IsShowing());
        // Restoring the connection lets later loads succeed, so a request left behind would now be
        // served and add to Calls.
        scene.W.Reachability.Set(SDK::NetworkReachability::ReachableViaLocalAreaNetwork);
        scene.W.T.StepSeconds(3.0);
        EXPECT_EQ(scene.Calls, c.Calls) << "nothing runs twice";
    }
}

// The player's own cancel differs from a failed load: a load that fails while waited for gives the
// reward, but once the wait is given up the later failure must find no request to finish.
TEST(AdsWorkReward, GivingUpTheWaitRewardsNothingEvenWhenTheLoadLaterFails) {
    AdsScene scene;
    scene.W.Reachability.Set(SDK::NetworkReachability::NotReachable);
    scene.Manager->CallReward(scene.RewardRequest());
    EXPECT_TRUE(scene.Loading());
    scene.Manager->CallCloseAdsLoad();
    EXPECT_TRUE(scene.Calls.empty());
    EXPECT_FALSE(scene.Loading());
    EXPECT_TRUE(scene.Idle());

    scene.W.T.StepSeconds(1.5); // the pending load fails
    EXPECT_TRUE(scene.Calls.empty());
    EXPECT_EQ(scene.W.Events().size(), 1u);

    // The placement kept loading, so once the network is back the next request is served.
    scene.W.Reachability.Set(SDK::NetworkReachability::ReachableViaLocalAreaNetwork);
    scene.W.T.StepSeconds(2.5);
    scene.Manager->CallReward(scene.RewardRequest());
    scene.W.T.StepSeconds(2.2);
    EXPECT_EQ(scene.Calls, (Strings{"display", "close", "reward"}));
    // Index 0 is the "not_available" event of the abandoned request, so the second request's first
    // event is at index 1.
    EXPECT_EQ(scene.W.Events()[1], Reward("available", "success"));
}

// With rewarded ads off, close and reward run inside the call, with no display and no events. The
// two stored no-ads flags switch off interstitials and banners only, so a rewarded request still
// plays its ad.
TEST(AdsWorkReward, RewardsComeWithoutAnAdWhenRewardedAdsAreOffAndDespiteNoAds) {
    {
        AdsScene off([](AdsScene& s) { s.Manager->UseRewarded = false; });
        off.WaitForAds();
        off.Manager->CallReward(off.RewardRequest());
        EXPECT_EQ(off.Calls, (Strings{"close", "reward"})) << "inside the call";
        EXPECT_TRUE(off.W.Events().empty());
        EXPECT_TRUE(off.Idle());
    }
    AdsScene noAds([](AdsScene& s) {
        s.W.Preferences.SetInt("NoAds", 1);
        s.W.Preferences.SetInt("NoAdOffer", 1);
    });
    noAds.WaitForAds();
    // The scene set UseInterstitial to true before activation, so a false value here shows that
    // the stored flags override the field.
    EXPECT_FALSE(noAds.Manager->UseInterstitial);
    EXPECT_FALSE(noAds.Manager->UseBanner);
    noAds.Manager->CallReward(noAds.RewardRequest());
    noAds.W.T.StepSeconds(2.2);
    EXPECT_EQ(noAds.Calls, (Strings{"display", "close", "reward"}));
    EXPECT_EQ(noAds.W.Events().front(), Reward("available", "success"));
}

// While a request is pending, both call paths ignore a new one without an event or a callback,
// whereas SetCurrentAd throws. The final Calls list proves that the dropped request's callbacks
// never ran.
TEST(AdsWork, ARequestWhileOneIsPendingIsDroppedAndTheSetterRefusesToReplaceIt) {
    AdsScene scene;
    scene.Manager->CallReward(scene.RewardRequest());
    auto dropped = std::make_shared<AdRequest>("ad_reward_damage");
    dropped->OnClose = scene.Note("dropped close");
    dropped->OnReward = scene.Note("dropped reward");
    scene.Manager->CallReward(dropped);
    scene.Manager->CallInterstitial(dropped);
    EXPECT_EQ(scene.W.Events().size(), 1u);

    try {
        scene.Manager->SetCurrentAd(dropped);
        ADD_FAILURE() << "replacing a pending request must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Current ad request not null");
    }
    EXPECT_EQ(scene.Manager->CurrentAd()->PlacementName, "ad_reward_speed");

    scene.W.T.StepSeconds(4.0);
    EXPECT_EQ(scene.Calls, (Strings{"display", "close", "reward"}));
    // Null is accepted and empties the slot, after which a new request can be set without the
    // exception.
    scene.Manager->SetCurrentAd(nullptr);
    scene.Manager->SetCurrentAd(dropped);
    EXPECT_EQ(scene.Manager->CurrentAd(), dropped);
}

TEST(AdsWork, OneManagerServesTheRunAndALaterOneDestroysItsOwnObject) {
    AdsScene scene;
    EXPECT_EQ(AdsWork::Manager(scene.W.T.World), scene.Manager);
    EXPECT_EQ(scene.Manager->GetGameObject().SceneId(), Core::KeptAcrossLoadsSceneId);

    Core::GameObject& second = scene.W.T.Create("Ads again");
    // The reference is taken before the manager is added because AddComponent destroys the object
    // during the call, after which only the Ref may be asked about it.
    const Core::Ref<Core::GameObject> secondRef(second);
    second.AddComponent<Services::AdAnalyticsEvents>();
    second.AddComponent<AdsWork>();
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(AdsWork::Manager(scene.W.T.World), scene.Manager);
}

// Five seconds is far beyond the 1.1 s a first load needs, so the request is neither served nor
// failed. Only CallCloseAdsLoad ends it, and it gives no reward.
TEST(AdsWork, WithoutAWorkingNetworkRequestsWaitUntilThePlayerGivesUp) {
    struct Case {
        const char* Name;
        std::function<void(AdsScene&)> Arrange;
    };
    const Case cases[] = {
        {"unsupported device",
         [](AdsScene& s) {
             SDK::AdsNetworkSettings settings = NetworkSettings();
             settings.Supported = false;
             s.W.Network.SetSettings(settings);
         }},
        {"no game identifier", [](AdsScene& s) { Services::AdNetworkAdapter::SetGameId(s.W.T.World, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AdsScene scene(c.Arrange);
        scene.W.T.StepSeconds(5.0);
        scene.Manager->CallReward(scene.RewardRequest());
        scene.W.T.StepSeconds(5.0);
        EXPECT_TRUE(scene.Loading());
        EXPECT_FALSE(scene.Idle());
        EXPECT_EQ(scene.W.Events(), Strings{Reward("available", "not_available")});
        scene.Manager->CallCloseAdsLoad();
        EXPECT_FALSE(scene.Loading());
        EXPECT_TRUE(scene.Idle());
        EXPECT_TRUE(scene.Calls.empty());
    }
}

TEST(AdsWork, AnIdleLoadFailureIsFollowedByANewLoad) {
    AdsScene scene;
    scene.W.Network.FailNextLoad(SDK::AdsLoadError::NoFill); // the interstitial's first load
    scene.W.T.StepSeconds(1.2);
    EXPECT_FALSE(scene.W.Network.IsReady(kInterstitialUnit));
    EXPECT_TRUE(scene.W.Events().empty()) << "a failure while no request is served is not reported";

    // The failure comes at about 1.1 s and the clock now reaches 1.2 + 1.0 = 2.2 s, so the 1.0 s
    // retry has to begin almost at once for the ad to be ready here.
    scene.W.T.StepSeconds(1.0);
    EXPECT_TRUE(scene.W.Network.IsReady(kInterstitialUnit));
    scene.Manager->CallEndLevelAd(scene.Note("continue"));
    EXPECT_EQ(scene.W.Events(), Strings{EndLevel("available", "success")});
}

TEST(AdsWork, NoAdOfferIsStoredAndSwitchingAdsOffSkipsInterstitials) {
    AdsScene scene;
    scene.Manager->SetNoAdOffer(true);
    // The default of -1 separates a value that was never stored from a stored 0, which matters for
    // the check after false is set and for the "NoAds" check at the end.
    EXPECT_EQ(scene.W.Preferences.GetInt("NoAdOffer", -1), 1);
    EXPECT_TRUE(scene.Manager->NoAdOffer());
    scene.Manager->SetNoAdOffer(false);
    EXPECT_EQ(scene.W.Preferences.GetInt("NoAdOffer", -1), 0);

    scene.WaitForAds();
    scene.Manager->OnActiveNoAD();
    EXPECT_FALSE(scene.Manager->UseBanner);
    scene.Manager->SetBannerStatus(true); // this network has no banner: nothing to show
    scene.Manager->CallEndLevelAd(scene.Note("continue"));
    EXPECT_EQ(scene.Calls, Strings{"continue"});
    EXPECT_TRUE(scene.W.Events().empty());
    EXPECT_EQ(scene.W.Preferences.GetInt("NoAds", -1), -1) << "switching off is not stored";
}

} // namespace
