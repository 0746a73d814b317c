/*
 * Attaches a Revive changer to the owner while the perk is on, keeping it in _perc for removal.
 * Without an owner or a template nothing is attached, yet the perk still counts as enabled.
 */
#include "abilities/SecondLife.h"

#include "abilities/ChangerSupport.h"
#include "abilities/Revive.h"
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
