/*
 * Asks the balancer for the price of the next baby, and prices the unlock at INT_MAX when the
 * balancer or its saved values are missing.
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

} // namespace Progression
