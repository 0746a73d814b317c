#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Progression {

class SavedValues;
class ValuesBalancer;

// The money front purchases go through. The amount itself lives in the saved values; this
// component only names the world's live front (the newest one created) and passes every change
// of the saved money on to the world's OnMoneyChange, which outlives scene loads.
class Money : public Core::Component {
public:
    // Designer field: the balancer whose Values hold the money. Not owned.
    ValuesBalancer* _balance = nullptr;

    // Raised with the new amount after every change of the saved money in the world.
    static Core::Event<Money, int>& OnMoneyChange(Core::World& world);

    // The world's live money front, or null.
    static Money* Instance(Core::World& world);
    // The saved money; 0 (with an error) when there is no live front with saved values.
    static int SoftMoney(Core::World& world);
    // Stores the amount (raising MoneyChange of the saved values); refused with an error when
    // there is no live front with saved values.
    static void SetSoftMoney(Core::World& world, int value);

    void Awake() override;
    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("_balance", &Money::_balance)); }

private:
    SavedValues* Values() const;
    static SavedValues* LiveValues(Core::World& world);
};

} // namespace Progression
