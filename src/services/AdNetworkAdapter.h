#pragma once

#include "platform/core/Component.h"
#include "platform/sdk/AdsNetwork.h"
#include "services/IAdAdapter.h"

#include <memory>
#include <string>
#include <string_view>

namespace Services {

class AdNetworkInterstitial;
class AdNetworkRewarded;

// The ads network behind the ad manager: initialises the network in test mode and offers its
// interstitial and rewarded placements (no banner). Added by the ad manager to its own object.
class AdNetworkAdapter : public Core::Component, public IAdAdapter, public SDK::IAdsInitializationListener {
public:
    static constexpr std::string_view c_rewardId = "Rewarded_Android";
    static constexpr std::string_view c_interId = "Interstitial_Android";
    // The ad network's game identifier in the world. A setting, not code: the program sets it at
    // start from its configuration before any adapter initialises. Empty until then, and the
    // network refuses to initialise without one.
    static const std::string& c_gameId(Core::World& world);
    static void SetGameId(Core::World& world, std::string gameId);

    AdNetworkAdapter();

    // Initialises the network (when it is supported here) and creates both placements.
    void Init(IAdAnalytic* adAnalytic) override;
    IAdRewarded* AdRewarded() const override;
    IAdInterstitial* AdInterstitial() const override;
    IAdBanner* AdBanner() const override { return nullptr; }

    void OnInitializationComplete() override;
    void OnInitializationFailed(SDK::AdsInitializationError error, const std::string& message) override;

    void OnDestroy() override;

private:
    std::shared_ptr<AdNetworkInterstitial> _interstitial;
    std::shared_ptr<AdNetworkRewarded> _rewarded;
    // The network holds this adapter as its listener through this token: dropped on destroy,
    // so a late notice finds no listener instead of a destroyed component.
    std::shared_ptr<int> _listenerLifetime;
};

} // namespace Services
