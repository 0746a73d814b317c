/*
 * Puts the IAdInterstitial interface on top of the load-and-show logic of AdNetworkPlayer, adding
 * only the ad type that the analytics events carry.
 */
#pragma once

#include "services/AdNetworkPlayer.h"
#include "services/IAdInterstitial.h"

namespace Services {

// The interstitial placement of the ads network.
class AdNetworkInterstitial : public AdNetworkPlayer, public IAdInterstitial {
public:
    using AdNetworkPlayer::AdNetworkPlayer;

    AdType AdPlayerType() const override { return AdType::interstitial; }

    // The base name must be spelled out: a plain Init() would call this override again without
    // end.
    void Init() override { AdNetworkPlayer::Init(); }
    IAdAnalytic* Analytic() const override { return _analytic; }
    void SetAnalytic(IAdAnalytic* analytic) override { _analytic = analytic; }
    const AdCallback& OnAdLoad() const override { return _onAdLoad; }
    void SetOnAdLoad(AdCallback callback) override { _onAdLoad = std::move(callback); }
    bool TryCallInterstitial(std::shared_ptr<AdRequest> adRequest) override { return TryCall(std::move(adRequest)); }
    void CancelWait() override { AdNetworkPlayer::CancelWait(); }
};

} // namespace Services
