#pragma once

#include "abilities/changers/TimedChanger.h"

namespace Abilities {

// A timed changer that also ends once it has nothing left to absorb, unless Indestructible:
// what the hit shield and the damage shield share.
class Shield : public TimedChanger {
public:
    bool Indestructible = false;

    // What is left to absorb: hits or health points, as the kind counts.
    virtual int Absorbed() const = 0;
    virtual void SetAbsorbed(int absorbed) = 0;

    bool IsStatus() const override { return TimedChanger::IsStatus() && (Indestructible || Absorbed() > 0); }

    static constexpr auto DesignerFields() {
        return Core::Fields(TimedChanger::DesignerFields(), Core::Field("Indestructible", &Shield::Indestructible));
    }
};

} // namespace Abilities
