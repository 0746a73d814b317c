#pragma once

#include "content/NumberRange.h"
#include "progression/MonsterAbility.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Content {

// How a designer value of an ability is written: true/false, a whole number, a number, a name
// (perk ids) or any string (animator triggers, which may be empty).
enum class AbilityParameterType { Flag, Whole, Number, Name, Text };

struct AbilityParameterRule {
    std::string_view Name;
    AbilityParameterType Type;
    NumberRange Range = NumberRange::Any();
    // The component's constructor default; a field without one must be given.
    std::optional<Progression::MonsterAbilityParameter> Default;
};

// One active-ability component and the designer fields a monster body may set on it.
struct AbilityKindRule {
    std::string_view Kind;
    std::vector<AbilityParameterRule> Parameters;
};

// Every ability kind a body may carry, by kind name.
const std::vector<AbilityKindRule>& MonsterAbilityKinds();

} // namespace Content
