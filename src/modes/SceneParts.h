#pragma once

#include "platform/core/Vector3.h"
#include "platform/media/Color.h"

#include <string>

namespace Characters {
class InputReader;
class PlayerCharacterInput;
} // namespace Characters
namespace Core {
class GameObject;
class World;
} // namespace Core
namespace Media {
class Renderer;
class VirtualCamera;
} // namespace Media
namespace Menu {
class CameraShakeHandler;
}
namespace UI {
class Text;
}

// Pieces every play scene is built from: looks, solid blocks, the camera rig, HUD texts and the
// player's controls. The battle and the hub share them so both look and steer alike.
namespace Modes::SceneParts {

Core::GameObject& Child(Core::World& world, const std::string& name, Core::GameObject* parent);
// A plain look of the given shape, colour and size, with bounds for the camera's visibility.
Media::Renderer& AddLook(Core::GameObject& object, const std::string& shape, Media::Color color, Core::Vector3 scale);
// A solid box standing on the ground at position.
Core::GameObject& AddBlock(Core::World& world, Core::GameObject& parent, const std::string& name, int layer,
                           Core::Vector3 position, Core::Vector3 size, float rotationY, const std::string& shape,
                           Media::Color color);
// A flat floor of side size whose top is at height 0.
Core::GameObject& AddFloor(Core::World& world, Core::GameObject& parent, int layer, float size, Media::Color color);

// Ground to the horizon around a play area: a wide floor just below the play floor's top, only
// to be seen (nothing stands or walks on it), so the camera never shows a void past the edge.
Core::GameObject& AddHorizon(Core::World& world, Core::GameObject& parent, Media::Color ground);

struct CameraRig {
    Media::VirtualCamera* Rig = nullptr;
    Menu::CameraShakeHandler* Shaker = nullptr;
};
// The virtual camera (with its noise and shake handler) and the main camera that follows it.
CameraRig BuildCamera(Core::World& world);

UI::Text& AddText(Core::World& world, Core::GameObject& parent, const std::string& name, std::string content,
                  float fontSize);
// Where a HUD element sits on the 1920 x 1080 reference canvas (origin bottom-left, y up).
Core::GameObject& Place(Core::GameObject& object, float x, float y);
// The damage and heal numbers over the characters: the scene's floating-text spawner and the
// adapter characters reach it through.
void AddFloatingTexts(Core::World& world, Core::GameObject& hud);
// The joystick, the attack and ability buttons (under "Actions") and the damage overlay, bound
// to the relay.
Characters::PlayerCharacterInput& BuildControls(Core::World& world, Core::GameObject& hud,
                                                Characters::InputReader* input);

} // namespace Modes::SceneParts
