#include "abilities/perks/SecondLife.h"

#include "abilities/changers/ChangerSupport.h"
#include "abilities/changers/Revive.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void SecondLife::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (owner && _revive)
        _perc = &StatsChanger::BuffToCharacter(*_revive, *owner);
}

void SecondLife::OnPercDisable() { RemoveChanger(_perc); }

void SecondLife::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    PercBase::CopyDesignerFields(source, context);
    _revive = context.Map(static_cast<const SecondLife&>(source)._revive);
}

} // namespace Abilities
