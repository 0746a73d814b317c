#include "characters/HealthAdapter.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/HealtyBarExtras.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/ui/HealthBar.h"

#include <algorithm>
#include <utility>

namespace Characters {

void HealthAdapter::Awake() {
    _selfCharacter = GetComponent<Character>();
    _healthSystem = GetComponent<UI::HealthBar>();
    _healthExtras = GetComponentInChildren<Menu::HealtyBarExtras>(true);
    _currentHealty = MaxHealty();
    _alive = _currentHealty > 0;
    if (BodyControl* control = GetComponent<BodyControl>())
        Death(*control);
    if (Menu::HealtyBarExtras* extras = _healthExtras.Get())
        extras->ShowHealth(_currentHealty);
}

// By the first frame the match has named the character.
void HealthAdapter::Start() {
    if (Menu::HealtyBarExtras* extras = _healthExtras.Get())
        extras->ShowName(GetGameObject().Name());
}

int HealthAdapter::MaxHealty() const {
    Character* character = _selfCharacter.Get();
    return character && character->Control ? character->Stats().Health : 0;
}

void HealthAdapter::SetCurrentHealty(int value) {
    const int old = _currentHealty;
    _currentHealty = std::max(0, std::min(value, MaxHealty()));
    if (IsNeedCallEvent)
        OnHealtyChange.Invoke(_currentHealty, value - old);
    // Listeners may have given health back (a shield), so the test reads the value after them.
    if (_currentHealty > 0) {
        _alive = true;
    } else {
        if (_alive)
            ++_deaths;
        _alive = false;
        OnZeroHealty.Invoke();
    }
    RefreshBar();
}

void HealthAdapter::HoldZeroHealtyAside(Core::Event<HealthAdapter>& aside) { aside = std::move(OnZeroHealty); }

// A raise in progress keeps its own pin on the list being replaced.
void HealthAdapter::PutZeroHealtyBack(Core::Event<HealthAdapter>& aside) { OnZeroHealty = std::move(aside); }

void HealthAdapter::RefreshBar() {
    if (UI::HealthBar* bar = _healthSystem.Get())
        bar->UpdateBar(static_cast<float>(_currentHealty), 0.0f, static_cast<float>(MaxHealty()), true);
    if (Menu::HealtyBarExtras* extras = _healthExtras.Get())
        extras->ShowHealth(_currentHealty);
}

void HealthAdapter::Death(BodyControl& control) {
    // The animator is looked up at the moment of death: the body may have changed since.
    OnZeroHealty.AddListener(*this, [body = Core::Ref<BodyControl>(control)] {
        if (BodyControl* holder = body.Get())
            if (Media::Animator* animator = holder->CurrentAnimator.Get())
                animator->SetTrigger("Die");
    });
}

} // namespace Characters
