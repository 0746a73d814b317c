#pragma once

#include "modes/BattleSceneData.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Abilities {
class ChangeMaxHealth;
class DamageBoost;
class SpeedBoost;
class StatsChanger;
} // namespace Abilities
namespace AI {
class SceneInfo;
}
namespace Characters {
class InputReader;
}
namespace Core {
class GameObject;
class World;
} // namespace Core
namespace Navigation {
class ScenePathfinder;
}
namespace Progression {
class MonsterLibrary;
class ValuesBalancer;
} // namespace Progression
namespace Scenes {
class SceneManager;
}

namespace Modes {

class BattleRoyale;
class BattleRoyaleVisualer;
class BRMapSwitcher;
class IBattleServices;
class PickupablesSpawner;
class RewardWindowPause;

// What a battle scene is built from; nothing of it is owned by the scene. The data assets
// (balancer, library, input relay, scene info) and the templates outlive every scene.
struct BattleContent {
    std::shared_ptr<const BattleSceneData> Data;
    // Its Values must link the saved values.
    Progression::ValuesBalancer* Balancer = nullptr;
    const Progression::MonsterLibrary* Library = nullptr;
    Core::Ref<Core::GameObject> PlayerTemplate;
    // The first battle scene gives it its controller (see EquipBotTemplate).
    Core::Ref<Core::GameObject> BotTemplate;
    // Pickup templates and the changers they give, by pickup id.
    std::function<const Core::GameObject*(std::string_view)> FindPickup;
    std::function<Abilities::StatsChanger*(std::string_view)> FindChanger;
    Characters::InputReader* Input = nullptr;
    AI::SceneInfo* SceneInfo = nullptr;
    // The player's level-up handler with its reward windows, copied into the scene when no
    // handler is alive (it keeps itself across loads); without it a bare handler is made.
    Core::Ref<Core::GameObject> PlayerLevelUpTemplate;
    // Null: the world's, else the mode's defaults.
    IBattleServices* Services = nullptr;
    // What the debug console's commands hand out: the changers "add.buff" attaches, by index,
    // and the changers the perk commands' perks attach.
    std::vector<Core::Ref<Abilities::StatsChanger>> ConsoleBuffs;
    Core::Ref<Abilities::ChangeMaxHealth> ConsoleHealthEffect;
    Core::Ref<Abilities::SpeedBoost> ConsoleSpeedEffect;
    Core::Ref<Abilities::DamageBoost> ConsoleDamageEffect;
};

// The main objects of a built battle scene.
struct BattleSceneObjects {
    Core::Ref<BattleRoyale> Mode;
    Core::Ref<BRMapSwitcher> MapSwitcher;
    Core::Ref<PickupablesSpawner> Spawner;
    Core::Ref<Navigation::ScenePathfinder> Pathfinder;
    Core::Ref<BattleRoyaleVisualer> Visualer;
    Core::Ref<RewardWindowPause> RewardPause;
    // Index = map id; map 0 on, the others off.
    std::vector<Core::Ref<Core::GameObject>> Maps;
};

// The scene name the loader uses.
inline constexpr std::string_view BattleSceneName = "Battle";
// Names of the two graphs: the ground, and the one flying characters path over.
inline constexpr std::string_view GroundGraphName = "Ground";
inline constexpr std::string_view FlyingGraphName = "Flying entities";

// Creates the battle scene in the world's active scene: the maps (map 0 on, the others off),
// the pathfinder with the ground and flying graphs over them, the mode with its map switcher
// and pickup spawner, the zone ring, camera, HUD and kill feed. Content without data gets an
// error in the log and an empty scene.
BattleSceneObjects BuildBattleScene(Core::World& world, const BattleContent& content);
// Registers the builder under "Battle".
void RegisterBattleScene(Scenes::SceneManager& scenes, BattleContent content);

// Gives the bot template what the mode needs of a bot: a controller (path requester and
// follower included) on its first child and a visibility observer on its body. A template that
// has a controller already is left alone.
void EquipBotTemplate(Core::GameObject& botTemplate, Progression::ValuesBalancer* balancer, AI::SceneInfo* sceneInfo);

} // namespace Modes
