/*
 * A use charges the cooldowns, enables the connected perk, fires the animator trigger and starts a
 * routine that disables the perk after _timer seconds. For bots, the perk's mission decides when a
 * use is offered.
 */
#include "abilities/active/CallPerc.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/IAiActionContext.h"
#include "characters/actions/PercBase.h"
#include "platform/media/Animator.h"

namespace Abilities {

namespace {
constexpr float MainCooldownPerUse = 0.5f;
}

void CallPerc::Awake() { _timer = UseCustomDisableTimer ? CustomTimer : Cooldown(); }

void CallPerc::PerformAction(Characters::Character& user) {
    // Added to what is left, not set: 2 seconds left and a cooldown of 10 give 12.
    SetCurrentCooldown(CurrentCooldown() + Cooldown());
    user.SetMainCooldown(user.MainCooldown() + MainCooldownPerUse);
    if (PercBase* perc = ConnectedPerc.Get())
        perc->EnablePerc();
    if (!AnimatorTrigger.empty())
        if (Characters::BodyControl* control = user.Control.Get())
            if (Media::Animator* animator = control->CurrentAnimator.Get())
                animator->SetTrigger(AnimatorTrigger);
    StartRoutine(DisablePercOnCooldownExpired());
}

Core::Routine CallPerc::DisablePercOnCooldownExpired() {
    co_await Core::WaitForSeconds(_timer);
    // Looked up again after the wait, since the perk may be gone or already off; FullHeal, for
    // one, disables itself as soon as it is enabled.
    if (PercBase* perc = ConnectedPerc.Get(); perc && perc->IsEnabled())
        perc->DisablePerc();
}

bool CallPerc::TryCastActionFromAI(IAiActionContext& ai, int& priority) {
    const PercBase* perc = ConnectedPerc.Get();
    // Without a perk the mission is None, which fails both tests below and ends in the refusal
    // with priority -1.
    const PercBase::PercMission mission = perc ? perc->Mission() : PercBase::PercMission::None;
    Characters::Character* bot = ai.GetCharacter();
    if (mission == PercBase::PercMission::Help && bot && bot->Healty() < bot->Stats().Health) {
        priority = 3;
        return true;
    }
    Characters::Character* enemy = nullptr;
    if (mission == PercBase::PercMission::Attack && ai.TopAgroExist(enemy)) {
        priority = 2;
        return true;
    }
    priority = -1;
    return false;
}

} // namespace Abilities
