#include "abilities/perks/ChangeHealth.h"

#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void ChangeHealth::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    ChangeMaxHealth* buff = Buff.Get();
    if (!owner || !buff)
        return;
    _perc = &StatsChanger::BuffToCharacter(*buff, *owner,
                                           [this](ChangeMaxHealth& copy) { copy.HealthDelta = HealthDelta; });
}

void ChangeHealth::OnPercDisable() { RemoveChanger(_perc); }

void ChangeHealth::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    PercBase::CopyDesignerFields(source, context);
    const auto& s = static_cast<const ChangeHealth&>(source);
    Buff = context.Map(s.Buff);
    HealthDelta = s.HealthDelta;
}

} // namespace Abilities
