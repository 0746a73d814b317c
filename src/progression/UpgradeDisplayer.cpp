/*
 * Presents one upgrade as an offer and carries out its purchase, paid with soft money or earned
 * through a rewarded ad. Start, later enables and every money change lead to UpdateInfo, which
 * compares the balance with the price and picks one of three variants, all painted by ShowOffer.
 * TryBuyUpgrade makes the comparison again when pressed, so the balance at that moment decides and
 * not the variant on screen. Both ways of buying raise the count, run OnUpgrade and then refresh.
 */
#include "progression/UpgradeDisplayer.h"

#include "platform/core/Log.h"
#include "platform/sdk/Reachability.h"
#include "progression/Money.h"
#include "progression/SavedValues.h"
#include "services/AdRequest.h"
#include "services/AdsWork.h"

#include <climits>
#include <memory>

namespace Progression {
namespace {

// Saturated: a damaged save may hold a count at the end of the int range.
int Incremented(int count) { return count == INT_MAX ? count : count + 1; }

} // namespace

void UpgradeDisplayer::Start() {
    UpdateInfo();
    // The new amount is ignored because UpdateInfo reads the balance itself.
    Money::OnMoneyChange(GetWorld()).AddListener(*this, [this](int) { UpdateInfo(); });
    _isInit = true;
}

void UpgradeDisplayer::OnEnable() {
    // An enable before Start is skipped, as Start does the first refresh; later enables pick up
    // changes that came without a money change.
    if (_isInit)
        UpdateInfo();
}

void UpgradeDisplayer::UpdateInfo() {
    const AbstractUpgrade* upgrade = _currentUpgrade.Get();
    if (!upgrade)
        return Core::Log::Error("UpgradeDisplayer '{}': _currentUpgrade is not set", GetGameObject().Name());
    // A balance equal to the price is enough: 350 buys an upgrade that costs 350.
    if (Money::SoftMoney(GetWorld()) >= upgrade->Cost())
        OnMoney();
    else if (_useAd)
        OnAds();
    else
        OnNothing();
}

void UpgradeDisplayer::OnMoney() {
    // Enough money alone does not enable the button; the upgrade's Condition must hold too.
    if (const AbstractUpgrade* upgrade = _currentUpgrade.Get())
        ShowOffer(*upgrade, std::to_string(upgrade->Cost()), _buyColor, _moneyIcon, upgrade->Condition());
}

void UpgradeDisplayer::OnAds() {
    if (const AbstractUpgrade* upgrade = _currentUpgrade.Get())
        ShowOffer(*upgrade, AdCostText, _adsColor, _adsIcon,
                  SDK::Reachability::IsReachable(GetWorld()) && upgrade->Condition());
}

void UpgradeDisplayer::OnNothing() {
    if (const AbstractUpgrade* upgrade = _currentUpgrade.Get())
        ShowOffer(*upgrade, std::to_string(upgrade->Cost()), _buyColor, _moneyIcon, false);
}

void UpgradeDisplayer::ShowOffer(const AbstractUpgrade& upgrade, const std::string& cost, const Media::Color& tint,
                                 const std::string& icon, bool selectable) {
    // Each widget link is optional, and an unset one just leaves its part out.
    if (_valueText)
        _valueText->SetContent(upgrade.UpgradeText());
    if (_costText)
        _costText->SetContent(cost);
    if (_buttonImage)
        _buttonImage->SetColor(tint);
    if (_currencyImage)
        _currencyImage->SetSprite(icon);
    if (_upgradeButton)
        _upgradeButton->SetInteractable(selectable);
}

void UpgradeDisplayer::TryBuyUpgrade() {
    AbstractUpgrade* upgrade = _currentUpgrade.Get();
    if (!upgrade)
        return Core::Log::Error("UpgradeDisplayer '{}': _currentUpgrade is not set", GetGameObject().Name());
    // The price is read before paying, so a price that grows with the count charges the level
    // being bought.
    const int cost = upgrade->Cost();
    if (const int money = Money::SoftMoney(GetWorld()); money >= cost) {
        // One purchase, one save: the money, the count and what the upgrade does (a baby hatched).
        const SavedValues::Action action(upgrade->_savedValues);
        Money::SetSoftMoney(GetWorld(), money - cost);
        // With StartUnitUpgrade at count 1 and 400 money, 350 is paid, 50 stays, the count becomes
        // 2 and the next price is 600.
        upgrade->SetCount(Incremented(upgrade->Count()));
        upgrade->OnUpgrade();
        // The money change refreshed the button before the count rose; show the next price.
        UpdateInfo();
        return;
    }
    if (_useAd)
        RequestRewardedAd(*upgrade);
}

void UpgradeDisplayer::RequestRewardedAd(AbstractUpgrade& upgrade) {
    Services::AdsWork* manager = Services::AdsWork::Manager(GetWorld());
    if (!manager)
        return Core::Log::Error("No ad manager: the rewarded ad '{}' cannot be shown", upgrade.RewardedPlacement());
    auto request = std::make_shared<Services::AdRequest>(upgrade.RewardedPlacement());
    // The reward comes through a callback, so both objects are held as Refs that can turn out
    // empty. Without the upgrade the reward is dropped; without the displayer it still counts and
    // only the refresh is skipped.
    request->OnReward = [target = Core::Ref<AbstractUpgrade>(&upgrade), self = Core::Ref<UpgradeDisplayer>(this)] {
        AbstractUpgrade* rewarded = target.Get();
        if (!rewarded)
            return Core::Log::Warning("A rewarded upgrade was destroyed before its reward came");
        const SavedValues::Action action(rewarded->_savedValues);
        rewarded->SetCount(Incremented(rewarded->Count()));
        rewarded->OnUpgrade();
        // No money is paid on this path, so the refresh has to be called directly.
        if (UpgradeDisplayer* displayer = self.Get())
            displayer->UpdateInfo();
    };
    manager->CallReward(std::move(request));
}

} // namespace Progression
