#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "progression/ClaimButtonBehaviour.h"

namespace Progression {

class SavedValues;

// The daily gift button: whether the gift can be claimed now (a claim period has passed on the
// local clock since the last claim), shown the way _buttonBehaviour says. Readiness is decided
// when the button is created and changes only through OnClaim and a full clear.
class PeriodGift : public Core::Component {
public:
    // Designer fields.
    Core::Ref<UI::Button> _claimButton;
    ClaimButtonBehaviour _buttonBehaviour = ClaimButtonBehaviour::disableInteraction;
    // Days between claims.
    int _claimPeriodInDays = 1;
    // Holds the last claim time. Not owned.
    SavedValues* _savedValues = nullptr;

    // At least _claimPeriodInDays (with fractions) since the last claim; always with no claim
    // stored. False (with an error) without saved values.
    bool CheckForDailyGiftAvailable() const;
    void UpdateButton(bool available);
    bool IsReady() const { return _ready; }
    void OnClaim();
    // When ready, performs the button's click action as a press would (opening the gift screen).
    void CallButton();
    // After a full clear of the saved values: ready again.
    void Clear();

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_claimButton", &PeriodGift::_claimButton),
                            Core::Field("_buttonBehaviour", &PeriodGift::_buttonBehaviour),
                            Core::Field("_claimPeriodInDays", &PeriodGift::_claimPeriodInDays),
                            Core::Field("_savedValues", &PeriodGift::_savedValues));
    }

private:
    bool _ready = false;
};

} // namespace Progression
