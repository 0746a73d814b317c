#include "abilities/changers/DOT.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void DOT::OnAdd() { PlayFx(_fx); }

void DOT::OnEnd() { StopFx(_fx); }

void DOT::OnTimeAction() {
    Characters::Character& carrier = *CurrentCharacter();
    if (carrier.Healty() <= 0) {
        if (!Endless)
            LifeTime = 0;
        return;
    }
    carrier.TryDamage(DamagePerTick, Sender.Get(), true);
    if (!Endless)
        --LifeTime;
}

void DOT::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const DOT&>(source);
    Endless = s.Endless;
    LifeTime = s.LifeTime;
    DamagePerTick = s.DamagePerTick;
    Sender = context.Map(s.Sender);
    _fx = context.Map(s._fx);
}

} // namespace Abilities
