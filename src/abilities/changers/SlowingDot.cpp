#include "abilities/changers/SlowingDot.h"

#include "abilities/areas/AreaProbe.h"
#include "characters/Character.h"
#include "platform/core/CloneContext.h"

namespace Abilities {

void SlowingDot::OnAdd() {
    CurrentCharacter()->Stats().Speed /= SpeedDevider;
    _isInDotArea = true;
}

void SlowingDot::OnEnd() { CurrentCharacter()->Stats().Speed *= SpeedDevider; }

void SlowingDot::OnTimeAction() {
    _isInDotArea = StandsInArea(*this, DotAreaTag, AreaProbeRadius);
    if (!_isInDotArea) {
        Remove();
        return;
    }
    CurrentCharacter()->TryDamage(DamagePerTick, Sender.Get(), true);
}

void SlowingDot::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const SlowingDot&>(source);
    SpeedDevider = s.SpeedDevider;
    DamagePerTick = s.DamagePerTick;
    Sender = context.Map(s.Sender);
    DotAreaTag = s.DotAreaTag;
}

} // namespace Abilities
