#include "abilities/changers/FixedAttackShield.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void FixedAttackShield::OnAdd() {
    Characters::Character& carrier = *CurrentCharacter();
    carrier.SetInvulnerable(true);
    _hitListener = carrier.OnTakeHit.AddListener(*this, [this](int, Characters::Character*, bool) { OnHit(); });
    PlayFx(_fx);
}

void FixedAttackShield::OnEnd() {
    Characters::Character& carrier = *CurrentCharacter();
    carrier.SetInvulnerable(false);
    _hitListener.Disconnect();
    StopFx(_fx);
}

void FixedAttackShield::OnHit() {
    if (!Indestructible)
        --AbsorbedAttack;
}

void FixedAttackShield::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const FixedAttackShield&>(source);
    Endless = s.Endless;
    Second = s.Second;
    Indestructible = s.Indestructible;
    AbsorbedAttack = s.AbsorbedAttack;
    _fx = context.Map(s._fx);
}

} // namespace Abilities
