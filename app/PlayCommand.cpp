#include "PlayCommand.h"

#include "BattleObserver.h"
#include "GameSetup.h"
#include "PlayGame.h"
#include "SaveSession.h"
#include "SimCommand.h"
#include "TraceWriter.h"
#include "WindowModule.h"
#include "client/RunWindow.h"
#include "menu/MenuScene.h"
#include "menu/ReplayKeeper.h"
#include "modes/BattleRoyale.h"
#include "modes/BattleScene.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplaySession.h"
#include "replay/ReplayShelf.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

namespace App {
namespace {

// What one windowed run keeps alive: the save, the game, and the recording of it.
struct WindowGame {
    WindowGame(const PlayOptions& options, const std::string& dataDir, const Characters::IKeyState& keys)
        : Save(dataDir), Settings(SettingsOf(options)),
          Header(RecordingHeader(Settings, Save, AssetsFolder(), options.WindowWidth, options.WindowHeight)),
          Play(Save, Settings, AssetsFolder()), Shelf(Save.IsPersistent() ? Save.DataFolder() : "") {
        Play.Game().World().SetService<Menu::IReplayKeeper>(&Shelf);
        Play.Open();
        // Recording starts with the first frame: what set-up did is the game's own.
        Recorder.emplace(Play.Game().World(), std::move(Header), keys);
        Shelf.SetRecorder(&*Recorder);
    }
    static PlaySettings SettingsOf(const PlayOptions& options) {
        PlaySettings settings;
        settings.Seed = options.Seed;
        settings.Autopilot = options.Autopilot;
        settings.AdsCloseThemselves =
            options.Autopilot || !options.ScreenshotPath.empty() || !options.UiDumpPath.empty();
        settings.StartScene = options.StartScene;
        return settings;
    }
    // Watching starts at the last battle begun from the lobby.
    void BeforeStep(float seconds) {
        const std::string& scene = Play.Game().Scenes().ActiveSceneName();
        if (scene == Modes::BattleSceneName && _lastScene == Menu::MenuSceneName)
            Recorder->NoteBattleStart();
        _lastScene = scene;
        Recorder->BeforeStep(seconds);
        Play.BeforeStep();
    }
    SaveSession Save;
    PlaySettings Settings;
    // The save as it stood before the game was set up on it; handed to the recorder.
    ReplayHeader Header;
    PlayGame Play;
    ReplayShelf Shelf;
    std::optional<ReplayRecorder> Recorder;

private:
    std::string _lastScene;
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

// The session's hooks that show the game and its pause menu, the same for playing and watching.
Client::GameSession SessionFor(PlayGame& play) {
    GameSetup& game = play.Game();
    Client::GameSession session;
    session.World = &game.World();
    session.Input = &game.Input();
    session.Mixer = &game.Mixer();
    session.Bindings = &game.Bindings();
    session.Sounds = game.SoundNames();
    session.Zone = [&play]() -> std::optional<Client::ZoneView> {
        Modes::BattleRoyale* mode = play.Mode();
        if (!mode || !mode->GameIsPlaying())
            return std::nullopt;
        return Client::ZoneView{mode->Info().ZoneCenter, mode->Info().CurrentZoneRadius};
    };
    return session;
}

// The trace of `--trace`. It is written from the first frame until the game's scenes go, so it
// holds what `sim` would write of the same frames, not the window's own opening and closing.
class Tracing {
public:
    explicit Tracing(std::string path) : _path(std::move(path)) {}
    // False when the file cannot be written.
    bool Check() const { return _path.empty() || !TraceWriter(_path).Failed(); }
    const std::string& Path() const { return _path; }
    void Before(GameSetup& game) {
        if (_path.empty() || _writer)
            return;
        _writer.emplace(_path);
        _observer.emplace(game, *_writer);
    }
    void AfterStep() {
        if (_observer)
            _observer->AfterFrame();
    }
    // Objects on their way out still raise events the observer hears.
    void End(GameSetup& game) {
        game.UnloadAllScenes();
        _observer.reset();
        _writer.reset();
    }

private:
    std::string _path;
    std::optional<TraceWriter> _writer;
    std::optional<BattleObserver> _observer;
};

// Whether a file can be made at the path (tried beside it, and removed again).
bool CanWrite(const std::string& path) {
    const std::string probe = path + ".partial";
    const bool ok = static_cast<bool>(std::ofstream(probe, std::ios::app));
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return ok;
}

int Finish(const Client::RunResult& result, const std::string& dataDir) {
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

Client::WindowOptions WindowOptionsOf(const PlayOptions& options) {
    Client::WindowOptions window;
    window.FullScreen = options.FullScreen;
    window.Width = options.WindowWidth;
    window.Height = options.WindowHeight;
    window.ScreenshotPath = options.ScreenshotPath;
    window.UiDumpPath = options.UiDumpPath;
    window.ScreenshotAfterSeconds = options.ScreenshotAfter;
    window.InputScriptPath = options.InputScriptPath;
    // A run that may be replayed steps whole frames of game time, as sim does.
    window.FixedStep = !options.ScreenshotPath.empty() || !options.UiDumpPath.empty() ||
                       !options.InputScriptPath.empty() || !options.RecordPath.empty() || !options.ReplayPath.empty();
    window.AudioCapturePath = options.AudioCapturePath;
    window.ReplaySpeed = options.ReplaySpeed;
    return window;
}

// `play --replay FILE`: the recorded run again, frame by frame, on a copy of its save.
int WatchReplay(const PlayOptions& options, const std::string& dataDir) {
    std::string error;
    std::shared_ptr<ReplaySession> replay = ReplaySession::Open(options.ReplayPath, AssetsFolder(), error);
    if (!replay) {
        fmt::print(stderr, "monster-royale: {}\n", error);
        return 2;
    }
    auto tracing = std::make_shared<Tracing>(options.TracePath);
    if (!tracing->Check()) {
        fmt::print(stderr, "monster-royale: cannot write the trace file {}\n", options.TracePath);
        return 2;
    }
    Client::WindowOptions window = WindowOptionsOf(options);
    window.Width = replay->File().Header.WindowWidth;
    window.Height = replay->File().Header.WindowHeight;
    window.Title = "Monster Royale - replay";
    const Client::RunResult result = Client::RunWindow(window, [&](const Client::ClientContext&) {
        Client::GameSession session = SessionFor(replay->Game());
        replay->Player().SetAfterStep([t = tracing.get()] { t->AfterStep(); });
        session.Replay.Step = [r = replay.get(), t = tracing.get()] {
            ReplayPlayer& player = r->Player();
            t->Before(r->Game().Game());
            // Watching starts at the battle: the lobby before it plays unseen.
            const int from = r->File().Header.WatchFrom;
            const ReplayPlayer::Status status = player.Frame() < from ? player.PlayUntil(from) : player.Step();
            if (status == ReplayPlayer::Status::OutOfStep)
                Core::Log::Error("{}", player.Message());
            return status == ReplayPlayer::Status::Playing;
        };
        session.Replay.Status = [r = replay.get()] { return r->Status(); };
        session.Owner = std::shared_ptr<void>(replay, nullptr);
        return session;
    });
    const std::string outOfStep = replay->Player().Message();
    tracing->End(replay->Game().Game());
    if (result.Status == Client::RunStatus::NoDisplay) {
        // Without a display the replay is played headless, as `sim --replay` plays it.
        fmt::print(stderr, "monster-royale: {}; playing the replay headless instead\n", result.Message);
        SimOptions headless;
        headless.ReplayPath = options.ReplayPath;
        headless.TracePath = options.TracePath;
        replay.reset();
        return RunSim(headless, dataDir);
    }
    const int code = Finish(result, dataDir);
    if (!outOfStep.empty() && code == 0) {
        fmt::print(stderr, "monster-royale: {}\n", outOfStep);
        return 1;
    }
    return code;
}

} // namespace

int RunPlayInWindow(const PlayOptions& options, const std::string& dataDir) {
    const WindowLog log(dataDir);
    Core::Log::Info("monster-royale {}: a window run, seed {}, {}x{}{}", MR_VERSION, options.Seed, options.WindowWidth,
                    options.WindowHeight, options.FullScreen ? ", full screen" : "");
    if (!options.ReplayPath.empty())
        return WatchReplay(options, dataDir);
    auto tracing = std::make_shared<Tracing>(options.TracePath);
    if (!tracing->Check()) {
        fmt::print(stderr, "monster-royale: cannot write the trace file {}\n", options.TracePath);
        return 2;
    }
    // Found out now, not after the battle it was to keep.
    if (!options.RecordPath.empty() && !CanWrite(options.RecordPath)) {
        fmt::print(stderr, "monster-royale: cannot write the replay file {}\n", options.RecordPath);
        return 2;
    }
    const Client::WindowOptions window = WindowOptionsOf(options);
    std::shared_ptr<WindowGame> played;
    const Client::RunResult result = Client::RunWindow(window, [&](const Client::ClientContext& context) {
        auto g = std::make_shared<WindowGame>(options, dataDir, context.Keys);
        played = g;
        PlayGame& play = g->Play;
        Client::GameSession session = SessionFor(play);
        if (!options.TracePath.empty())
            session.AfterStep = [t = tracing.get()] { t->AfterStep(); };
        session.BeforeStep = [raw = g.get(), t = tracing.get(), &play](float seconds) {
            t->Before(play.Game());
            raw->BeforeStep(seconds);
        };
        session.Pause = {[&play] { return play.PauseAvailable(); }, [&play](bool on) { play.SetPause(on); },
                         [&play] { play.Leave(); }};
        session.Owner = g;
        return session;
    });
    // The replay is taken before the scenes are unloaded: what their objects do on the way out
    // is no one's input.
    std::string recordError;
    const bool recorded =
        played && !options.RecordPath.empty() && played->Recorder->File().Write(options.RecordPath, recordError);
    if (played)
        tracing->End(played->Play.Game());
    int code = Finish(result, dataDir);
    if (!options.RecordPath.empty() && !recorded) {
        fmt::print(stderr, "monster-royale: the replay was not written: {}\n",
                   played ? recordError : "the game did not play in a window");
        code = code == 0 ? 1 : code;
    }
    return code;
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
