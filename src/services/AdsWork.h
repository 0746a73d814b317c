#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "services/AdRequest.h"
#include "services/AdResult.h"
#include "services/AdType.h"

#include <memory>
#include <string_view>

namespace Store {
class PreferencesStore;
}

namespace Services {

class IAdAdapter;
class IAdAnalytic;
class IAdBanner;
class IAdInterstitial;
class IAdRewarded;

// The ad manager: one for the world's whole run, on an object kept across scene loads together with its
// ad analytics (an IAdAnalytic component such as AdAnalyticsEvents) and the network adapter it
// adds itself. Callers hand it requests; it serves one at a time and drops requests that come
// while one is pending. A loading screen covers the game while a requested ad still loads.
//
// The preferences "NoAds" and "NoAdOffer" are read from the world's Store::PreferencesStore
// service; without one both read as off.
class AdsWork : public Core::Component {
public:
    static constexpr std::string_view EndLevelPlacement = "end_level_interstitial";
    static constexpr std::string_view NoAdsKey = "NoAds";
    static constexpr std::string_view NoAdOfferKey = "NoAdOffer";

    // Designer fields.
    // Shown while a requested ad loads.
    Core::Ref<Core::GameObject> _loadingScreen;
    // The chance, 0 to 1, of an interstitial at the end of a stage.
    float EndLevelAdsProbability = 0.0f;
    bool UseInterstitial = false;
    bool UseRewarded = false;
    bool UseBanner = false;

    // The world's live manager, or null.
    static AdsWork* Manager(Core::World& world);
    static void SetManager(Core::World& world, AdsWork* manager);

    // The request being served, or null. Replacing a pending request by another throws
    // std::logic_error("Current ad request not null"); setting null always succeeds.
    const std::shared_ptr<AdRequest>& CurrentAd() const { return currentAd; }
    void SetCurrentAd(std::shared_ptr<AdRequest> request);

    // Stored as the preference "NoAdOffer" (1 = on): interstitials and banners are not offered.
    bool NoAdOffer() const;
    void SetNoAdOffer(bool value);

    void Awake() override;

    // At the end of a stage: maybe an interstitial, then (or at once) onClose.
    void CallEndLevelAd(AdCallback onClose);
    void CallInterstitial(std::shared_ptr<AdRequest> request);
    // The reward runs on every ending, also without an ad when rewarded ads are off.
    void CallReward(std::shared_ptr<AdRequest> request);
    // The player gives up waiting for a loading ad.
    void CallCloseAdsLoad();
    void SetBannerStatus(bool status);
    // Switches interstitials and banners off for the rest of the run (not stored).
    void OnActiveNoAD();

    IAdAdapter* AdAdapter() const { return _adAdapter; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_loadingScreen", &AdsWork::_loadingScreen),
                            Core::Field("EndLevelAdsProbability", &AdsWork::EndLevelAdsProbability),
                            Core::Field("UseInterstitial", &AdsWork::UseInterstitial),
                            Core::Field("UseRewarded", &AdsWork::UseRewarded),
                            Core::Field("UseBanner", &AdsWork::UseBanner));
    }

private:
    Store::PreferencesStore* Preferences() const;
    void SetLoadingScreenShown(bool shown);
    void ReportAvailable(AdType adType, const AdRequest& request, AdResult result);
    // The step every closing path ends with: the manager is free again and nothing covers the
    // game. Tied to this manager weakly, since requests may outlive it.
    AdCallback EndStep();
    void EndRequest();

    IAdAdapter* _adAdapter = nullptr;
    IAdInterstitial* _adInterstitial = nullptr;
    IAdRewarded* _adRewarded = nullptr;
    IAdBanner* _adBanner = nullptr;
    IAdAnalytic* _adAnalytic = nullptr;
    std::shared_ptr<AdRequest> _endLevelAd;
    std::shared_ptr<AdRequest> currentAd;
};

} // namespace Services
