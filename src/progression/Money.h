#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Progression {

class SavedValues;
class ValuesBalancer;

// The money front purchases go through. The amount itself lives in the saved values; this
// component only names the live front (the newest one created) and passes every change of the
// saved money on to OnMoneyChange, which outlives scene loads.
class Money : public Core::Component {
public:
    // Designer field: the balancer whose Values hold the money. Not owned.
    ValuesBalancer* _balance = nullptr;

    // Raised with the new amount after every change of the saved money.
    static inline Core::Event<Money, int> OnMoneyChange;

    // The live money front, or null.
    static Money* Instance();
    // The saved money; 0 (with an error) when there is no live front with saved values.
    static int SoftMoney();
    // Stores the amount (raising MoneyChange of the saved values); refused with an error when
    // there is no live front with saved values.
    static void SetSoftMoney(int value);

    void Awake() override;
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

private:
    SavedValues* Values() const;
    static SavedValues* LiveValues();
};

} // namespace Progression
