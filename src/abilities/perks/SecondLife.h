#pragma once

#include "characters/actions/PercBase.h"

namespace Abilities {

class Revive;

// One revival while on. Once used the revive is gone but the perk stays on; a new revive
// needs the perk switched off and on again.
class SecondLife : public PercBase {
public:
    Core::Ref<Revive> _revive;

    PercMission Mission() const override { return PercMission::None; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(), Core::Field("_revive", &SecondLife::_revive));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    Core::Ref<Revive> _perc;
};

} // namespace Abilities
