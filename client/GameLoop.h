#pragma once

#include "characters/KeyboardWiring.h"
#include "client/ConsoleOverlay.h"
#include "client/FontSet.h"
#include "client/FramePacer.h"
#include "client/GameSession.h"
#include "client/GamepadInput.h"
#include "client/GamepadRouter.h"
#include "client/InputBridge.h"
#include "client/LobbyTurntable.h"
#include "client/PauseMenu.h"
#include "client/PortraitPainter.h"
#include "client/SceneCollector.h"
#include "client/SceneRenderer.h"
#include "client/SceneRoots.h"
#include "client/ScriptPlayer.h"
#include "client/UiDump.h"
#include "client/UiFocus.h"
#include "client/UiLayout.h"
#include "client/UiPointerRouter.h"
#include "client/UiRenderer.h"
#include "client/WindowOptions.h"
#include "client/ZoneGuide.h"
#include "client/audio/GameAudio.h"
#include "platform/core/Ref.h"

#include <optional>

namespace Characters {
class KeyState;
}
namespace UI {
class ScreenNavigator;
}

namespace Client {

class Window;

// One run of the window: every frame it takes the window's events (and an input script's) as
// input, steps the world at the game's pace, gathers the scene and the UI, draws them and the
// window's own menus, and shows the frame (or writes the screenshot and the UI dump).
class GameLoop {
public:
    GameLoop(const WindowOptions& options, Window& window, GameSession& session, Characters::KeyState& keys,
             InputScript script = {});
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    RunResult Run();

private:
    bool Initialise(std::string& error);
    // False when the player closed the window.
    bool PumpEvents();
    // Watching a replay: only the keys that steer the watching count (an input script's too);
    // false when the player stops it.
    bool PumpReplayEvents();
    void SteerReplay(const SDL_Event& event, bool& stop);
    // The replay's frames due this shown frame, played; the game seconds they took.
    double StepReplay();
    void DrawReplayBar();
    bool Watching() const { return static_cast<bool>(_session.Replay.Step); }
    // What the gamepads did this frame: the player's moves in a battle, the focus elsewhere.
    void ApplyPad();
    void DrawFocus();
    void HandleEvent(const SDL_Event& event, bool typing);
    // False, with the reason in _scriptError, when the script went wrong.
    bool PlayScript(bool typing);
    void SteerImGuiMouse() const;
    bool CaptureDue() const;
    std::optional<RunResult> Capture(int drawableWidth, int drawableHeight);
    double NextStep();
    void WireKeyboard();
    bool StartAudio(std::string& error);
    void Gather();
    void DrawUi();
    // A number key chooses that card of the reward window shown, if any.
    void ChooseCard(int number);
    // Escape in the menus: the Back button of the screen on top, else the navigator's way back.
    static void GoBack(UI::ScreenNavigator& navigator);
    std::optional<RunResult> EndFrame(double frameStart, double stepSeconds, double drawStart);

    const WindowOptions& _options;
    Window& _window;
    GameSession& _session;
    Characters::KeyState& _keys;
    bool _imguiStarted = false;
    bool _backendsStarted = false;

    FontSet _fonts;
    SceneRenderer _renderer;
    SceneRoots _roots;
    SceneCollector _collector;
    SceneFrame _scene;
    UiRenderer _uiRenderer;
    UiLayout _layout;
    UiFrame _ui;
    UiPointerRouter _router;
    LobbyTurntable _turntable{_roots};
    InputBridge _input;
    PauseMenu _pause;
    PortraitPainter _portraits;
    ZoneGuide _zoneGuide{_fonts};
    ConsoleOverlay _console;
    UiDump _dump;
    ScriptPlayer _script;
    ScriptPlayer::FrameInput _scriptInput;
    std::string _scriptError;
    FramePacer _pacer;
    Characters::KeyboardWiring _keyboard;
    GameSession::AdHooks _ads;
    GamepadInput _pad;
    GamepadRouter _padRouter;
    UiFocus _focus;
    PausePad _padMenu;
    std::optional<GameAudio> _audio;

    double _replaySpeed = 1.0;
    double _replayCredit = 0.0;
    bool _replayPaused = false;
    bool _replayOver = false;
    bool _toggleTyping = false;
    bool _wasBlocked = false;
    bool _pauseRequested = false;
    int _cardRequested = 0;
    bool _menusOpen = false;
    double _gameSeconds = 0.0;
    int _frame = 0;
    int _width = 0, _height = 0;
};

} // namespace Client
