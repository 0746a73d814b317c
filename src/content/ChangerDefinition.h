#pragma once

#include "content/JsonReader.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>

namespace Core {
class World;
}
namespace Abilities {
class StatsChanger;
}
namespace Progression {
class ValuesBalancer;
}

namespace Content {

// One stat changer template as designer data gives it:
//   { "Kind": <changer type>, <the type's designer fields>, "Fx": { "Duration", "Looping" } }
// Fields left out keep the type's defaults; the effect is required for the types that cannot
// work without one (Bomb, ChangeCooldown, FixedDamageShield, Healing, PercentHealing, Revive).
// An Experience changer may say "UseBalancer": true to take the balancer's sphere experience.
// Reading checks everything; Build makes the template later, so a bad file builds nothing.
class ChangerDefinition {
public:
    using Builder = std::function<Abilities::StatsChanger&(Core::World&, const std::string& name)>;

    // Fails unless the kind is one of allowedKinds (an empty list allows every kind). The
    // balancer, which may be null, is what "UseBalancer" links.
    static ChangerDefinition Read(const JsonReader& reader, std::initializer_list<std::string_view> allowedKinds,
                                  Progression::ValuesBalancer* balancer);
    // The plain changer of a kind with its defaults (and a one-second effect where it needs
    // one), for a field the designer left out.
    static ChangerDefinition Default(std::string_view kind);

    // The kind a changer type is read as; empty for a type designer data cannot give.
    static std::string_view KindOf(std::type_index type);
    template <typename T> static std::string_view KindOf() { return KindOf(typeid(T)); }

    const std::string& Kind() const { return _kind; }
    // The area tag of a SlowingDot; empty for other kinds.
    const std::string& AreaTag() const { return _areaTag; }
    // Makes the template root, named name, in the world.
    Abilities::StatsChanger& Build(Core::World& world, const std::string& name) const { return _build(world, name); }

private:
    std::string _kind;
    std::string _areaTag;
    Builder _build;
};

} // namespace Content
