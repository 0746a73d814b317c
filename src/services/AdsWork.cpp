/*
 * Serves one ad request at a time, with currentAd as the busy mark. A request is shown at once if
 * its placement has an ad; otherwise the loading screen goes up and a load callback tries again.
 * Callbacks handed to requests and placements reach the manager through a weak Ref, because they
 * can run after it is gone. Awake must have run before any request is made: it fetches the
 * placements that the calls use without a null check.
 */
#include "services/AdsWork.h"

#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"
#include "platform/store/PreferencesStore.h"
#include "services/AdNetworkAdapter.h"
#include "services/IAdAnalytic.h"
#include "services/IAdBanner.h"
#include "services/IAdInterstitial.h"
#include "services/IAdRewarded.h"

#include <stdexcept>

namespace Services {

AdsWork* AdsWork::Manager(Core::World& world) { return Core::LiveInstance<AdsWork>::Of(world); }

void AdsWork::SetManager(Core::World& world, AdsWork* manager) { Core::LiveInstance<AdsWork>::Slot(world) = manager; }

// Only replacing one request by another throws, and handing in the same request twice counts as
// that too.
void AdsWork::SetCurrentAd(std::shared_ptr<AdRequest> request) {
    if (currentAd && request)
        throw std::logic_error("Current ad request not null");
    currentAd = std::move(request);
}

Store::PreferencesStore* AdsWork::Preferences() const { return GetWorld().GetService<Store::PreferencesStore>(); }

// Only a stored 1 means on; a missing key or any other number reads as off.
bool AdsWork::NoAdOffer() const {
    const Store::PreferencesStore* preferences = Preferences();
    return preferences && preferences->GetInt(NoAdOfferKey, 0) == 1;
}

void AdsWork::SetNoAdOffer(bool value) {
    if (Store::PreferencesStore* preferences = Preferences())
        preferences->SetInt(NoAdOfferKey, value ? 1 : 0);
    else
        Core::Log::Error("No preferences store: \"NoAdOffer\" was not stored");
}

void AdsWork::Awake() {
    if (const Store::PreferencesStore* preferences = Preferences();
        preferences && preferences->GetInt(NoAdsKey, 0) == 1) {
        UseBanner = false;
        UseInterstitial = false;
    }
    // When another manager is already live, this one destroys its own object and returns before
    // registering or adding an adapter, so the surviving manager keeps its state.
    if (AdsWork* other = Manager(GetWorld()); other && other != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    SetManager(GetWorld(), this);
    GetWorld().DontDestroyOnLoad(GetGameObject());

    // One request object is reused for all stage ends; CallEndLevelAd replaces its callbacks each
    // time, while this OnDisplay stays.
    _endLevelAd = std::make_shared<AdRequest>(std::string(EndLevelPlacement));
    _endLevelAd->OnDisplay = [self = Core::Ref<AdsWork>(this)] {
        if (AdsWork* manager = self.Get())
            manager->SetLoadingScreenShown(false);
    };

    // Looked up before the adapter is set up, because Init passes the pointer on to both
    // placements.
    _adAnalytic = GetComponent<IAdAnalytic>();
    if (!_adAnalytic)
        Core::Log::Error("'{}' has no ad analytics component: ad events are not reported", GetGameObject().Name());

    auto& adapter = GetGameObject().AddComponent<AdNetworkAdapter>();
    _adAdapter = &adapter;
    _adAdapter->Init(_adAnalytic);
    // Fetched only after Init, which is what creates the placements; before it these getters
    // return null.
    _adInterstitial = _adAdapter->AdInterstitial();
    _adRewarded = _adAdapter->AdRewarded();
    _adBanner = _adAdapter->AdBanner();
}

void AdsWork::CallEndLevelAd(AdCallback onClose) {
    const float r = GetWorld().GetRandom().Value();
    // With a probability of 0.25, a draw of 0.1 goes on to an ad, while a draw of 0.25 or more
    // runs onClose at once. The default of 0 lets no draw from 0 upwards through.
    if (r >= EndLevelAdsProbability) {
        if (onClose)
            onClose();
        return;
    }
    AdCallback endStep = EndStep();
    // The caller's onClose runs first and the manager is freed after it, so an ad requested from
    // inside onClose is still dropped as a second request.
    AdCallback closing = [onClose = std::move(onClose), endStep = std::move(endStep)] {
        if (onClose)
            onClose();
        endStep();
    };
    // The same closing serves both endings, an ad that closed and a player who stopped waiting, so
    // the stage flow continues either way.
    _endLevelAd->OnClose = closing;
    _endLevelAd->OnNotWaited = std::move(closing);
    CallInterstitial(_endLevelAd);
}

void AdsWork::CallInterstitial(std::shared_ptr<AdRequest> request) {
    if (!request)
        return Core::Log::Error("An interstitial was requested without a request");
    if (currentAd)
        return;
    SetCurrentAd(request);
    // With interstitials off the request still gets its OnClose, so a caller waiting on it carries
    // on. currentAd is cleared only afterwards.
    if (!UseInterstitial || NoAdOffer()) {
        if (request->OnClose)
            request->OnClose();
        currentAd = nullptr;
        return;
    }
    if (_adInterstitial->TryCallInterstitial(request)) {
        ReportAvailable(AdType::interstitial, *request, AdResult::success);
        return;
    }
    ReportAvailable(AdType::interstitial, *request, AdResult::not_available);
    SetLoadingScreenShown(true);
    // The placement clears its loading mark before it runs this callback, which is why the second
    // try can show the ad. A delayed ad is thus reported twice: not_available when asked for, then
    // waited once loaded.
    _adInterstitial->SetOnAdLoad([self = Core::Ref<AdsWork>(this), request] {
        AdsWork* manager = self.Get();
        if (!manager)
            return;
        manager->ReportAvailable(AdType::interstitial, *request, AdResult::waited);
        manager->_adInterstitial->TryCallInterstitial(request);
        manager->SetLoadingScreenShown(false);
    });
}

void AdsWork::CallReward(std::shared_ptr<AdRequest> request) {
    if (!request)
        return Core::Log::Error("A rewarded ad was requested without a request");
    if (currentAd)
        return;
    SetCurrentAd(request);
    if (!UseRewarded) {
        if (request->OnClose)
            request->OnClose();
        if (request->OnReward)
            request->OnReward();
        currentAd = nullptr;
        return;
    }
    // Wraps the caller's OnClose inside the request itself, so callers must set OnClose before
    // this call; assigning it later would lose the step that frees the manager. The placement runs
    // OnReward after OnClose, so by then the manager can accept another request.
    request->OnClose = [onClose = std::move(request->OnClose), endStep = EndStep()] {
        if (onClose)
            onClose();
        endStep();
    };
    if (_adRewarded->TryCallRewarded(request)) {
        ReportAvailable(AdType::rewarded, *request, AdResult::success);
        return;
    }
    ReportAvailable(AdType::rewarded, *request, AdResult::not_available);
    SetLoadingScreenShown(true);
    _adRewarded->SetOnAdLoad([self = Core::Ref<AdsWork>(this), request] {
        AdsWork* manager = self.Get();
        if (!manager)
            return;
        manager->ReportAvailable(AdType::rewarded, *request, AdResult::waited);
        manager->_adRewarded->TryCallRewarded(request);
        manager->SetLoadingScreenShown(false);
    });
}

void AdsWork::CallCloseAdsLoad() {
    // The local copy keeps the request alive while its callback runs, since that callback may
    // clear currentAd.
    if (const std::shared_ptr<AdRequest> pending = currentAd; pending && pending->OnNotWaited)
        pending->OnNotWaited();
    // Both placements are told, as currentAd does not record which kind of ad it waits for.
    // Dropping the load callback keeps a late load from showing an ad the player no longer
    // expects.
    if (_adInterstitial)
        _adInterstitial->CancelWait();
    if (_adRewarded)
        _adRewarded->CancelWait();
    EndRequest();
}

// Asking for a banner while banners are off takes the second branch, so it hides one that is still
// open.
void AdsWork::SetBannerStatus(bool status) {
    if (status && UseBanner && !NoAdOffer()) {
        if (_adBanner && !_adBanner->IsOpen())
            _adBanner->ShowBanner();
    } else if (_adBanner && _adBanner->IsOpen()) {
        _adBanner->HideBanner();
    }
}

// Leaves an open banner as it is; the next SetBannerStatus call hides it, whichever status it
// passes.
void AdsWork::OnActiveNoAD() {
    UseBanner = false;
    UseInterstitial = false;
}

void AdsWork::SetLoadingScreenShown(bool shown) {
    if (Core::GameObject* screen = _loadingScreen.Get())
        screen->SetActive(shown);
}

void AdsWork::ReportAvailable(AdType adType, const AdRequest& request, AdResult result) {
    if (_adAnalytic)
        _adAnalytic->VideoAdsAvailable(adType, request.PlacementName, result);
}

AdCallback AdsWork::EndStep() {
    return [self = Core::Ref<AdsWork>(this)] {
        if (AdsWork* manager = self.Get())
            manager->EndRequest();
    };
}

void AdsWork::EndRequest() {
    // Also hides the loading screen: a load that fails while the player waits ends the request
    // without the retry that would have hidden it.
    SetLoadingScreenShown(false);
    currentAd = nullptr;
}

} // namespace Services
