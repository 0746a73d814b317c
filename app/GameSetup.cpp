/*
 * Puts one run of the game together inside a single engine world: it loads the designer files,
 * ties them to the save, and prepares the templates, lasting objects and scene builders that later
 * scene loads use. LoadContent fills the content structs, and the builders from RegisterScenes
 * read them at each load. Those structs hold plain pointers to members here and to parts of the
 * save, so this object must outlive its scenes and the save must outlive this object. The
 * destructor unloads the scenes first, then takes back what it lent to the save.
 */
#include "GameSetup.h"

#include "abilities/AbilityKindBuilders.h"
#include "abilities/changers/PickupableSC.h"
#include "characters/Character.h"
#include "characters/actions/StatsChanger.h"
#include "content/BattleSceneLoader.h"
#include "content/HubSceneLoader.h"
#include "content/MenuSceneLoader.h"
#include "content/MonsterLibraryLoader.h"
#include "levelup/BotLevelUp.h"
#include "levelup/PercRewardGiver.h"
#include "levelup/PlayerLevelUp.h"
#include "levelup/RandomMonsterCard.h"
#include "levelup/RewardWindows.h"
#include "menu/CharacterSounds.h"
#include "menu/FancyLoad.h"
#include "menu/LoadSceenDisplayer.h"
#include "menu/Lobby.h"
#include "menu/SoundBoard.h"
#include "modes/BattleRoyale.h"
#include "platform/core/Log.h"
#include "platform/navigation/LandmarkCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/LevelSystem.h"
#include "services/AdAnalyticsEvents.h"
#include "services/AdNetworkAdapter.h"
#include "services/AdsWork.h"
#include "services/EventSenderManager.h"

#include <algorithm>
#include <cstdlib>

namespace App {

std::filesystem::path AssetsFolder() {
    // A variable that is set but empty counts as unset, so the folder fixed at build time is used.
    if (const char* fromEnvironment = std::getenv("MR_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return MR_ASSETS_DIR;
}

namespace {

// Lets the constructor's initializer list build the world from a bare seed, as the seed has to be
// in the options before the world exists.
Core::WorldOptions SeededOptions(uint64_t seed) {
    Core::WorldOptions options;
    options.Seed = seed;
    return options;
}

// The hub is the calm between two stages: it keeps the lobby's loop.
std::vector<std::pair<std::string, std::string>> SceneMusic() {
    // Both MakeSoundBoard and SoundNames read this table, so a loop added here is played and also
    // listed among the sounds.
    return {{std::string(Menu::MenuSceneName), "music/lobby"},
            {std::string(Modes::HubSceneName), "music/lobby"},
            {std::string(Modes::BattleSceneName), "music/battle"}};
}

} // namespace

// Members are initialized in the order the header declares them, not in the order written here.
// _world has to stay ahead of the parts that take it, and _serviceSettings ahead of _adsNetwork,
// which reads its Network value. A save that is not persistent gives the analytics an empty path
// instead of a folder.
GameSetup::GameSetup(SaveSession& save, uint64_t seed, const std::filesystem::path& assets)
    : _save(save), _world(SeededOptions(seed)), _physics(_world), _visibility(_world), _scenes(_world),
      _reachability(_world), _serviceSettings(Content::ServiceSettings::Load(assets / "services.json")),
      _adsNetwork(_world, _serviceSettings.Network),
      _analytics(_world, save.IsPersistent() ? save.DataFolder() : std::filesystem::path()), _haptics(_world),
      _console(_world), _uiFeedback(_world), _bodies(_world), _services(_world) {
    // The balancing draws from this world and reads its clock, so a seeded run replays.
    _save.Balancer().SetRandom(&_world.GetRandom());
    _save.Balancer().SetClock(&_world.Clock());
    // The maps' landmark tables are kept beside the save, built once (see LandmarkCache).
    Navigation::LandmarkCache::SetFolder(save.IsPersistent() ? save.DataFolder() / "cache" : std::filesystem::path());
    // The preferences and the battle services are put on the world before LoadContent and the Make
    // steps create the first objects, so those can already find them.
    _world.SetService<Store::PreferencesStore>(&_save.Preferences());
    _bindings.UsePreferences(&_save.Preferences());
    _world.SetService<Modes::IBattleServices>(&_services);
    LoadContent(assets);
    MakeServiceManagers();
    MakeSoundBoard();
    ApplySavedAudioLevels();
    RegisterScenes();
}

GameSetup::~GameSetup() {
    // Everything that still listens to the relay or the services goes before them.
    UnloadAllScenes();
    // The cache folder is set through a static call and so is shared by the whole process. It is
    // cleared only while it still holds this run's value, which leaves alone a folder that another
    // setup has put there since.
    if (_save.IsPersistent() && Navigation::LandmarkCache::Folder() == _save.DataFolder() / "cache")
        Navigation::LandmarkCache::SetFolder({});
    // The save lives on after this object, but the random source and the clock belong to _world
    // and go with it. Without these two calls the balancer would keep dangling pointers.
    _save.Balancer().SetRandom(nullptr);
    _save.Balancer().SetClock(nullptr);
}

// The active scene goes first, while the objects kept across loads, such as the sound board, are
// still there for it; the templates go last.
void GameSetup::UnloadAllScenes() {
    _world.UnloadScene(_world.ActiveSceneId());
    _world.UnloadScene(Core::KeptAcrossLoadsSceneId);
    _world.UnloadScene(Core::TemplateSceneId);
}

void GameSetup::LoadContent(const std::filesystem::path& assets) {
    Progression::ValuesBalancer& balancer = _save.Balancer();
    // The loading order follows what each step takes in: the characters need the library and the
    // bodies, the rewards need the perks and the library, and the battle scene needs the pickups.
    // Moving a line up can dereference an optional that is still empty.
    _library = Content::LoadMonsterLibrary(assets / "monsters.json");
    _perks = Content::PerkTemplates::Load(assets / "perks.json", _world);
    _bodies.SetPercSource(_perks->AsPercSource());
    Abilities::AbilityKindBuilders::RegisterAll(_bodies);
    _characters =
        Content::CharacterTemplates::Load(assets / "characters.json", {_bodies, _library, &balancer, &_save.Values()});
    _pickups = Content::PickupTemplates::Load(assets / "pickups.json", _world, &balancer);
    _rewards = Content::RewardSettings::Load(assets / "rewards.json", *_perks, _library);
    auto data = std::make_shared<Modes::BattleSceneData>(Content::LoadBattleScene(assets / "maps.json", &*_pickups));

    // EquipBots reads both _characters and _rewards, so it can run only after they are loaded. It
    // changes the bot template itself, the same object that BotTemplate points to below.
    EquipBots();
    MakePercRewardGiver();
    MakePlayerLevelUpTemplate();

    _battleContent.Data = std::move(data);
    // From here on the content points into this object and into the save. A copied GameSetup would
    // still point at the members of the first one.
    _battleContent.Balancer = &balancer;
    _battleContent.Library = &_library;
    _battleContent.PlayerTemplate = _characters->Player();
    _battleContent.BotTemplate = _characters->Bot();
    _battleContent.Input = &_input;
    _battleContent.SceneInfo = &_sceneInfo;
    _battleContent.Services = &_services;
    Content::LinkPickups(_battleContent, *_pickups);
    Content::LinkConsole(_battleContent, *_pickups, *_perks);

    _hubContent.Data = std::make_shared<Modes::HubSceneData>(Content::LoadHubScene(assets / "hub.json"));
    _hubContent.Balancer = &balancer;
    _hubContent.PlayerTemplate = _characters->Player();
    _hubContent.Input = &_input;
    _hubContent.Services = &_services;

    auto menu = std::make_shared<Menu::MenuSceneData>(Content::LoadMenuScene(assets / "menu.json"));
    // The maps are read through _battleContent because the local data pointer was moved from above
    // and is now null. Names are added in the order of Maps.
    for (const Modes::BattleMapData& map : _battleContent.Data->Maps)
        menu->MapNames.push_back(map.Name);
    _menuContent.Data = std::move(menu);
    _menuContent.Balancer = &balancer;
    _menuContent.Library = &_library;
    _menuContent.Mixer = &_mixer;
    _menuContent.Bindings = &_bindings;
    _menuContent.Version = MR_VERSION;
}

// The scene loader with its loading screen (a percentage and a bar), kept across loads.
void GameSetup::MakeLoader() {
    Core::GameObject& loader = _world.CreateGameObject("Loader");
    // The loader stays inactive while its children and components are added and linked, and is
    // switched on at the very end. The screen below it is left inactive, and FancyLoad gets a
    // reference to it.
    loader.SetActive(false);
    Core::GameObject& screen = _world.CreateGameObject("LoadingScreen", &loader);
    screen.SetActive(false);
    auto& displayer = screen.AddComponent<Menu::LoadSceenDisplayer>();
    // Covers the scene being left while the next one loads.
    _world.CreateGameObject("Backdrop", &screen).AddComponent<UI::Image>()._color = {0.08f, 0.1f, 0.16f, 1.0f};
    Core::GameObject& bar = _world.CreateGameObject("Bar", &screen);
    bar.GetTransform().SetLocalPosition({960.0f, 200.0f, 0.0f});
    auto& slider = bar.AddComponent<UI::Slider>();
    slider._interactable = false; // it shows progress; nobody drags it
    displayer._loadSlider = slider;
    Core::GameObject& text = _world.CreateGameObject("Percent", &screen);
    text.GetTransform().SetLocalPosition({960.0f, 260.0f, 0.0f});
    auto& percent = text.AddComponent<UI::Text>();
    percent._fontSize = 48.0f;
    displayer._procentText = percent;
    loader.AddComponent<Menu::FancyLoad>()._loadingScreen = screen;
    loader.SetActive(true);
}

// The ad manager (with its ad analytics) and the analytics manager serve the whole run: both
// keep their objects across scene loads once awake.
void GameSetup::MakeServiceManagers() {
    MakeLoader();
    // The game id is on the world before the Ads object is even created, so it is in place by the
    // time the ad manager becomes active.
    Services::AdNetworkAdapter::SetGameId(_world, _serviceSettings.AdsGameId);
    Core::GameObject& ads = _world.CreateGameObject("Ads");
    ads.SetActive(false);
    ads.AddComponent<Services::AdAnalyticsEvents>();
    auto& manager = ads.AddComponent<Services::AdsWork>();
    // The switches are copied from the settings while the object is inactive, so the manager never
    // runs with its default values.
    manager.UseInterstitial = _serviceSettings.UseInterstitial;
    manager.UseRewarded = _serviceSettings.UseRewarded;
    manager.UseBanner = _serviceSettings.UseBanner;
    manager.EndLevelAdsProbability = _serviceSettings.EndLevelAdsProbability;
    ads.SetActive(true);

    Core::GameObject& analytics = _world.CreateGameObject("Analytics");
    analytics.SetActive(false);
    // The analytics manager gets a plain pointer to the save's balancer, which stays valid because
    // the save outlives this world.
    analytics.AddComponent<Services::EventSenderManager>().SavedData = &_save.Balancer();
    analytics.SetActive(true);
}

// The clicks of the controls and the music of each scene, kept across loads.
void GameSetup::MakeSoundBoard() {
    Core::GameObject& board = _world.CreateGameObject("Sound board");
    board.SetActive(false);
    // Two sources sit on one object, each sent to its own mixer group, so clicks and music follow
    // separate volumes. They are handed to the sound board by name below, as their type alone
    // would not tell them apart.
    auto& ui = board.AddComponent<Media::AudioSource>();
    ui._output = Media::AudioGroup::Ui;
    auto& music = board.AddComponent<Media::AudioSource>();
    music._output = Media::AudioGroup::Music;
    auto& sounds = board.AddComponent<Menu::SoundBoard>();
    sounds._ui = ui;
    sounds._music = music;
    sounds._sceneMusic = SceneMusic();
    // The board is marked as kept before it is switched on, so the first scene load already leaves
    // it in place.
    _world.DontDestroyOnLoad(board);
    board.SetActive(true);
}

// The levels the player chose hold from the first frame, not only once the lobby has opened
// (a run may start straight in a battle).
void GameSetup::ApplySavedAudioLevels() {
    // One saved sound setting drives both the effects and the interface volume; music has its own.
    // The conversion to a mixer level is the lobby's function, so both places give the same level
    // for the same setting.
    const float sound = Menu::Lobby::AudioLevel(_save.Values().Sound());
    _mixer.SetFloat(Media::AudioMixer::SfxVolume, sound);
    _mixer.SetFloat(Media::AudioMixer::UiVolume, sound);
    _mixer.SetFloat(Media::AudioMixer::MusicVolume, Menu::Lobby::AudioLevel(_save.Values().Music()));
    _haptics.SetEnabled(_save.Values().Vibrations());
}

std::vector<std::string> GameSetup::SoundNames() const {
    std::vector<std::string> names;
    for (const auto& card : _library.Monsters) {
        // The library may hold empty entries, and a card may have no ability or an ability without
        // a sound; each of these is passed over.
        if (!card)
            continue;
        names.push_back(card->attackAudio);
        names.push_back(card->dieAudio);
        names.push_back(Menu::CharacterSounds::HurtSound(*card));
        if (card->abilityDescription && !card->abilityDescription->AudioOnUse.empty())
            names.push_back(card->abilityDescription->AudioOnUse);
    }
    for (const char* name :
         {Menu::SoundBoard::ClickSound, Menu::CharacterSounds::LevelUpSound,
          Abilities::PickupableSC::DefaultPickupSound, Modes::MatchFlow::CountdownSound, Modes::MatchFlow::GoSound,
          Modes::MatchFlow::StageClearedSound, Modes::MatchFlow::VictorySound, Modes::MatchFlow::DefeatSound})
        names.emplace_back(name);
    for (const auto& [scene, loop] : SceneMusic())
        names.push_back(loop);
    // std::unique drops only neighbouring duplicates, so the names are sorted first. For example,
    // "music/lobby" is added twice, for the menu and for the hub, and comes out once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Bots get their controller, their starting monster and their automatic rewards; the card
// comes first because the reward handler reads the starting card when it is created.
void GameSetup::EquipBots() {
    Core::GameObject& bot = *_characters->Bot();
    // The components go on the template, so they are part of what the battle makes its bots from.
    Modes::EquipBotTemplate(bot, &_save.Balancer(), &_sceneInfo);
    auto& card = bot.AddComponent<Progression::RandomMonsterCard>();
    card._library = &_library;
    card._maxStartUnit = _rewards->MaxStartUnit;
    auto& rewards = bot.AddComponent<Progression::BotLevelUp>();
    rewards._character = bot.GetComponent<Characters::Character>();
    rewards._characterLevelSystem = bot.GetComponent<Progression::LevelSystem>();
}

void GameSetup::MakePercRewardGiver() {
    Core::GameObject& holder = _world.CreateGameObject("PercRewardGiver");
    holder.SetActive(false);
    holder.AddComponent<Progression::PercRewardGiver>()._percsToReward = _rewards->PercsToReward;
    _world.DontDestroyOnLoad(holder);
    holder.SetActive(true);
}

// The player's reward handler with its two card windows.
void GameSetup::MakePlayerLevelUpTemplate() {
    // Only the address is kept here. The template is built in _world, so the pointer is good until
    // its scene is unloaded.
    _battleContent.PlayerLevelUpTemplate =
        &Progression::BuildPlayerLevelUpTemplate(_world, &_save.Balancer(), &_library);
}

void GameSetup::SetBotsPerStage(int bots) {
    // Changes a copy and then swaps the pointer, so whoever shares the old data keeps the old bot
    // count. After SetBotsPerStage(3), the next battle is built with MaxBotsOnScene at 3.
    auto data = std::make_shared<Modes::BattleSceneData>(*_battleContent.Data);
    data->Mode.MaxBotsOnScene = bots;
    _battleContent.Data = std::move(data);
}

void GameSetup::RegisterScenes() {
    // Each builder captures this and reads its content struct when the scene loads, not when it is
    // registered, so later changes to the content still count. The result replaces the objects of
    // the previous load of that scene.
    _scenes.Register(std::string(Modes::BattleSceneName),
                     [this](Core::World& world) { _battle = Modes::BuildBattleScene(world, _battleContent); });
    _scenes.Register(std::string(Modes::HubSceneName),
                     [this](Core::World& world) { _hub = Modes::BuildHubScene(world, _hubContent); });
    _scenes.Register(std::string(Menu::MenuSceneName),
                     [this](Core::World& world) { _menu = Menu::BuildMenuScene(world, _menuContent); });
}

void ShowTheScreen(Autopilot& pilot, GameSetup& game) {
    // Both callbacks keep a reference to the game and look the objects up anew on each call, so
    // they follow scene changes without being set again. The game must live as long as the pilot
    // may call them.
    pilot.SetZoneSource([&game]() -> std::optional<ZoneView> {
        Modes::BattleRoyale* mode = game.Battle().Mode.Get();
        // No zone is reported when there is no battle mode, nor while one exists but play is not
        // under way.
        if (!mode || !mode->GameIsPlaying())
            return std::nullopt;
        return ZoneView{mode->Info().ZoneCenter, mode->Info().CurrentZoneRadius};
    });
    pilot.SetDestination([&game]() -> std::optional<Core::Vector3> {
        if (const Core::GameObject* zone = game.Hub().BattleZone.Get())
            return zone->GetTransform().Position();
        return std::nullopt;
    });
}

} // namespace App
