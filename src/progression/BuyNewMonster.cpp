/*
 * Prices the unlock of a baby monster through the linked balancer, and answers INT_MAX when the
 * balancer or its Values are missing.
 */
#include "progression/BuyNewMonster.h"

#include "platform/core/Log.h"
#include "progression/ValuesBalancer.h"

#include <climits>

namespace Progression {

int BuyNewMonster::Cost() const {
    if (!_balance || !_balance->Values) {
        Core::Log::Error("BuyNewMonster '{}': _balance with its Values is not set, it cannot be bought",
                         GetGameObject().Name());
        return INT_MAX;
    }
    return _balance->RequiredMoneyForUnlockBaby();
}

void BuyNewMonster::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    // The base copies _savedValues; without this call the clone's count would read 0 with an
    // error.
    AbstractUpgrade::CopyDesignerFields(source, context);
    const auto& s = static_cast<const BuyNewMonster&>(source);
    _balance = s._balance;
    _onUpgrade = s._onUpgrade;
}

} // namespace Progression
