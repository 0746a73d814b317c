#pragma once

#include <string>

namespace Core {
class Component;
}

namespace Abilities {

// True when a collider with the tag (any layer, trigger volumes included) overlaps the sphere
// of the radius around the component's object. Without a physics world nothing is found.
bool StandsInArea(const Core::Component& probe, const std::string& tag, float radius);

} // namespace Abilities
