#pragma once

#include "platform/core/Component.h"
#include "progression/CharacterStats.h"

namespace Characters {

// The stats a monster body was made with, kept on the body for reference.
class MonsterStats : public Core::Component {
public:
    CharacterStats Stats;

    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("Stats", &MonsterStats::Stats)); }
};

} // namespace Characters
