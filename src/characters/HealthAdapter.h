#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Menu {
class HealtyBarExtras;
}
namespace UI {
class HealthBar;
}

namespace Characters {

class BodyControl;
class Character;

// A character's current health, always within [0, maximum] where the maximum is Health of
// the character's current stats. Death, kill credit, the match end and the on-screen feedback
// all hang on its two events. Keeps the floating health bar on its object, and the bar's name
// and health texts (HealtyBarExtras on the object or below it), up to date.
class HealthAdapter : public Core::Component {
public:
    // Whether setting the health raises OnHealtyChange; the body swap clears it while it
    // refills the health.
    bool IsNeedCallEvent = true;
    // (new health, requested change): the delta is value - old, not the applied change.
    Core::Event<HealthAdapter, int, int> OnHealtyChange;
    // Raised by every set that leaves the health at 0, also when it already was 0. Its
    // listeners can be parked as a whole (a revive holds the death handling aside this way).
    Core::Event<HealthAdapter> OnZeroHealty;

    // Moves the zero-health listeners into `aside`, leaving none here.
    void HoldZeroHealtyAside(Core::Event<HealthAdapter>& aside);
    // Puts the listeners held in `aside` back, dropping those added meanwhile.
    void PutZeroHealtyBack(Core::Event<HealthAdapter>& aside);

    int CurrentHealty() const { return _currentHealty; }
    // Clamps to [0, maximum], raises OnHealtyChange (if IsNeedCallEvent), then OnZeroHealty
    // at 0, then updates the bar and its text.
    void SetCurrentHealty(int value);
    // The character's current maximum health.
    int MaxHealty() const;
    // How many times the health has fallen to 0 from above: the zero-health event repeats
    // while the character stays dead (a changer that ends sets the health again), a death
    // does not.
    int Deaths() const { return _deaths; }

    // At zero health, sets "Die" on the animator control has at that moment.
    void Death(BodyControl& control);

    void Awake() override;
    void Start() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("OnHealtyChange", &HealthAdapter::OnHealtyChange),
                            Core::Field("OnZeroHealty", &HealthAdapter::OnZeroHealty));
    }

private:
    void RefreshBar();

    int _currentHealty = 0;
    bool _alive = false;
    int _deaths = 0;
    Core::Ref<Character> _selfCharacter;
    Core::Ref<UI::HealthBar> _healthSystem;
    Core::Ref<Menu::HealtyBarExtras> _healthExtras;
};

} // namespace Characters
