/*
 * Assembles the template object that a trail's pool copies. The parts work together at run time:
 * the sphere detects contact, Trigger passes it on as an event, and Disabler ends the area's time
 * on the ground.
 */
#include "abilities/areas/AreaTemplate.h"

#include "abilities/areas/Disabler.h"
#include "abilities/areas/Trigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/Renderer.h"
#include "platform/physics/SphereCollider.h"

namespace Abilities {

Disabler& MakeAreaTemplate(Core::World& world, const std::string& name, const std::string& tag,
                           const Media::Color& color, float radius, float lifetime) {
    Core::GameObject& area = world.CreateTemplate(name);
    // Copies start switched off: their timer runs only once they are put out.
    area.SetActive(false);
    area.SetTag(tag);
    auto& collider = area.AddComponent<Physics::SphereCollider>();
    collider._radius = radius;
    collider._isTrigger = true;
    auto& renderer = area.AddComponent<Media::Renderer>();
    renderer._look.Shape = "cylinder";
    renderer._look.BodyColor = color;
    renderer._look.AccentColor = color;
    renderer._look.Eyes = 0;
    // The disc is as wide as the trigger sphere, so the visible edge matches the reach: radius 1.5
    // gives a scale of 3 by 0.05 by 3.
    renderer._look.Scale = {2.0f * radius, 0.05f, 2.0f * radius};
    renderer.SetLocalBoundsRadius(radius);
    area.AddComponent<Trigger>();
    auto& disabler = area.AddComponent<Disabler>();
    // Setting this after adding the component is in time, because the timer starts only when a
    // copy is switched on.
    disabler.Timer = lifetime;
    return disabler;
}

} // namespace Abilities
