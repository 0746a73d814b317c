#pragma once

#include "platform/core/Event.h"
#include "progression/AbstractUpgrade.h"

namespace Progression {

class ValuesBalancer;

// The unlock of a new baby monster. Its price grows with every baby unlocked; what the unlock
// does is left to _onUpgrade (in the lobby: hatch the offered baby).
class BuyNewMonster : public AbstractUpgrade {
public:
    static constexpr const char* Code = "Unlock_New_Monster";

    // Designer fields.
    // Gives the price. Not owned.
    ValuesBalancer* _balance = nullptr;
    // Raised once per level bought.
    Core::Event<BuyNewMonster> _onUpgrade;

    // RequiredMoneyForUnlockBaby; with no balancer, more than anyone can pay (with an error).
    int Cost() const override;
    float Value() const override { return static_cast<float>(Count()); }
    std::string UpgradeText() const override { return "Unlock"; }
    std::string UpgradeCode() const override { return Code; }
    void OnUpgrade() override { _onUpgrade.Invoke(); }

    static constexpr auto DesignerFields() {
        return Core::Fields(AbstractUpgrade::DesignerFields(), Core::Field("_balance", &BuyNewMonster::_balance),
                            Core::Field("_onUpgrade", &BuyNewMonster::_onUpgrade));
    }
};

} // namespace Progression
