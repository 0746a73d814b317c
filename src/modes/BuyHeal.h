#pragma once

#include "platform/core/Component.h"

namespace Progression {
class ValuesBalancer;
}

namespace Modes {

// The hub's buy-heal button binding: pays the price from the saved money and heals the player
// to full. Nothing is charged when the player is at full health or cannot pay.
class BuyHeal : public Core::Component {
public:
    // Designer fields.
    Progression::ValuesBalancer* _valuesBalancer = nullptr;
    int _price = 50;

    // True when a heal was bought.
    bool Buy();

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_valuesBalancer", &BuyHeal::_valuesBalancer),
                            Core::Field("_price", &BuyHeal::_price));
    }
};

} // namespace Modes
