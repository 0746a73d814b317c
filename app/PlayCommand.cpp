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
#include "modes/HubScene.h"

#include <fmt/format.h>
#include <memory>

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

Modes::BattleRoyale* ModeOf(WindowGame& g) { return g.Game.Battle().Mode.Get(); }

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
    const Client::RunResult result = Client::RunWindow(window, [&](const Client::ClientContext&) {
        auto g = std::make_shared<WindowGame>(options, dataDir);
        Client::GameSession session;
        session.World = &g->Game.World();
        session.Input = &g->Game.Input();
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
        session.Pause = {[raw = g.get()] { return ModeOf(*raw) && ModeOf(*raw)->GameIsPlaying(); },
                         [raw = g.get()](bool on) {
                             if (Modes::BattleRoyale* mode = ModeOf(*raw))
                                 mode->SetPause(on);
                         },
                         [raw = g.get()] {
                             if (Modes::BattleRoyale* mode = ModeOf(*raw))
                                 mode->ExitBattle();
                         }};
        OpenStartScene(*g, options.StartScene);
        session.Owner = g;
        return session;
    });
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

// What the program calls once it has loaded this module (see WindowModule.h).
extern "C" int MonsterRoyalePlayInWindow(const App::PlayOptions& options, const std::string& dataDir) {
    return App::RunPlayInWindow(options, dataDir);
}
static_assert(std::is_same_v<decltype(&MonsterRoyalePlayInWindow), App::PlayInWindowFunction>);
