#include "abilities/changers/Bomb.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void Bomb::OnAdd() { _timer = _blowUpDelay + Core::Mathf::RoundToInt(FxDuration(_fx)); }

void Bomb::OnTimeAction() {
    ++_seconds;
    if (_isBlownUp || _seconds <= _blowUpDelay)
        return;
    _isBlownUp = true;
    CurrentCharacter()->TryDamage(_blowDamage, Sender.Get(), true);
    PlayFx(_fx);
}

void Bomb::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const Bomb&>(source);
    _blowUpDelay = s._blowUpDelay;
    _blowDamage = s._blowDamage;
    _fx = context.Map(s._fx);
    Sender = context.Map(s.Sender);
}

} // namespace Abilities
