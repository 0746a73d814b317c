#pragma once

#include "platform/core/Component.h"

namespace Progression {

// Testing helper: a button that adds a fixed amount of experience to the level system on the
// same object.
class ExpAdd : public Core::Component {
public:
    // Designer field.
    int _expAddCount = 0;

    void AddExp();

    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("_expAddCount", &ExpAdd::_expAddCount)); }
};

} // namespace Progression
