#pragma once

#include "abilities/changers/TimedChanger.h"

namespace Abilities {

// No attacking while attached.
class Weak : public TimedChanger {
public:
    std::string ToString() const override { return "Weak"; }

protected:
    void OnAdd() override;
    void OnEnd() override;
};

} // namespace Abilities
