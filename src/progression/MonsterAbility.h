#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Progression {

// One designer value of an ability component: a flag, a whole number, a number, or a name
// (a perk id, an animator trigger).
using MonsterAbilityParameter = std::variant<bool, int, double, std::string>;

// The active ability a monster body carries, as designer data: the ability component's kind
// ("Dash", "CallPerc", ...) and its designer values by field name ("Cooldown", "DashTime", ...).
// The code that builds bodies turns it into the component; the loader has already checked the
// kind, the names, the types and the ranges and filled in the defaults, so every field of the
// kind is present.
struct MonsterAbility {
    std::string Kind;
    std::map<std::string, MonsterAbilityParameter, std::less<>> Parameters;

    // The value of a field, or null when it is absent or of another type.
    template <class T> const T* Get(std::string_view name) const {
        auto it = Parameters.find(name);
        return it == Parameters.end() ? nullptr : std::get_if<T>(&it->second);
    }

    bool operator==(const MonsterAbility&) const = default;
};

} // namespace Progression
