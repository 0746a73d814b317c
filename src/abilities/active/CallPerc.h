#pragma once

#include "characters/actions/ActiveAbility.h"
#include "platform/core/Ref.h"

#include <string>

namespace Abilities {

class PercBase;

// A monster ability that switches its perk on for a while: Cooldown seconds, or CustomTimer
// seconds when asked, as those values stood when the ability was created.
class CallPerc : public ActiveAbility {
public:
    Core::Ref<PercBase> ConnectedPerc;
    // Set on the user's body animator on use, unless empty.
    std::string AnimatorTrigger;
    bool UseCustomDisableTimer = false;
    float CustomTimer = 0.0f;

    void PerformAction(Characters::Character& user) override;
    // Help perks when the bot is hurt (priority 3), Attack perks with an enemy targeted (2).
    bool TryCastActionFromAI(IAiActionContext& ai, int& priority) override;
    // Seconds the perk stays on after a use.
    float DisableTimer() const { return _timer; }

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(ActiveAbility::DesignerFields(), Core::Field("ConnectedPerc", &CallPerc::ConnectedPerc),
                            Core::Field("AnimatorTrigger", &CallPerc::AnimatorTrigger),
                            Core::Field("UseCustomDisableTimer", &CallPerc::UseCustomDisableTimer),
                            Core::Field("CustomTimer", &CallPerc::CustomTimer));
    }

private:
    Core::Routine DisablePercOnCooldownExpired();

    float _timer = 0.0f;
};

} // namespace Abilities
