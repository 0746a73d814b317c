#pragma once

#include "content/JsonDocument.h"
#include "platform/core/Ref.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Core {
class GameObject;
class World;
} // namespace Core
namespace Abilities {
class PickupableSC;
class StatsChanger;
} // namespace Abilities
namespace Progression {
class ValuesBalancer;
}

namespace Content {

// The pickups lying on the battle maps, read from designer data (assets/pickups.json):
//   { "Pickups": [ { "Id", "Radius": trigger radius, "Look": { "Shape", "Color": "#rrggbb", "Scale" },
//                    "Changer": <stat changer> (absent for the generic pickup whose changer the
//                    spawner sets) }, ... ] }
// Each pickup is an inactive template: a static trigger sphere, a renderer with its look, and a
// PickupableSC whose controlled changer is the pickup's own changer template (a template root
// of its own). An experience changer with "UseBalancer": true takes the balancer's sphere
// experience. The whole file is checked before anything is built: a bad file throws one
// ContentError and leaves the world untouched.
class PickupTemplates {
public:
    // The balancer may be null; then no experience changer may ask for it.
    static PickupTemplates Load(const std::filesystem::path& file, Core::World& world,
                                Progression::ValuesBalancer* balancer);
    static PickupTemplates Read(const JsonDocument& document, Core::World& world,
                                Progression::ValuesBalancer* balancer);

    // The pickup template with this id; null for an unknown id or once its world is gone.
    const Core::GameObject* Find(std::string_view id) const;
    Abilities::PickupableSC* FindPickup(std::string_view id) const;
    // The changer template that pickup gives; null for the generic pickup.
    Abilities::StatsChanger* FindChanger(std::string_view id) const;
    // Every id, in file order.
    const std::vector<std::string>& Ids() const { return _ids; }

private:
    std::vector<std::string> _ids;
    std::map<std::string, Core::Ref<Core::GameObject>, std::less<>> _templates;
};

} // namespace Content
