#include "abilities/changers/Experience.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"
#include "progression/LevelSystem.h"
#include "progression/ValuesBalancer.h"

namespace Abilities {

void Experience::OnAdd() {
    if (auto* levels = CurrentCharacter()->GetComponent<Progression::LevelSystem>())
        levels->AddExp(ValuesBalancer ? ValuesBalancer->ExpForMapSphere() : ExpDelta);
    PlayFx(_fx);
}

void Experience::OnEnd() { StopFx(_fx); }

void Experience::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const Experience&>(source);
    ValuesBalancer = s.ValuesBalancer;
    ExpDelta = s.ExpDelta;
    _fx = context.Map(s._fx);
}

} // namespace Abilities
