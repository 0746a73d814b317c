#pragma once

#include "abilities/changers/Shield.h"
#include "platform/core/Connection.h"

namespace Abilities {

// Invulnerability for a number of hits or seconds. Every accepted hit, direct or indirect,
// uses one up (unless Indestructible); the shield leaves at the tick after the last one.
class FixedAttackShield : public Shield {
public:
    // Hits left.
    int AbsorbedAttack = 0;

    int Absorbed() const override { return AbsorbedAttack; }
    void SetAbsorbed(int absorbed) override { AbsorbedAttack = absorbed; }

    std::string ToString() const override { return "FixedAttackShield"; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Shield::DesignerFields(),
                            Core::Field("AbsorbedAttack", &FixedAttackShield::AbsorbedAttack));
    }

protected:
    void OnAdd() override;
    void OnEnd() override;

private:
    void OnHit();

    Core::ScopedConnection _hitListener;
};

} // namespace Abilities
