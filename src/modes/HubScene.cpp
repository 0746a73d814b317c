#include "modes/HubScene.h"

#include "abilities/areas/Trigger.h"
#include "characters/PlayerCharacterInput.h"
#include "modes/BattleLayers.h"
#include "modes/BuyHeal.h"
#include "modes/Hub.h"
#include "modes/SceneParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Modes {

namespace {

using namespace SceneParts;

constexpr float ZoneHeight = 2.0f;
// Large enough to read from the hub's camera.
constexpr float ZoneLabelSize = 72.0f;
// How far inside its zone a label stands from the near edge.
constexpr float ZoneLabelInset = 0.6f;

// Along the zone's edge nearer the origin, where the player arrives: the camera follows the
// player, so that part of a far zone is on screen first.
Core::Vector3 LabelSpot(const HubZoneData& zone) {
    const float pull = std::min(std::abs(zone.Position.z), zone.Depth * 0.5f - ZoneLabelInset);
    return {0.0f, 0.1f, zone.Position.z > 0 ? -pull : pull};
}

// A flat marked area with a trigger volume over it; returns the relay of its contacts.
Abilities::Trigger& AddZone(Core::World& world, Core::GameObject& parent, const std::string& name,
                            const HubZoneData& zone) {
    Core::GameObject& object = Child(world, name, &parent);
    object.SetActive(false);
    object.GetTransform().SetPosition(zone.Position);
    auto& volume = object.AddComponent<Physics::BoxCollider>();
    volume._isTrigger = true;
    volume._size = {zone.Width, ZoneHeight, zone.Depth};
    volume._center = {0.0f, ZoneHeight * 0.5f, 0.0f};
    auto& relay = object.AddComponent<Abilities::Trigger>();
    Core::GameObject& mark = Child(world, "Mark", &object);
    AddLook(mark, "box", zone.Color.WithAlpha(0.6f), {zone.Width, 0.05f, zone.Depth});
    if (!zone.Label.empty())
        AddText(world, object, "Label", zone.Label, ZoneLabelSize).GetTransform().SetLocalPosition(LabelSpot(zone));
    object.SetActive(true);
    return relay;
}

void BuildGround(Core::World& world, const HubSceneData& data) {
    Core::GameObject& root = world.CreateGameObject("HubGround");
    AddFloor(world, root, BattleLayers::Ground, data.GroundSize, data.GroundColor);
    AddHorizon(world, root, data.GroundColor);
    int count = 0;
    for (const BattleObstacleData& obstacle : data.Obstacles)
        AddBlock(world, root, fmt::format("Obstacle {}", ++count), BattleLayers::Obstacle, obstacle.Position,
                 obstacle.Size, obstacle.RotationY, obstacle.Shape, obstacle.Color);
}

void BindZones(Core::World& world, Hub& hub, const HubSceneData& data, HubSceneObjects& built) {
    Core::GameObject& zones = world.CreateGameObject("Zones");
    Abilities::Trigger& healer = AddZone(world, zones, "HealerZone", data.Healer);
    healer.OnEnterEvent.AddListener(hub, [&hub](Physics::Collider& c) { hub.EnterHillerTrigger(c); });
    healer.OnExitEvent.AddListener(hub, [&hub](Physics::Collider& c) { hub.ExitHillerTrigger(c); });
    Abilities::Trigger& menu = AddZone(world, zones, "MenuZone", data.Menu);
    menu.OnEnterEvent.AddListener(hub, [&hub](Physics::Collider& c) { hub.EnterMenuTrigger(c); });
    Abilities::Trigger& battle = AddZone(world, zones, "BattleZone", data.Battle);
    battle.OnEnterEvent.AddListener(hub, [&hub](Physics::Collider& c) { hub.EnterBattleTrigger(c); });
    built.HealerZone = healer.GetGameObject();
    built.MenuZone = menu.GetGameObject();
    built.BattleZone = battle.GetGameObject();
}

// The buy-heal button with its price, bound to the healer; hidden until the player stands in
// the healer's zone.
UI::Button& BuildBuyHill(Core::World& world, Core::GameObject& hud, BuyHeal& healer) {
    // High in the screen: the healer's label lies below the player standing in its zone.
    Core::GameObject& object = Place(Child(world, "BuyHeal", &hud), 960, 850);
    auto& button = object.AddComponent<UI::Button>();
    AddText(world, object, "Label", fmt::format("Heal: {}", healer._price), 40.0f);
    button.OnClick.AddListener(healer, [&healer] { healer.Buy(); });
    object.SetActive(false);
    return button;
}

} // namespace

HubSceneObjects BuildHubScene(Core::World& world, const HubContent& content) {
    HubSceneObjects built;
    if (!content.Data) {
        Core::Log::Error("The hub scene has no data; nothing was built");
        return built;
    }
    const HubSceneData& data = *content.Data;
    // Woken last, so its start finds every link in place.
    Core::GameObject& modeObject = world.CreateGameObject("Hub");
    modeObject.SetActive(false);
    auto& hub = modeObject.AddComponent<Hub>();
    hub._valuesBalancer = content.Balancer;
    hub._playerTemplate = content.PlayerTemplate;
    hub._services = content.Services;
    auto& healer = modeObject.AddComponent<BuyHeal>();
    healer._valuesBalancer = content.Balancer;
    healer._price = data.HealPrice;

    BuildGround(world, data);
    BindZones(world, hub, data, built);
    hub._camera = BuildCamera(world).Rig;
    Core::GameObject& hud = world.CreateGameObject("HUD");
    hub._inputUI = BuildControls(world, hud, content.Input);
    // Nothing fights here, and the buttons would cover the menu zone's label.
    if (Core::GameObject* actions = hub._inputUI->GetGameObject().FindChild("Actions"))
        actions->SetActive(false);
    AddFloatingTexts(world, hud);
    UI::Button& buyHill = BuildBuyHill(world, hud, healer);
    hub._buyHill = buyHill;

    built.Mode = hub;
    built.BuyHill = buyHill;
    built.Healer = healer;
    modeObject.SetActive(true);
    return built;
}

} // namespace Modes
