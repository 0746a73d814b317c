#include "progression/Money.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

namespace Progression {
namespace {

Core::Ref<Money>& InstanceRef() {
    static Core::Ref<Money> instance;
    return instance;
}

} // namespace

Money* Money::Instance() { return InstanceRef().Get(); }

SavedValues* Money::Values() const { return _balance ? _balance->Values : nullptr; }

SavedValues* Money::LiveValues() {
    const Money* money = Instance();
    SavedValues* values = money ? money->Values() : nullptr;
    if (!values)
        Core::Log::Error("No money front with saved values: the money cannot be read or changed");
    return values;
}

int Money::SoftMoney() {
    const SavedValues* values = LiveValues();
    return values ? values->Money() : 0;
}

void Money::SetSoftMoney(int value) {
    if (SavedValues* values = LiveValues())
        values->SetMoney(value);
}

void Money::Awake() {
    InstanceRef() = this;
    SavedValues* values = Values();
    if (!values) {
        Core::Log::Error("Money '{}': _balance with its Values is not set", GetGameObject().Name());
        return;
    }
    // Only the live front passes changes on, so an older front still in a scene does not raise
    // the same change twice.
    values->MoneyChange.AddListener(*this, [this](int current, int) {
        if (Instance() == this)
            OnMoneyChange.Invoke(current);
    });
}

} // namespace Progression
