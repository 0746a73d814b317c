#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/AbstractUpgrade.h"

#include <string>

namespace Progression {

// The buy button of one upgrade: its label, its price (or "AD" when money is short and the
// upgrade may be had for a rewarded ad), tint and currency icon, refreshed on every change of
// money. TryBuyUpgrade is the button's action (wired in the scene).
class UpgradeDisplayer : public Core::Component {
public:
    static constexpr const char* AdCostText = "AD";

    // Designer fields.
    Core::Ref<AbstractUpgrade> _currentUpgrade;
    Core::Ref<UI::Button> _upgradeButton;
    // Shows UpgradeText.
    Core::Ref<UI::Text> _valueText;
    // Shows the price, or "AD".
    Core::Ref<UI::Text> _costText;
    // Whether the upgrade may be had for a rewarded ad when money is short.
    bool _useAd = false;
    Core::Ref<UI::Image> _buttonImage;
    Core::Ref<UI::Image> _currencyImage;
    // Sprite names for _currencyImage.
    std::string _moneyIcon;
    std::string _adsIcon;
    Media::Color _buyColor;
    Media::Color _adsColor;

    // Set once the displayer has started.
    bool IsInit() const { return _isInit; }

    void UpdateInfo();
    void OnMoney();
    void OnAds();
    void OnNothing();
    // With enough money: pays and raises the count. Else, with _useAd: asks the ad manager for
    // the upgrade's rewarded ad, whose reward raises the count (no money is taken).
    void TryBuyUpgrade();

    void Start() override;
    void OnEnable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_currentUpgrade", &UpgradeDisplayer::_currentUpgrade),
                            Core::Field("_upgradeButton", &UpgradeDisplayer::_upgradeButton),
                            Core::Field("_valueText", &UpgradeDisplayer::_valueText),
                            Core::Field("_costText", &UpgradeDisplayer::_costText),
                            Core::Field("_useAd", &UpgradeDisplayer::_useAd),
                            Core::Field("_buttonImage", &UpgradeDisplayer::_buttonImage),
                            Core::Field("_currencyImage", &UpgradeDisplayer::_currencyImage),
                            Core::Field("_moneyIcon", &UpgradeDisplayer::_moneyIcon),
                            Core::Field("_adsIcon", &UpgradeDisplayer::_adsIcon),
                            Core::Field("_buyColor", &UpgradeDisplayer::_buyColor),
                            Core::Field("_adsColor", &UpgradeDisplayer::_adsColor));
    }

private:
    void ShowOffer(const AbstractUpgrade& upgrade, const std::string& cost, const Media::Color& tint,
                   const std::string& icon, bool selectable);
    void RequestRewardedAd(AbstractUpgrade& upgrade);

    bool _isInit = false;
};

} // namespace Progression
