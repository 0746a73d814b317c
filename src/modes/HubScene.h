#pragma once

#include "modes/HubSceneData.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string_view>

namespace Characters {
class InputReader;
}
namespace Core {
class GameObject;
class World;
} // namespace Core
namespace Progression {
class ValuesBalancer;
}
namespace UI {
class Button;
}

namespace Modes {

class BuyHeal;
class Hub;
class IBattleServices;

// What the hub scene is built from; nothing of it is owned by the scene.
struct HubContent {
    std::shared_ptr<const HubSceneData> Data;
    Progression::ValuesBalancer* Balancer = nullptr;
    // Used only when the hub is opened without a player character.
    Core::Ref<Core::GameObject> PlayerTemplate;
    Characters::InputReader* Input = nullptr;
    // Null: the world's, else the mode's defaults.
    IBattleServices* Services = nullptr;
};

struct HubSceneObjects {
    Core::Ref<Hub> Mode;
    Core::Ref<UI::Button> BuyHill;
    Core::Ref<BuyHeal> Healer;
    // The zones' volumes, as the player sees them on the ground.
    Core::Ref<Core::GameObject> HealerZone;
    Core::Ref<Core::GameObject> MenuZone;
    Core::Ref<Core::GameObject> BattleZone;
};

inline constexpr std::string_view HubSceneName = "Hub";

// Creates the hub in the world's active scene: the ground with its obstacles, the three zones
// (trigger volumes bound to the mode's handlers), the camera, the player's controls and the
// buy-heal button. Content without data gets an error in the log and an empty scene.
HubSceneObjects BuildHubScene(Core::World& world, const HubContent& content);

} // namespace Modes
