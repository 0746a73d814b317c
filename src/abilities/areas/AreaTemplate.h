#pragma once

#include "platform/media/Color.h"

#include <string>

namespace Core {
class World;
}

namespace Abilities {

class Disabler;

// An area left on the ground, as a template saved switched off: a flat disc of the colour,
// a trigger sphere whose object carries the tag (what the area's debuff looks for), a Trigger
// reporting who steps in, and a Disabler giving it its lifetime.
Disabler& MakeAreaTemplate(Core::World& world, const std::string& name, const std::string& tag,
                           const Media::Color& color, float radius, float lifetime);

} // namespace Abilities
