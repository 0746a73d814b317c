/*
 * Creates the objects of a play scene and wires their components together. Objects whose
 * components need links are created inactive, filled, linked and only then activated, because
 * Awake runs on the first activation and should find the links set. The solid pieces share one
 * convention: an object's origin is the middle of its base, so colliders and bounds are raised by
 * half the height.
 */
#include "modes/SceneParts.h"

#include "characters/InputReader.h"
#include "characters/PlayerCharacterInput.h"
#include "modes/CameraShakeHandler.h"
#include "modes/FloatinTextAdapter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/media/CameraNoise.h"
#include "platform/media/Renderer.h"
#include "platform/media/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FloatingTextSpawner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/WidgetRect.h"

namespace Modes::SceneParts {

Core::GameObject& Child(Core::World& world, const std::string& name, Core::GameObject* parent) {
    return world.CreateGameObject(name, parent);
}

Media::Renderer& AddLook(Core::GameObject& object, const std::string& shape, Media::Color color, Core::Vector3 scale) {
    auto& renderer = object.AddComponent<Media::Renderer>();
    renderer._look.Shape = shape;
    renderer._look.BodyColor = color;
    renderer._look.AccentColor = color;
    renderer._look.Scale = scale;
    renderer._look.Eyes = 0;
    renderer.SetLocalBoundsCenter({0.0f, scale.y * 0.5f, 0.0f});
    renderer.SetLocalBoundsRadius(0.5f * scale.Magnitude());
    return renderer;
}

Core::GameObject& AddBlock(Core::World& world, Core::GameObject& parent, const std::string& name, int layer,
                           Core::Vector3 position, Core::Vector3 size, float rotationY, const std::string& shape,
                           Media::Color color) {
    Core::GameObject& block = Child(world, name, &parent);
    block.SetLayer(layer);
    block.GetTransform().SetPosition(position);
    block.GetTransform().SetEulerAngles({0.0f, rotationY, 0.0f});
    auto& box = block.AddComponent<Physics::BoxCollider>();
    box._size = size;
    // Raised by half the height so the block rests on position instead of sinking into it: with
    // size.y 3 the box reaches from 0 to 3 above that point.
    box._center = {0.0f, size.y * 0.5f, 0.0f};
    AddLook(block, shape, color, size);
    return block;
}

Core::GameObject& AddFloor(Core::World& world, Core::GameObject& parent, int layer, float size, Media::Color color) {
    Core::GameObject& ground = Child(world, "Ground", &parent);
    ground.SetLayer(layer);
    // The slab is 1 thick and its base lies at -1, so its top comes out at 0. A different
    // thickness needs the same change here.
    ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    auto& box = ground.AddComponent<Physics::BoxCollider>();
    box._size = {size, 1.0f, size};
    box._center = {0.0f, 0.5f, 0.0f};
    AddLook(ground, "box", color, box._size);
    return ground;
}

Core::GameObject& AddHorizon(Core::World& world, Core::GameObject& parent, Media::Color ground) {
    // Wider than anything the camera sees from above a map's edge; a little darker than the
    // play floor, so its edge still shows.
    constexpr float Side = 600.0f;
    constexpr float Shade = 0.78f;
    Core::GameObject& horizon = Child(world, "Horizon", &parent);
    // The top lies at -1.05 + 1 = -0.05, so the two floors do not share a plane and flicker where
    // they overlap. No collider is added, which keeps physics out of it.
    horizon.GetTransform().SetPosition({0.0f, -1.05f, 0.0f});
    // The alpha is passed on unscaled; a green of 0.5 becomes 0.39.
    AddLook(horizon, "box", {ground.r * Shade, ground.g * Shade, ground.b * Shade, ground.a}, {Side, 1.0f, Side});
    return horizon;
}

CameraRig BuildCamera(Core::World& world) {
    Core::GameObject& rig = world.CreateGameObject("CameraRig");
    rig.SetActive(false);
    auto& vcam = rig.AddComponent<Media::VirtualCamera>();
    auto& noise = rig.AddComponent<Media::CameraNoise>();
    auto& shaker = rig.AddComponent<Menu::CameraShakeHandler>();
    shaker.vcam = vcam;
    shaker.noise = noise;
    rig.SetActive(true);

    Core::GameObject& camera = world.CreateGameObject("MainCamera");
    camera.SetActive(false);
    camera.AddComponent<Media::Camera>()._rig = vcam;
    camera.SetActive(true);
    // Both pointers refer to components of the rig object and dangle once it is destroyed.
    return {&vcam, &shaker};
}

UI::Text& AddText(Core::World& world, Core::GameObject& parent, const std::string& name, std::string content,
                  float fontSize) {
    auto& text = Child(world, name, &parent).AddComponent<UI::Text>();
    text._text = std::move(content);
    text._fontSize = fontSize;
    return text;
}

// Hands the same object back so a component can be added in one expression, as BuildControls does.
// The position is local, so moving a parent shifts everything placed under it.
Core::GameObject& Place(Core::GameObject& object, float x, float y) {
    object.GetTransform().SetLocalPosition({x, y, 0.0f});
    return object;
}

void AddFloatingTexts(Core::World& world, Core::GameObject& hud) {
    Core::GameObject& object = Child(world, "FloatingTexts", &hud);
    object.SetActive(false);
    auto& spawner = object.AddComponent<UI::FloatingTextSpawner>();
    // Long enough to read in a fight, short enough that a crowd's numbers do not pile up.
    spawner._lifetime = 1.1f;
    spawner._speed = 1.6f;
    object.AddComponent<Menu::FloatinTextAdapter>().spawner = spawner;
    object.SetActive(true);
}

// With a null inputReader the whole layout is still built, but the buttons get no click listeners.
// Otherwise the listeners keep the raw pointer, so the relay must stay alive for as long as a
// button can be pressed.
Characters::PlayerCharacterInput& BuildControls(Core::World& world, Core::GameObject& hud,
                                                Characters::InputReader* inputReader) {
    Core::GameObject& controls = Child(world, "Controls", &hud);
    controls.SetActive(false);
    auto& input = controls.AddComponent<Characters::PlayerCharacterInput>();
    input._inputReader = inputReader;
    Core::GameObject& actions = Child(world, "Actions", &controls);
    auto& attack = Child(world, "AttackButton", &actions).AddComponent<UI::Button>();
    auto& ability = Child(world, "AbilityButton", &actions).AddComponent<UI::Button>();
    // Round action buttons under the right thumb: the attack big, the ability beside it.
    Place(attack.GetGameObject(), 1700, 200).AddComponent<UI::WidgetRect>()._size = {220, 220};
    Place(ability.GetGameObject(), 1470, 330).AddComponent<UI::WidgetRect>()._size = {160, 160};
    input._a1Button = attack;
    input._a2Button = ability;
    // A press on the screen goes the same way as the keys and mouse buttons: through the relay,
    // so the character's own locks and cooldowns decide.
    if (inputReader) {
        attack.OnClick.AddListener(input, [inputReader] { inputReader->CallAttack(); });
        ability.OnClick.AddListener(input, [inputReader] { inputReader->CallAbility(); });
    }
    input._a1Mask = Child(world, "Mask", &attack.GetGameObject()).AddComponent<UI::Image>();
    input._a2Mask = Child(world, "Mask", &ability.GetGameObject()).AddComponent<UI::Image>();
    input._a2Icon = Child(world, "Icon", &ability.GetGameObject()).AddComponent<UI::Image>();
    // The attack's picture is fixed here, so input gets no link to it; the ability's icon is
    // linked above with its sprite still unset.
    Child(world, "Icon", &attack.GetGameObject()).AddComponent<UI::Image>()._sprite = "attack";
    Core::GameObject& overlay = Child(world, "DamageOverlay", &controls);
    overlay.AddComponent<UI::Image>()._color = {0.8f, 0.0f, 0.0f, 0.35f};
    // The flash covers the screen when the player is hit, which is when they press attack most.
    overlay.AddComponent<UI::CanvasGroup>()._blocksRaycasts = false;
    input._damageOverlay = overlay.AddComponent<UI::UiAnimation>();
    Child(world, "Joystick", &controls).AddComponent<UI::Joystick>().inputReader = inputReader;
    // Activated last: everything below was created under an inactive parent, so no Awake runs
    // before the links on input are in place.
    controls.SetActive(true);
    return input;
}

} // namespace Modes::SceneParts
