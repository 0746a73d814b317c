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
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    Core::Ref<Revive> _perc;
};

} // namespace Abilities
