/*
 * Connects the ads network to the ad manager. Init starts the network with the game id kept per
 * world, then creates the two placements; the network's completion notice later makes both load
 * their first ad. The placements are created even without a network, so the manager gets usable
 * pointers from the getters once Init has returned.
 */
#include "services/AdNetworkAdapter.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/AdNetworkInterstitial.h"
#include "services/AdNetworkRewarded.h"

namespace Services {

namespace {

struct GameIdSetting {
    std::string Value;
};

} // namespace

const std::string& AdNetworkAdapter::c_gameId(Core::World& world) { return world.Service<GameIdSetting>().Value; }

void AdNetworkAdapter::SetGameId(Core::World& world, std::string gameId) {
    world.Service<GameIdSetting>().Value = std::move(gameId);
}

// The int's value is never read; the token only supplies a reference count. Init hands the network
// an aliasing shared_ptr that points at this adapter but shares the token's count, so releasing it
// never deletes the adapter.
AdNetworkAdapter::AdNetworkAdapter() : _listenerLifetime(std::make_shared<int>(0)) {}

void AdNetworkAdapter::Init(IAdAnalytic* adAnalytic) {
    SDK::AdsNetwork* network = SDK::AdsNetwork::Of(GetWorld());
    if (!network)
        Core::Log::Warning("No ads network is set up: ads will not load");
    else if (network->IsSupported())
        network->Initialize(c_gameId(GetWorld()), true,
                            std::shared_ptr<SDK::IAdsInitializationListener>(_listenerLifetime, this));
    _interstitial = std::make_shared<AdNetworkInterstitial>(GetWorld(), std::string(c_interId), adAnalytic);
    _rewarded = std::make_shared<AdNetworkRewarded>(GetWorld(), std::string(c_rewardId), adAnalytic);
}

IAdRewarded* AdNetworkAdapter::AdRewarded() const { return _rewarded.get(); }

IAdInterstitial* AdNetworkAdapter::AdInterstitial() const { return _interstitial.get(); }

void AdNetworkAdapter::OnInitializationComplete() {
    if (_interstitial)
        _interstitial->Init();
    if (_rewarded)
        _rewarded->Init();
}

void AdNetworkAdapter::OnInitializationFailed(SDK::AdsInitializationError, const std::string&) {
    // The placements stay without ads (the network has logged why): requests wait on the loading
    // screen until the player gives up.
}

void AdNetworkAdapter::OnDestroy() { _listenerLifetime.reset(); }

} // namespace Services
