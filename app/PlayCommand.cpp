#include "PlayCommand.h"

#include "Autopilot.h"
#include "GameSetup.h"
#include "LobbyAutopilot.h"
#include "SaveSession.h"
#include "SimCommand.h"
#include "WindowModule.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "client/RunWindow.h"
#include "menu/FancyLoad.h"
#include "modes/BattleRoyale.h"
#include "modes/Hub.h"
#include "modes/HubScene.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <system_error>

namespace App {
namespace {

// What one windowed run keeps alive: the save, the game and the autopilot.
struct WindowGame {
    explicit WindowGame(const PlayOptions& options, const std::string& dataDir)
        : Save(dataDir), Game(Save, options.Seed, AssetsFolder()), Pilot(Game.World(), Game.Input(), options.Seed),
          Lobby(Game) {
        ShowTheScreen(Pilot, Game);
        // A person closes a test ad with its button; with the autopilot or for a screenshot nobody
        // is there to, so the ad ends by itself.
        SDK::AdsNetworkSettings ads = Game.AdsNetwork().Settings();
        ads.CloseAutomatically = options.Autopilot || !options.ScreenshotPath.empty() || !options.UiDumpPath.empty();
        Game.AdsNetwork().SetSettings(ads);
    }
    SaveSession Save;
    GameSetup Game;
    Autopilot Pilot;
    LobbyAutopilot Lobby;
};

// The window build keeps its log (warnings and errors, and what each run was) in the data
// folder, the last megabyte or two of it: a longer one moves aside to LOG.1 first.
class WindowLog {
public:
    static constexpr std::uintmax_t KeepBytes = 1024 * 1024;

    explicit WindowLog(const std::string& dataDir) {
        const Store::DataFolderResult folder = Store::DataFolder::Locate(dataDir);
        if (!folder.Ok())
            return; // the save says so too
        const std::filesystem::path path = std::filesystem::path(folder.Path) / "monster-royale.log";
        std::error_code error;
        if (std::filesystem::file_size(path, error) > KeepBytes && !error)
            std::filesystem::rename(path, std::filesystem::path(path).concat(".1"), error);
        _open = Core::Log::OpenFile(path.string());
        if (!_open)
            Core::Log::Warning("the window's log cannot be written to {}", path.string());
    }
    ~WindowLog() {
        if (_open)
            Core::Log::CloseFile();
    }
    WindowLog(const WindowLog&) = delete;
    WindowLog& operator=(const WindowLog&) = delete;

private:
    bool _open = false;
};

Modes::BattleRoyale* ModeOf(WindowGame& g) { return g.Game.Battle().Mode.Get(); }
Modes::Hub* HubOf(WindowGame& g) { return g.Game.Hub().Mode.Get(); }

// A hub opened directly has no character from a won stage, and one made there from the
// template would wear the template's body. So it gets the one a battle would have brought: the
// saved monster's baby, kept across loads, which the hub then takes as the arriving player.
void BringPlayerToHub(WindowGame& g) {
    const Core::GameObject* original = g.Game.PlayerTemplate();
    const Progression::Monster* origin = g.Game.Library().Origin(g.Save.Values().SelectedMonsterBrunch());
    if (!original || !origin)
        return; // the hub makes its own from the template
    Core::World& world = g.Game.World();
    Core::GameObject& object = world.Instantiate(*original);
    world.DontDestroyOnLoad(object);
    object.SetName(g.Save.Values().PlayerName());
    if (auto* character = object.GetComponent<Characters::Character>(); character && character->Control)
        character->Control->SwipeBody(*origin);
}

// A battle opened directly starts at its first stage, as the lobby would start it.
void OpenStartScene(WindowGame& g, const std::string& scene) {
    if (scene == Modes::BattleSceneName) {
        g.Save.Values().SetCurrentStage(0);
        Modes::BattleRoyale::ResetMatchStatistics();
    }
    if (scene == Modes::HubSceneName)
        BringPlayerToHub(g);
    Menu::FancyLoad::LoadScene(scene);
}

} // namespace

int RunPlayInWindow(const PlayOptions& options, const std::string& dataDir) {
    const WindowLog log(dataDir);
    Core::Log::Info("monster-royale {}: a window run, seed {}, {}x{}{}", MR_VERSION, options.Seed, options.WindowWidth,
                    options.WindowHeight, options.FullScreen ? ", full screen" : "");
    Client::WindowOptions window;
    window.FullScreen = options.FullScreen;
    window.Width = options.WindowWidth;
    window.Height = options.WindowHeight;
    window.ScreenshotPath = options.ScreenshotPath;
    window.UiDumpPath = options.UiDumpPath;
    window.ScreenshotAfterSeconds = options.ScreenshotAfter;
    window.InputScriptPath = options.InputScriptPath;
    window.FixedStep =
        !options.ScreenshotPath.empty() || !options.UiDumpPath.empty() || !options.InputScriptPath.empty();
    window.AudioCapturePath = options.AudioCapturePath;
    const Client::RunResult result = Client::RunWindow(window, [&](const Client::ClientContext&) {
        auto g = std::make_shared<WindowGame>(options, dataDir);
        Client::GameSession session;
        session.World = &g->Game.World();
        session.Input = &g->Game.Input();
        session.Mixer = &g->Game.Mixer();
        session.Bindings = &g->Game.Bindings();
        session.Sounds = g->Game.SoundNames();
        session.Zone = [raw = g.get()]() -> std::optional<Client::ZoneView> {
            Modes::BattleRoyale* mode = ModeOf(*raw);
            if (!mode || !mode->GameIsPlaying())
                return std::nullopt;
            return Client::ZoneView{mode->Info().ZoneCenter, mode->Info().CurrentZoneRadius};
        };
        session.BeforeStep = [raw = g.get(), autopilot = options.Autopilot] {
            if (autopilot && raw->Game.Scenes().ActiveSceneName() != "Menu")
                raw->Pilot.Step();
            else if (autopilot)
                raw->Lobby.Step();
        };
        // A battle pauses through its mode's switch; the hub, which has none, stops the time itself.
        session.Pause = {[raw = g.get()] { return (ModeOf(*raw) && ModeOf(*raw)->GameIsPlaying()) || HubOf(*raw); },
                         [raw = g.get()](bool on) {
                             if (Modes::BattleRoyale* mode = ModeOf(*raw))
                                 mode->SetPause(on);
                             else if (HubOf(*raw))
                                 raw->Game.World().GetTime().SetTimeScale(on ? 0.0f : 1.0f);
                         },
                         [raw = g.get()] {
                             if (Modes::BattleRoyale* mode = ModeOf(*raw))
                                 mode->ExitBattle();
                             else if (Modes::Hub* hub = HubOf(*raw))
                                 hub->LeaveFromPause();
                         }};
        OpenStartScene(*g, options.StartScene);
        session.Owner = g;
        return session;
    });
    Core::Log::Info("the window run ended{}{}", result.Message.empty() ? "" : ": ", result.Message);
    switch (result.Status) {
    case Client::RunStatus::NoDisplay:
        fmt::print(stderr, "monster-royale: {}; playing a headless battle instead\n", result.Message);
        return RunSim(SimOptions{}, dataDir);
    case Client::RunStatus::Failed:
        fmt::print(stderr, "monster-royale: {}\n", result.Message);
        return 1;
    case Client::RunStatus::BadInput:
        fmt::print(stderr, "monster-royale: {}\n", result.Message);
        return 2;
    default:
        return 0;
    }
}

} // namespace App

// What the program calls once it has loaded this module (see WindowModule.h). The module holds
// its own copy of the game, log included, so it keeps its log to what the program's keeps to;
// nothing thrown here crosses into the program, which has a C++ runtime of its own.
extern "C" __attribute__((visibility("default"))) int MonsterRoyalePlayInWindow(const App::PlayOptions& options,
                                                                                const std::string& dataDir) try {
    Core::Log::SetStderrLevel(Core::LogLevel::Warning);
    return App::RunPlayInWindow(options, dataDir);
} catch (const std::exception& e) {
    std::fprintf(stderr, "monster-royale: %s\n", e.what());
    return 1;
}
static_assert(std::is_same_v<decltype(&MonsterRoyalePlayInWindow), App::PlayInWindowFunction>);
