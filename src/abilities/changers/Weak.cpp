#include "abilities/changers/Weak.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void Weak::OnAdd() {
    CurrentCharacter()->SetAttackLocked(true);
    PlayFx(_fx);
}

void Weak::OnEnd() {
    CurrentCharacter()->SetAttackLocked(false);
    StopFx(_fx);
}

void Weak::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const Weak&>(source);
    Endless = s.Endless;
    Second = s.Second;
    _fx = context.Map(s._fx);
}

} // namespace Abilities
