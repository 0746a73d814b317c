#pragma once

#include "Autopilot.h"
#include "GameServices.h"
#include "SaveSession.h"
#include "ai/senses/SceneInfo.h"
#include "characters/BodyFactory.h"
#include "characters/InputReader.h"
#include "characters/KeyBindings.h"
#include "content/CharacterTemplates.h"
#include "content/PerkTemplates.h"
#include "content/PickupTemplates.h"
#include "content/RewardSettings.h"
#include "content/ServiceSettings.h"
#include "menu/MenuScene.h"
#include "modes/BattleScene.h"
#include "modes/HubScene.h"
#include "modes/IBattleServices.h"
#include "platform/core/World.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/VisibilitySystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/Reachability.h"
#include "platform/ui/UiFeedback.h"
#include "progression/MonsterLibrary.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace App {

// Where the designer data lives: MR_ASSETS in the environment, else the source tree's assets.
std::filesystem::path AssetsFolder();

// One run of the game: the engine world with its services, the designer data loaded into it,
// and the scenes registered. The headless simulation and the window share it; neither builds
// game rules of its own.
class GameSetup {
public:
    // Throws Content::ContentError (one clear message) when a designer file is bad.
    GameSetup(SaveSession& save, uint64_t seed, const std::filesystem::path& assets);
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;
    // Destroys every scene's objects now (the destructor does it too): an owner whose parts
    // listen to the game calls it first, as objects on their way out still raise events.
    void UnloadAllScenes();

    Core::World& World() { return _world; }
    Scenes::SceneManager& Scenes() { return _scenes; }
    Characters::InputReader& Input() { return _input; }
    // The player's keys, kept in the preferences.
    Characters::KeyBindings& Bindings() { return _bindings; }
    const Progression::MonsterLibrary& Library() const { return _library; }
    // The template the battle and the hub make the player's character from.
    const Core::GameObject* PlayerTemplate() const { return _characters->Player(); }
    SaveSession& Save() { return _save; }
    GameServices& Services() { return _services; }
    SDK::AdsNetwork& AdsNetwork() { return _adsNetwork; }
    SDK::AnalyticsSink& Analytics() { return _analytics; }
    // Real bots per stage in the battles loaded from now on.
    void SetBotsPerStage(int bots);
    // The battle scene loaded last (its objects read absent once it is unloaded).
    const Modes::BattleSceneObjects& Battle() const { return _battle; }
    // The hub loaded last.
    const Modes::HubSceneObjects& Hub() const { return _hub; }
    // The menu loaded last.
    const Menu::MenuSceneObjects& MenuScene() const { return _menu; }
    Media::AudioMixer& Mixer() { return _mixer; }
    // Every sound the game may play: the monsters' voices and cries, the abilities, the
    // screen's signals and the music.
    std::vector<std::string> SoundNames() const;

private:
    void LoadContent(const std::filesystem::path& assets);
    void EquipBots();
    void MakePercRewardGiver();
    void MakePlayerLevelUpTemplate();
    void MakeLoader();
    void MakeServiceManagers();
    void MakeSoundBoard();
    void ApplySavedAudioLevels();
    void RegisterScenes();

    SaveSession& _save;
    Core::World _world;
    Physics::PhysicsWorld _physics;
    Media::VisibilitySystem _visibility;
    Scenes::SceneManager _scenes;
    SDK::Reachability _reachability;
    Content::ServiceSettings _serviceSettings;
    SDK::AdsNetwork _adsNetwork;
    SDK::AnalyticsSink _analytics;
    SDK::Haptics _haptics;
    // The backquote console of the window; the battle's commands register with it.
    SDK::DebugConsole _console;
    Media::AudioMixer _mixer;
    UI::UiFeedback _uiFeedback;
    Characters::BodyFactory _bodies;
    Characters::InputReader _input;
    Characters::KeyBindings _bindings;
    AI::SceneInfo _sceneInfo;
    Progression::MonsterLibrary _library;
    std::optional<Content::PerkTemplates> _perks;
    std::optional<Content::CharacterTemplates> _characters;
    std::optional<Content::PickupTemplates> _pickups;
    std::optional<Content::RewardSettings> _rewards;
    GameServices _services;
    Modes::BattleContent _battleContent;
    Modes::BattleSceneObjects _battle;
    Modes::HubContent _hubContent;
    Modes::HubSceneObjects _hub;
    Menu::MenuContent _menuContent;
    Menu::MenuSceneObjects _menu;
};

// Lets the autopilot see what a player sees of the game: the zone ring in a battle, and the
// battle zone on the hub's ground as the way on.
void ShowTheScreen(Autopilot& pilot, GameSetup& game);

} // namespace App
