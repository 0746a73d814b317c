/*
 * Decides once, in Awake, whether the gift is ready, and keeps the answer in _ready, which the
 * button's look and CallButton both follow. OnClaim and Clear change the flag and redraw the
 * button without running the time check again.
 */
#include "progression/PeriodGift.h"

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/ParticleEffect.h"
#include "progression/SavedValues.h"

namespace Progression {

void PeriodGift::Awake() {
    if (_savedValues)
        _savedValues->ClearAllData.AddListener(*this, [this] { Clear(); });
    _ready = CheckForDailyGiftAvailable();
    UpdateButton(_ready);
}

bool PeriodGift::CheckForDailyGiftAvailable() const {
    if (!_savedValues) {
        Core::Log::Error("PeriodGift '{}': _savedValues is not set, the gift is never ready", GetGameObject().Name());
        return false;
    }
    const Core::DateTime now = GetWorld().Clock().Now();
    // The difference is in seconds, so it is divided by the seconds of a day: 36 hours give 1.5,
    // enough for a period of 1, while 12 hours give 0.5 and are not.
    const double elapsedDays = (now - _savedValues->DailyRewardClaimTime()) / 86'400.0;
    return elapsedDays >= _claimPeriodInDays;
}

void PeriodGift::UpdateButton(bool available) {
    UI::Button* button = _claimButton.Get();
    if (!button)
        return Core::Log::Error("PeriodGift '{}': _claimButton is not set", GetGameObject().Name());
    switch (_buttonBehaviour) {
    case ClaimButtonBehaviour::disableInteraction:
        button->SetInteractable(available);
        break;
    case ClaimButtonBehaviour::hide:
        button->GetGameObject().SetActive(available);
        break;
    case ClaimButtonBehaviour::special:
        button->SetInteractable(available);
        if (auto* effect = GetComponentInChildren<Media::ParticleEffect>(true))
            effect->GetGameObject().SetActive(available);
        break;
    }
}

// The claim time is not stored here; this only withdraws the offer on screen.
void PeriodGift::OnClaim() {
    _ready = false;
    UpdateButton(false);
}

void PeriodGift::CallButton() {
    if (_ready && _claimButton)
        _claimButton->PerformClick();
}

void PeriodGift::Clear() {
    _ready = true;
    UpdateButton(true);
}

} // namespace Progression
