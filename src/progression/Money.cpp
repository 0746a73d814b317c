#include "progression/Money.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

namespace Progression {
namespace {

// The world's money front and its change event, kept across scene loads.
struct MoneyFront {
    Core::Ref<Money> Live;
    Core::Event<Money, int> OnMoneyChange;
};

MoneyFront& FrontOf(Core::World& world) { return world.Service<MoneyFront>(); }

} // namespace

Core::Event<Money, int>& Money::OnMoneyChange(Core::World& world) { return FrontOf(world).OnMoneyChange; }

Money* Money::Instance(Core::World& world) { return FrontOf(world).Live.Get(); }

SavedValues* Money::Values() const { return _balance ? _balance->Values : nullptr; }

SavedValues* Money::LiveValues(Core::World& world) {
    const Money* money = Instance(world);
    SavedValues* values = money ? money->Values() : nullptr;
    if (!values)
        Core::Log::Error("No money front with saved values: the money cannot be read or changed");
    return values;
}

int Money::SoftMoney(Core::World& world) {
    const SavedValues* values = LiveValues(world);
    return values ? values->Money() : 0;
}

void Money::SetSoftMoney(Core::World& world, int value) {
    if (SavedValues* values = LiveValues(world))
        values->SetMoney(value);
}

void Money::Awake() {
    FrontOf(GetWorld()).Live = this;
    SavedValues* values = Values();
    if (!values) {
        Core::Log::Error("Money '{}': _balance with its Values is not set", GetGameObject().Name());
        return;
    }
    // Only the live front passes changes on, so an older front still in a scene does not raise
    // the same change twice.
    values->MoneyChange.AddListener(*this, [this](int current, int) {
        if (Instance(GetWorld()) == this)
            OnMoneyChange(GetWorld()).Invoke(current);
    });
}

} // namespace Progression
