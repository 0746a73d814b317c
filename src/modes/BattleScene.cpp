/*
 * Turns plain battle data into live, linked objects. BuildBattleScene calls the local builders in
 * turn: the maps yield roots and heap anchors, then the pathfinder, camera, HUD and helpers are
 * made around one BattleRoyale object, which receives links to many of them. The usual pattern is
 * to switch an object off, add and fill its components, then switch it on, so that waking finds
 * the fields set. RegisterBattleScene hands the whole build to the scene manager.
 */
#include "modes/BattleScene.h"

#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/DamageBoost.h"
#include "abilities/changers/PickupableSC.h"
#include "abilities/changers/SpeedBoost.h"
#include "abilities/console/BuffViaConsole.h"
#include "abilities/console/ExpViaConsole.h"
#include "abilities/console/PercViaConsole.h"
#include "ai/AiInput.h"
#include "ai/senses/SceneInfoCleaner.h"
#include "ai/senses/VisibilityObserver.h"
#include "characters/BodyControl.h"
#include "characters/PlayerCharacterInput.h"
#include "characters/actions/StatsChanger.h"
#include "levelup/PlayerLevelUp.h"
#include "modes/BRMapSwitcher.h"
#include "modes/BattleLayers.h"
#include "modes/BattleResultRecorder.h"
#include "modes/BattleRoyale.h"
#include "modes/BattleRoyaleVisualer.h"
#include "modes/BotDeathDisabler.h"
#include "modes/CameraShakeHandler.h"
#include "modes/PickupableAnchor.h"
#include "modes/PickupablesSpawner.h"
#include "modes/PlayerConsoleTargets.h"
#include "modes/RewardWindowPause.h"
#include "modes/SceneParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/CameraNoise.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/media/VirtualCamera.h"
#include "platform/navigation/PathFollowingAgent.h"
#include "platform/navigation/PathRequester.h"
#include "platform/navigation/ScenePathfinder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <string>

namespace Modes {

namespace {

using namespace SceneParts;

// Cells of border kept outside the largest map, so no walkable cell lies beyond any map's edge.
constexpr float BorderMargin = 2.0f;
constexpr float BorderHeight = 3.0f;
constexpr int KillLogLines = 4;
constexpr int TopKillersRows = 3;
// The kill messages: the first kill, then streaks of 2, 3, 4 and longer.
constexpr const char* KillMessages[] = {"First kill!", "Two in a row!", "Three in a row!", "Four in a row!",
                                        "Unstoppable!"};

void AddGround(Core::World& world, Core::GameObject& map, const BattleMapData& data) {
    AddFloor(world, map, BattleLayers::Ground, data.GroundSize, data.GroundColor);
    AddHorizon(world, map, data.GroundColor);
}

// Fills the ring between the map's edge and the grid's edge, so the map is walled in and every
// cell beyond its edge is blocked.
void AddBorder(Core::World& world, Core::GameObject& map, float half, float extent) {
    const Media::Color stone{0.35f, 0.33f, 0.3f};
    // With half 35 and extent 37 the depth is 2 and the middle 36, so each wall covers 35 to 37
    // from the origin. extent must exceed half, or the walls would have no depth.
    const float depth = extent - half;
    const float middle = (extent + half) * 0.5f;
    struct Side {
        Core::Vector3 Position;
        Core::Vector3 Size;
    };
    // The two walls at the z ends run the full 2 * extent and take the corners; the two at the x
    // ends are only 2 * half long and fit between them. That closes the square with no gap and no
    // overlap.
    const Side sides[] = {
        {{0.0f, 0.0f, middle}, {2 * extent, BorderHeight, depth}},
        {{0.0f, 0.0f, -middle}, {2 * extent, BorderHeight, depth}},
        {{middle, 0.0f, 0.0f}, {depth, BorderHeight, 2 * half}},
        {{-middle, 0.0f, 0.0f}, {depth, BorderHeight, 2 * half}},
    };
    for (const Side& side : sides)
        AddBlock(world, map, "Border", BattleLayers::Obstacle, side.Position, side.Size, 0.0f, "box", stone);
}

// Makes one heap anchor under the map. An entry whose pickup id is unknown is logged and skipped
// while the rest of the bag is still added; without a FindPickup function every entry goes that
// way and the bag gets nothing.
PickupableAnchor& AddHeap(Core::World& world, Core::GameObject& map, const BattleHeapData& heap, int index,
                          const BattleContent& content) {
    Core::GameObject& object = Child(world, fmt::format("Heap {}", index), &map);
    object.GetTransform().SetPosition(heap.Position);
    auto& anchor = object.AddComponent<PickupableAnchor>();
    for (const BattleBagEntry& entry : heap.Bag) {
        const Core::GameObject* pickup = content.FindPickup ? content.FindPickup(entry.Pickup) : nullptr;
        if (!pickup) {
            Core::Log::Error("Heap {} of map '{}' names pickup '{}', which does not exist", index, map.Name(),
                             entry.Pickup);
            continue;
        }
        anchor._possibleBuffs.Add(Core::Ref<const Core::GameObject>(pickup), entry.Weight);
    }
    anchor._possibleBuffs.Reorder();
    // The flag, not the number, tells whether the heap has its own value: a missing count stores
    // false and 1, a count of 1 stores true and 1. The radius below works alike.
    anchor._overrideWithOwnCount = heap.Count.has_value();
    anchor._ownCount = heap.Count.value_or(1);
    anchor._overrideWithOwnRadius = heap.Radius.has_value();
    anchor._ownRadius = heap.Radius.value_or(1);
    return anchor;
}

struct BuiltMap {
    Core::GameObject* Root = nullptr;
    std::vector<Core::Ref<PickupableAnchor>> Anchors;
};

// Builds one map under a root of its own, so switching the root takes its ground, border,
// obstacles and heaps along. extent is shared by all maps, so smaller maps get thicker borders: at
// extent 37 a ground of 70 has walls 2 deep, one of 50 walls 12 deep.
BuiltMap BuildMap(Core::World& world, Core::GameObject& maps, const BattleMapData& data, int id, float extent,
                  const BattleContent& content) {
    Core::GameObject& root = Child(world, data.Name, &maps);
    // The switcher turns map 0 off and the chosen one on, so every other map starts off.
    root.SetActive(id == 0);
    AddGround(world, root, data);
    AddBorder(world, root, data.GroundSize * 0.5f, extent);
    // Pools and solids count separately from 1: solid, pool, solid become Obstacle 1, Pool 1 and
    // Obstacle 2.
    int solids = 0;
    int pools = 0;
    for (const BattleObstacleData& obstacle : data.Obstacles) {
        const bool water = obstacle.Kind == BattleObstacleKind::Water;
        const std::string name = water ? fmt::format("Pool {}", ++pools) : fmt::format("Obstacle {}", ++solids);
        // The layer decides whom the block stops. The ground graph avoids both layers, the flying
        // graph only Obstacle, and BuildBattleScene turns off collisions between Water and the two
        // sides.
        AddBlock(world, root, name, water ? BattleLayers::Water : BattleLayers::Obstacle, obstacle.Position,
                 obstacle.Size, obstacle.RotationY, obstacle.Shape, obstacle.Color);
    }
    BuiltMap built{&root, {}};
    for (size_t i = 0; i < data.Heaps.size(); ++i)
        built.Anchors.emplace_back(AddHeap(world, root, data.Heaps[i], static_cast<int>(i), content));
    return built;
}

// Half the side of the one grid that serves every map: the largest ground's half plus the margin
// in cells. Grounds of 70 and 50 with cells of 1 give 35 + 2 = 37.
float GridExtent(const BattleSceneData& data) {
    float half = 0.0f;
    for (const BattleMapData& map : data.Maps)
        half = std::max(half, map.GroundSize * 0.5f);
    return half + BorderMargin * data.Grid.CellSize;
}

Navigation::ScenePathfinder& BuildPathfinder(Core::World& world, const BattleSceneData& data) {
    const float extent = GridExtent(data);
    // Rounds up so the grid does not end short of the border. A ground of 70 with cells of 1.5
    // gives an extent of 38, and 76 / 1.5 = 50.67 becomes 51 cells; the surplus half unit falls on
    // the positive sides, as the origin stays at -extent. CellSize must be above zero.
    const int cells = static_cast<int>(std::ceil(2.0f * extent / data.Grid.CellSize));
    Navigation::GridGraphSettings ground;
    ground.Name = std::string(GroundGraphName);
    ground.Origin = {-extent, 0.0f, -extent};
    ground.Width = cells;
    ground.Depth = cells;
    ground.CellSize = data.Grid.CellSize;
    ground.Clearance = data.Grid.Clearance;
    ground.ObstacleMask = Physics::LayerMask::Of({BattleLayers::Obstacle, BattleLayers::Water});
    // Copied once ground is complete, so both graphs share size and place and only the differences
    // are set again. With Water out of the mask, pools stay open to this graph.
    Navigation::GridGraphSettings flying = ground;
    flying.Name = std::string(FlyingGraphName);
    flying.ObstacleMask = Physics::LayerMask::Of({BattleLayers::Obstacle});

    Core::GameObject& object = world.CreateGameObject("Pathfinder");
    object.SetActive(false);
    object.AddComponent<Navigation::ScenePathfinder>()._graphs = {ground, flying};
    object.SetActive(true);
    return *object.GetComponent<Navigation::ScenePathfinder>();
}

// Makes one effect for each map in map order, so an effect's index is the map id. They hang under
// a root of their own rather than under the maps, so switching a map off does not switch off its
// effect.
std::vector<Core::Ref<Media::ParticleEffect>> BuildAmbient(Core::World& world, const BattleSceneData& data) {
    Core::GameObject& root = world.CreateGameObject("Ambient");
    std::vector<Core::Ref<Media::ParticleEffect>> effects;
    for (const BattleMapData& map : data.Maps) {
        Core::GameObject& object = Child(world, map.Ambient.Name, &root);
        object.SetActive(false);
        auto& effect = object.AddComponent<Media::ParticleEffect>();
        effect._duration = map.Ambient.Duration;
        effect._looping = map.Ambient.Looping;
        object.SetActive(true);
        effects.emplace_back(effect);
    }
    return effects;
}

void BuildKillFeed(Core::World& world, Core::GameObject& hud, BattleRoyale& mode) {
    Core::GameObject& log = Place(Child(world, "KillLog", &hud), 300, 900);
    for (int i = 0; i < KillLogLines; ++i)
        mode._battleLogTexts.emplace_back(AddText(world, log, fmt::format("Line {}", i), "", 24.0f));

    Core::GameObject& messages = Place(Child(world, "KillMessages", &hud), 960, 800);
    for (const char* message : KillMessages) {
        UI::Text& text = AddText(world, messages, message, message, 48.0f);
        Core::GameObject& entry = text.GetGameObject();
        // Entries follow the order of KillMessages: index 0 is the first kill, 1 a streak of two,
        // 4 a streak longer than four. Each starts hidden.
        entry.SetActive(false);
        mode._fbKSAnimations.emplace_back(entry.AddComponent<UI::UiAnimation>());
    }

    Core::GameObject& board = Place(Child(world, "TopKillers", &hud), 1680, 900);
    for (int i = 0; i < TopKillersRows; ++i) {
        Core::GameObject& row = Child(world, fmt::format("Row {}", i), &board);
        mode._topKillersTexts.emplace_back(AddText(world, row, "Text", "", 24.0f));
    }
}

void BuildHud(Core::World& world, BattleRoyale& mode, const BattleContent& content) {
    Core::GameObject& hud = world.CreateGameObject("HUD");
    mode._inputUI = BuildControls(world, hud, content.Input);
    mode._alivesCountText = AddText(world, hud, "AlivesCount", "", 32.0f);
    Place(mode._alivesCountText->GetGameObject(), 960, 1030);
    // The countdown and the result grow as they show; high in the screen, they stay off the
    // player, whom the camera keeps in the middle.
    mode._rSGText = AddText(world, hud, "Countdown", "", 96.0f);
    Place(mode._rSGText->GetGameObject(), 960, 870);
    UI::Text& result = AddText(world, hud, "StageCleared", "", 72.0f);
    Place(result.GetGameObject(), 960, 880);
    result.GetGameObject().SetActive(false);
    mode._stageClearedText = result;
    Core::GameObject& fade = Child(world, "Fade", &hud);
    // Starts both off and fully transparent, so switching the object on shows nothing until the
    // alpha is raised.
    fade.SetActive(false);
    mode._fadeImage = fade.AddComponent<UI::Image>();
    mode._fadeImage->_color = Media::Color::Black().WithAlpha(0.0f);
    // The countdown and the result are the screen's, heard wherever the camera is.
    auto& announcer = Child(world, "Announcer", &hud).AddComponent<Media::AudioSource>();
    announcer._output = Media::AudioGroup::Ui;
    mode._announcer = announcer;
    BuildKillFeed(world, hud, mode);
    AddFloatingTexts(world, hud);
}

// The debug console's commands for trying things in a running match, aimed at the player.
void BuildConsoleCommands(Core::World& world, const BattleContent& content) {
    Core::GameObject& object = world.CreateGameObject("ConsoleCommands");
    object.SetActive(false);
    auto& buffs = object.AddComponent<Abilities::BuffViaConsole>();
    buffs._buffArray = content.ConsoleBuffs;
    auto& exp = object.AddComponent<Abilities::ExpViaConsole>();
    auto& percs = object.AddComponent<Abilities::PercViaConsole>();
    percs.IncreaseHealthEffect = content.ConsoleHealthEffect;
    percs.IncreaseSpeedEffect = content.ConsoleSpeedEffect;
    percs.IncreaseDamageEffect = content.ConsoleDamageEffect;
    auto& targets = object.AddComponent<PlayerConsoleTargets>();
    targets._buffs = buffs;
    targets._exp = exp;
    object.SetActive(true);
}

void BuildResultRecorder(Core::World& world, BattleRoyale& mode, const BattleContent& content) {
    Core::GameObject& object = world.CreateGameObject("BattleResultRecorder");
    object.SetActive(false);
    auto& recorder = object.AddComponent<BattleResultRecorder>();
    recorder._battleRoyale = mode;
    // Without a balancer the recorder gets null values; the check keeps the build from reading
    // through a null pointer.
    recorder._values = content.Balancer ? content.Balancer->Values : nullptr;
    object.SetActive(true);
}

RewardWindowPause& BuildRewardPause(Core::World& world, BattleRoyale& mode) {
    Core::GameObject& object = world.CreateGameObject("RewardWindowPause");
    object.SetActive(false);
    auto& pause = object.AddComponent<RewardWindowPause>();
    pause._battleRoyale = mode;
    object.SetActive(true);
    return pause;
}

// Makes the disc and a separate object that drives it. The disc's x and z scale start at 0, so it
// has no area until the visualer first applies a zone. Its y scale of 0.05 must be set before the
// visualer wakes, because Awake reads it as the height to keep.
BattleRoyaleVisualer& BuildZoneRing(Core::World& world, BattleRoyale& mode) {
    Core::GameObject& ring = world.CreateGameObject("ZoneRing");
    // A flat disc of diameter 1: the visualer scales it to the zone.
    ring.GetTransform().SetLocalScale({0.0f, 0.05f, 0.0f});
    AddLook(ring, "cylinder", {0.3f, 0.6f, 1.0f, 0.25f}, Core::Vector3::One());

    Core::GameObject& object = world.CreateGameObject("ZoneVisualer");
    object.SetActive(false);
    auto& visualer = object.AddComponent<BattleRoyaleVisualer>();
    visualer._battleRoyale = mode;
    visualer._radious = ring;
    object.SetActive(true);
    return visualer;
}

// Tries three sources in order: a handler already alive, a copy of the template, then a bare one
// filled from the balancer and library. The first test stops a second handler from being added
// beside one that survived an earlier scene.
void EnsurePlayerLevelUp(Core::World& world, const BattleContent& content) {
    if (Progression::PlayerLevelUp::Instance(world))
        return;
    if (const Core::GameObject* original = content.PlayerLevelUpTemplate.Get()) {
        world.Instantiate(*original);
        return;
    }
    Core::GameObject& object = world.CreateGameObject("PlayerLevelUp");
    object.SetActive(false);
    auto& levelUp = object.AddComponent<Progression::PlayerLevelUp>();
    levelUp._playerSaveData = content.Balancer;
    levelUp._monsterLibrary = content.Library;
    object.SetActive(true);
}

// Makes the spawner with its path requester on the same object. content.Data must be set, which
// BuildBattleScene has checked. anchors holds the heaps of every map, those now switched off
// included.
PickupablesSpawner& BuildSpawner(Core::World& world, BattleRoyale& mode, Navigation::ScenePathfinder& pathfinder,
                                 std::vector<Core::Ref<PickupableAnchor>> anchors, const BattleContent& content) {
    const BattlePickupSettings& settings = content.Data->Pickups;
    Core::GameObject& object = world.CreateGameObject("Pickups");
    object.SetActive(false);
    auto& requester = object.AddComponent<Navigation::PathRequester>();
    auto& spawner = object.AddComponent<PickupablesSpawner>();
    spawner._valuesBalancer = content.Balancer;
    spawner._battleRoyale = mode;
    spawner._map = pathfinder;
    spawner._pathRequester = requester;
    spawner._anchors = std::move(anchors);
    spawner._heapsMinScale = settings.HeapsMinScale;
    spawner._heapsMaxScale = settings.HeapsMaxScale;
    spawner._heapsRadius = settings.HeapsRadius;
    spawner._roadSpawnChance = settings.RoadSpawnChance;
    spawner._roadsDencity = settings.RoadsDencity;
    spawner._roadJitter = settings.RoadJitter;
    // Calling an empty std::function throws, so each lookup is tested first; without it the fields
    // keep their defaults. An unknown Generic id likewise leaves _pickupableSC alone, while the
    // ExpSphere result is stored even when null.
    if (content.FindPickup) {
        if (const Core::GameObject* generic = content.FindPickup(settings.Generic))
            spawner._pickupableSC = generic->GetComponent<Abilities::PickupableSC>();
        spawner._onMapExpBuff = content.FindPickup(settings.ExpSphere);
    }
    if (content.FindChanger)
        spawner._expBuff = content.FindChanger(settings.RoadChanger);
    object.SetActive(true);
    return spawner;
}

void SetModeFields(BattleRoyale& mode, const BattleContent& content) {
    const BattleModeSettings& settings = content.Data->Mode;
    mode._debugMode = settings.DebugMode;
    mode._valuesBalancer = content.Balancer;
    mode._playerTemplate = content.PlayerTemplate;
    mode._botTemplate = content.BotTemplate;
    mode._aiSceneInfo = content.SceneInfo;
    mode._maxBotsOnSceneCount = settings.MaxBotsOnScene;
    mode._startingZoneRadius = settings.StartingZoneRadius;
    mode._minimalZoneRadius = settings.MinimalZoneRadius;
    mode._zoneSpeed = settings.ZoneSpeed;
    mode._outZoneDamage = settings.OutZoneDamage;
    mode._services = content.Services;
}

} // namespace

// Changes the template itself, so every copy made later carries the controller. A second call
// stops at the AiInput test, which means the balancer and scene info of the first call stay. A
// template with no child is logged and left as it was.
void EquipBotTemplate(Core::GameObject& botTemplate, Progression::ValuesBalancer* balancer, AI::SceneInfo* sceneInfo) {
    if (botTemplate.ChildCount() == 0) {
        Core::Log::Error("Bot template '{}' has no first child for its controller", botTemplate.Name());
        return;
    }
    Core::GameObject& senses = botTemplate.GetChild(0);
    if (senses.GetComponent<AI::AiInput>())
        return;
    // Template objects never wake, so the controller first wakes in each spawned copy.
    senses.AddComponent<Navigation::PathFollowingAgent>();
    senses.AddComponent<Navigation::PathRequester>();
    auto& ai = senses.AddComponent<AI::AiInput>();
    ai._valuesBalancer = balancer;
    ai.SceneInfo = sceneInfo;
    senses.AddComponent<BotDeathDisabler>();

    // Each link here may be missing: no body control, current body or renderer means no observer
    // is added. The observer goes on the renderer's own object, and a body that already has one
    // gets no second.
    const auto* control = botTemplate.GetComponent<Characters::BodyControl>();
    Core::GameObject* body = control ? control->CurrentBody.Get() : nullptr;
    auto* renderer = body ? body->GetComponentInChildren<Media::Renderer>(true) : nullptr;
    if (renderer && !body->GetComponentInChildren<AI::VisibilityObserver>(true))
        renderer->GetGameObject().AddComponent<AI::VisibilityObserver>();
}

// Builds everything in dependency order and returns references to the main objects. With no data
// or no maps it logs, creates nothing and returns the result unfilled. content itself is only
// read, yet the bot template it points to is changed.
BattleSceneObjects BuildBattleScene(Core::World& world, const BattleContent& content) {
    BattleSceneObjects built;
    if (!content.Data || content.Data->Maps.empty()) {
        Core::Log::Error("The battle scene has no map data; nothing was built");
        return built;
    }
    const BattleSceneData& data = *content.Data;
    if (Core::GameObject* bot = content.BotTemplate.Get())
        EquipBotTemplate(*bot, content.Balancer, content.SceneInfo);
    if (Physics::PhysicsWorld* physics = Physics::PhysicsWorld::Of(world)) {
        // The pools must not stop the sides.
        physics->SetLayerCollision(BattleLayers::Water, BattleLayers::PlayerSide, false);
        physics->SetLayerCollision(BattleLayers::Water, BattleLayers::BotSide, false);
        // Every layer is written, Sensing itself included, so Sensing collides with the two sides
        // and nothing else, whatever was set before.
        for (int layer = 0; layer < Physics::LayerMask::LayerCount; ++layer)
            physics->SetLayerCollision(BattleLayers::Sensing, layer,
                                       layer == BattleLayers::PlayerSide || layer == BattleLayers::BotSide);
    }

    // Made first and woken last: its preparation starts the moment it wakes, so everything it
    // links to must be in place.
    Core::GameObject& modeObject = world.CreateGameObject("BattleRoyale");
    modeObject.SetActive(false);
    auto& mode = modeObject.AddComponent<BattleRoyale>();
    SetModeFields(mode, content);

    Core::GameObject& mapsRoot = world.CreateGameObject("Maps");
    std::vector<Core::Ref<PickupableAnchor>> anchors;
    // BuildPathfinder works out the same extent from the same data, so the borders reach the
    // grid's edge. A smaller value here would leave open cells behind the walls.
    const float extent = GridExtent(data);
    for (size_t id = 0; id < data.Maps.size(); ++id) {
        BuiltMap map = BuildMap(world, mapsRoot, data.Maps[id], static_cast<int>(id), extent, content);
        built.Maps.emplace_back(map.Root);
        anchors.insert(anchors.end(), map.Anchors.begin(), map.Anchors.end());
    }
    Navigation::ScenePathfinder& pathfinder = BuildPathfinder(world, data);
    mode._map = pathfinder;
    mode._visualDebris = BuildAmbient(world, data);
    const CameraRig camera = BuildCamera(world);
    mode._camera = camera.Rig;
    mode._cameraShaker = camera.Shaker;
    BuildHud(world, mode, content);
    built.Visualer = BuildZoneRing(world, mode);

    EnsurePlayerLevelUp(world, content);
    built.RewardPause = BuildRewardPause(world, mode);
    BuildResultRecorder(world, mode, content);
    BuildConsoleCommands(world, content);
    Core::GameObject& cleaner = world.CreateGameObject("SceneInfoCleaner");
    cleaner.SetActive(false);
    cleaner.AddComponent<AI::SceneInfoCleaner>()._sceneInfo = content.SceneInfo;
    cleaner.SetActive(true);

    Core::GameObject& switcherObject = world.CreateGameObject("MapSwitcher");
    switcherObject.SetActive(false);
    auto& switcher = switcherObject.AddComponent<BRMapSwitcher>();
    switcher._values = content.Balancer ? content.Balancer->Values : nullptr;
    // Copied, not moved, because the caller also receives the list. Maps were added in data order,
    // so the index is the map id.
    switcher._maps = built.Maps;
    switcherObject.SetActive(true);
    PickupablesSpawner& spawner = BuildSpawner(world, mode, pathfinder, std::move(anchors), content);

    // Filled before the mode is switched on below, since its preparation starts on waking. The
    // switcher is listed ahead of the spawner; pickups belong on the map that the switcher turns
    // on, so keep this order.
    mode._prepareGameSystems = {Core::Ref<PrepareGameSystem>(&switcher), Core::Ref<PrepareGameSystem>(&spawner)};
    built.Mode = mode;
    built.MapSwitcher = switcher;
    built.Spawner = spawner;
    built.Pathfinder = pathfinder;
    modeObject.SetActive(true);
    return built;
}

// The builder owns its copy of content, so it can run on each load after the caller's copy is
// gone. The shared Data stays alive with it, but the raw pointers and references inside do not
// keep their targets alive. The returned scene objects are dropped here.
void RegisterBattleScene(Scenes::SceneManager& scenes, BattleContent content) {
    scenes.Register(std::string(BattleSceneName),
                    [content = std::move(content)](Core::World& world) { BuildBattleScene(world, content); });
}

} // namespace Modes
