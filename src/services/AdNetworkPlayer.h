#pragma once

#include "platform/sdk/AdsNetwork.h"
#include "services/AdRequest.h"
#include "services/AdResult.h"
#include "services/AdType.h"

#include <memory>
#include <string>

namespace Core {
class World;
}

namespace Services {

class IAdAnalytic;

// One placement of the ads network: loads its ad unit, shows it for the request it serves and
// ends that request on every outcome (shown, skipped, failed to load or to show), reporting each
// step to the ad analytics. After every ending it loads the next ad.
//
// Held by its adapter through a shared pointer: the ads network holds it weakly as the listener
// of its loads and shows, so a notice that arrives after the adapter is gone is dropped.
class AdNetworkPlayer : public SDK::IAdsLoadListener,
                        public SDK::IAdsShowListener,
                        public std::enable_shared_from_this<AdNetworkPlayer> {
public:
    AdNetworkPlayer(Core::World& world, std::string adUnitId, IAdAnalytic* analytic);
    ~AdNetworkPlayer() override = default;
    AdNetworkPlayer(const AdNetworkPlayer&) = delete;
    AdNetworkPlayer& operator=(const AdNetworkPlayer&) = delete;

    // The ads network's ad unit id.
    std::string AdUnitID;
    // The request this placement serves, or none.
    std::shared_ptr<AdRequest> CurrentAd;
    // True from creation until the first load completes, and again from every reload: a
    // placement has no ad to show until a load has completed.
    bool IsLoading = true;

    virtual AdType AdPlayerType() const = 0;
    bool IsAdNull() const { return CurrentAd == nullptr; }
    bool IsNotMyPlacementID(const std::string& placement) const { return placement != AdUnitID; }

    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdFailedToLoad(const std::string& adUnitId, SDK::AdsLoadError error, const std::string& message) override;
    void OnShowStart(const std::string& adUnitId) override;
    void OnShowClick(const std::string& adUnitId) override;
    void OnShowComplete(const std::string& adUnitId, SDK::AdsShowCompletionState state) override;
    void OnShowFailure(const std::string& adUnitId, SDK::AdsShowError error, const std::string& message) override;

protected:
    // Asks the network to load the ad unit.
    void Init();
    // Takes the request; shows its ad unless the placement is still loading.
    bool TryCall(std::shared_ptr<AdRequest> adRequest);
    void CancelWait();

    // Run once when the next load completes.
    AdCallback _onAdLoad;
    IAdAnalytic* _analytic;

private:
    // Reports how the ad ended, runs the request's closing and reward callbacks, lets the
    // request go and loads the next ad.
    void EndRequest(AdResult result);

    Core::World* _world;
};

} // namespace Services
