/*
 * Gives the shared placement logic the IAdRewarded interface and the rewarded ad type; loading,
 * showing and ending a request all happen in AdNetworkPlayer.
 */
#pragma once

#include "services/AdNetworkPlayer.h"
#include "services/IAdRewarded.h"

namespace Services {

// The rewarded placement of the ads network.
class AdNetworkRewarded : public AdNetworkPlayer, public IAdRewarded {
public:
    using AdNetworkPlayer::AdNetworkPlayer;

    AdType AdPlayerType() const override { return AdType::rewarded; }

    void Init() override { AdNetworkPlayer::Init(); }
    IAdAnalytic* Analytic() const override { return _analytic; }
    void SetAnalytic(IAdAnalytic* analytic) override { _analytic = analytic; }
    const AdCallback& OnAdLoad() const override { return _onAdLoad; }
    void SetOnAdLoad(AdCallback callback) override { _onAdLoad = std::move(callback); }
    // False means the request is kept but a load is still running, so the caller has to call again
    // once OnAdLoad fires.
    bool TryCallRewarded(std::shared_ptr<AdRequest> adRequest) override { return TryCall(std::move(adRequest)); }
    void CancelWait() override { AdNetworkPlayer::CancelWait(); }
};

} // namespace Services
