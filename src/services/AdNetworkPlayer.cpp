#include "services/AdNetworkPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/IAdAnalytic.h"

#include <utility>

namespace Services {

AdNetworkPlayer::AdNetworkPlayer(Core::World& world, std::string adUnitId, IAdAnalytic* analytic)
    : AdUnitID(std::move(adUnitId)), _analytic(analytic), _world(&world) {}

void AdNetworkPlayer::Init() {
    if (SDK::AdsNetwork* network = SDK::AdsNetwork::Of(*_world))
        network->Load(AdUnitID, weak_from_this());
    IsLoading = true;
}

bool AdNetworkPlayer::TryCall(std::shared_ptr<AdRequest> adRequest) {
    CurrentAd = std::move(adRequest);
    if (IsLoading)
        return false;
    if (SDK::AdsNetwork* network = SDK::AdsNetwork::Of(*_world))
        network->Show(AdUnitID, weak_from_this());
    return true;
}

void AdNetworkPlayer::CancelWait() {
    _onAdLoad = nullptr;
    // An ad already on screen still ends its request as usual.
    if (IsLoading)
        CurrentAd = nullptr;
}

void AdNetworkPlayer::OnAdLoaded(const std::string&) {
    // Every load notice counts, whatever unit it names: this placement only loads its own.
    IsLoading = false;
    const AdCallback onLoad = std::exchange(_onAdLoad, nullptr);
    if (onLoad)
        onLoad();
}

void AdNetworkPlayer::OnAdFailedToLoad(const std::string& adUnitId, SDK::AdsLoadError error,
                                       const std::string& message) {
    if (IsNotMyPlacementID(adUnitId))
        return;
    Core::Log::Info("Ad unit '{}' failed to load ({}): {}", adUnitId, SDK::ToString(error), message);
    if (IsAdNull()) {
        // Nobody waits, but the next request will: try again rather than stay loading for good.
        Init();
        return;
    }
    // The wait ended with this failure; a later load must not show an ad for the ended request.
    _onAdLoad = nullptr;
    EndRequest(AdResult::empty);
}

void AdNetworkPlayer::OnShowStart(const std::string& adUnitId) {
    if (IsNotMyPlacementID(adUnitId) || IsAdNull())
        return;
    const std::shared_ptr<AdRequest> ad = CurrentAd;
    if (ad->OnDisplay)
        ad->OnDisplay();
    IsLoading = false;
    if (_analytic)
        _analytic->VideoAdsStarted(AdPlayerType(), ad->PlacementName, AdResult::watched);
}

void AdNetworkPlayer::OnShowClick(const std::string&) {}

void AdNetworkPlayer::OnShowComplete(const std::string& adUnitId, SDK::AdsShowCompletionState) {
    // Skipped or watched to the end, the request ends the same way (a skipped rewarded ad still
    // rewards).
    if (IsNotMyPlacementID(adUnitId) || IsAdNull())
        return;
    EndRequest(AdResult::watched);
}

void AdNetworkPlayer::OnShowFailure(const std::string& adUnitId, SDK::AdsShowError error, const std::string& message) {
    if (IsNotMyPlacementID(adUnitId) || IsAdNull())
        return;
    Core::Log::Info("Ad unit '{}' failed to show ({}): {}", adUnitId, SDK::ToString(error), message);
    EndRequest(AdResult::empty);
}

void AdNetworkPlayer::EndRequest(AdResult result) {
    const std::shared_ptr<AdRequest> ad = CurrentAd;
    if (_analytic)
        _analytic->VideoAdsWatch(AdPlayerType(), ad->PlacementName, result, AdRevenue(0.0, "USD"));
    if (ad->OnClose)
        ad->OnClose();
    if (ad->OnReward)
        ad->OnReward();
    // A callback may already have handed this placement the next request.
    if (CurrentAd == ad)
        CurrentAd = nullptr;
    Init();
}

} // namespace Services
