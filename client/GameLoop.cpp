/*
 * Drives one run of the window from start-up to its result. Each pass waits for the pacer, takes
 * input, steps the world or plays replay frames, gathers the scene and UI from the stepped world,
 * then draws, and either captures the picture or swaps it onto the screen. Input handling leaves
 * requests in members such as _pauseRequested and _cardRequested, which DrawUi acts on later in
 * the same pass. _menusOpen goes the other way: DrawUi sets it, and the next pass's input handling
 * reads it. A replay takes its own path for events and steps, so the player's keys don't reach the
 * game while it plays.
 */
#include "client/GameLoop.h"

#include "characters/InputReader.h"
#include "characters/KeyState.h"
#include "characters/PCKeyboardLinker.h"
#include "client/AdOverlay.h"
#include "client/Gl.h"
#include "client/MenuStyle.h"
#include "client/Screenshot.h"
#include "client/Window.h"
#include "levelup/RewardWindowContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenNavigator.h"
#include "platform/ui/UiFeedback.h"

#include <SDL.h>
#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cfloat>
#include <chrono>
#include <cstring>
#include <fmt/format.h>
#include <imgui.h>

#ifndef MR_CLIENT_FONT_DIR
// Used only when the build defines no folder of its own.
#define MR_CLIENT_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace Client {

namespace {

// Seconds on the steady clock, which never jumps back, so only differences between two readings
// mean anything. The unpaced pacer uses it as its clock too.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The test ads of the world's ads network, when the game set-up gave no hooks of its own.
GameSession::AdHooks WorldAds(Core::World& world) {
    // Both hooks hold the world by reference, so it must outlive them. They look the network up on
    // every call rather than keeping a pointer to it.
    GameSession::AdHooks hooks;
    hooks.Showing = [&world]() -> std::optional<AdView> {
        SDK::AdsNetwork* ads = SDK::AdsNetwork::Of(world);
        if (!ads || !ads->IsShowing())
            return std::nullopt;
        AdView view;
        view.Placement = ads->ShowingAdUnitId();
        // Held at zero when the ad runs past its length: a 30 s ad showing for 12.5 s leaves 17.5,
        // and one showing for 31 s leaves 0 rather than -1.
        view.SecondsLeft = static_cast<float>(std::max(0.0, ads->Settings().AdLengthSeconds - ads->ShowingSeconds()));
        return view;
    };
    hooks.Close = [&world] {
        if (SDK::AdsNetwork* ads = SDK::AdsNetwork::Of(world))
            ads->CloseShowingAd();
    };
    return hooks;
}

bool IsBackquoteText(const SDL_Event& event) {
    return event.type == SDL_TEXTINPUT && std::strcmp(event.text.text, "`") == 0;
}

} // namespace

// The callbacks capture this and read _ui when they are called, so text is measured for the canvas
// of that moment. They must not run during construction, because _ui is declared after _layout and
// does not exist yet. Unpaced keeps the pacer but gives it a sleep that returns at once, so
// BeginFrame still reports the real time between frames.
GameLoop::GameLoop(const WindowOptions& options, Window& window, GameSession& session, Characters::KeyState& keys,
                   InputScript script)
    : _options(options), _window(window), _session(session), _keys(keys), _uiRenderer(_fonts),
      _layout([this](std::string_view text, float size) { return _uiRenderer.MeasureCanvas(text, size, _ui.Canvas); }),
      _router([this](UI::InputField& field) { _uiRenderer.BeginEdit(field); }), _input(keys, _router),
      _script(std::move(script)), _pacer(options.Unpaced ? FramePacer(Now, [](double) {}) : FramePacer()) {
    _router.SetDragSurface(&_turntable);
    _replaySpeed = options.ReplaySpeed;
    _input.SetBindings(session.Bindings);
}

// The flags tell how far Initialise got, so a run that failed early shuts down only what it
// started. The backends go before the context because their shutdown still uses it.
GameLoop::~GameLoop() {
    if (_backendsStarted) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    if (_imguiStarted)
        ImGui::DestroyContext();
}

// The order matters: the ImGui context comes first, the fonts must be in its atlas before the
// renderer backend builds the font texture, and the backends need the window's OpenGL context.
// Missing fonts or controllers only give a warning; a failure of the backends, the renderer or a
// requested audio capture ends the run.
bool GameLoop::Initialise(std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    _imguiStarted = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the window keeps no layout file next to the game
    MenuStyle::Apply(ImGui::GetStyle());
    std::string warning;
    _fonts.Load(MR_CLIENT_FONT_DIR, warning);
    if (!warning.empty())
        Core::Log::Warning(warning);
    if (!ImGui_ImplSDL2_InitForOpenGL(_window.Handle(), _window.GlContext()) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the UI could not start on this OpenGL context";
        return false;
    }
    _backendsStarted = true;
    if (std::string padError; !_pad.Start(padError))
        Core::Log::Warning("Game controllers are not available ({})", padError);
    // The session's hooks count only if it set Showing. A session with Close alone gets the
    // world's pair, so the two hooks always belong together.
    _ads = _session.Ad.Showing ? _session.Ad : WorldAds(*_session.World);
    // llvmpipe and softpipe are Mesa's renderers that draw on the processor, so the menus switch
    // to a style meant for them. The name can be null, hence the check before the search.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe")))
        MenuStyle::ForSoftwareRenderer(ImGui::GetStyle());
    return _renderer.Initialise(error) && StartAudio(error);
}

bool GameLoop::StartAudio(std::string& error) {
    // Built here rather than in the constructor, which is why it is optional. Run uses it
    // unchecked, relying on Initialise having succeeded.
    _audio.emplace(*_session.World, _session.Mixer, _session.Sounds);
    if (!_options.NoAudioDevice)
        _audio->OpenDevice();
    // Capture does not depend on the device, so a run with NoAudioDevice can still record its
    // sound.
    if (!_options.AudioCapturePath.empty() && !_audio->Capture(_options.AudioCapturePath, error)) {
        error = "audio capture: " + error;
        return false;
    }
    return true;
}

double GameLoop::NextStep() {
    // Read anew each frame, so a change the game makes to its target takes effect on the next one.
    const int target = _session.World->GetTime().TargetFrameRate();
    const double real = _pacer.BeginFrame(target);
    // Runs that must repeat exactly get the ideal interval instead of the measured time: at a
    // target of 60 each step is 1/60 s even if the frame really took 0.021 s. The pacer has been
    // called by then, so such runs are still held to the target rate unless they are unpaced.
    const bool wholeFrames =
        _options.FixedStep || !_options.ScreenshotPath.empty() || !_options.UiDumpPath.empty() || _script.Active();
    return wholeFrames ? FramePacer::Interval(target) : real;
}

void GameLoop::HandleEvent(const SDL_Event& event, bool typing) {
    _pad.Handle(event);
    // The mouse takes over from the gamepad's focus.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID)
        _focus.Hide();
    // The key that opens the console would otherwise also be typed into it.
    if (!IsBackquoteText(event))
        ImGui_ImplSDL2_ProcessEvent(&event);
    // _menusOpen is still the value from the last drawn frame here, because this frame's menus
    // have not been drawn yet.
    _input.Handle(event, _ui, typing, _menusOpen || ImGui::GetIO().WantCaptureMouse);
}

bool GameLoop::PlayScript(bool typing) {
    if (!_script.Active())
        return true;
    // The script is handed the dump that the last drawn frame filled, so what it sees of the UI is
    // one frame old.
    if (!_script.Step(_frame, _dump, _scriptInput, _scriptError))
        return false;
    // Scripted events take the same path as real ones, so a script exercises the real input
    // handling.
    for (const SDL_Event& event : _scriptInput.Events)
        HandleEvent(event, typing);
    SDK::DebugConsole* console = _session.Console ? _session.Console : SDK::DebugConsole::Of(*_session.World);
    for (const std::string& line : _scriptInput.ConsoleLines)
        _console.Run(console, line);
    return true;
}

// The backend reads the pointer from the system, which a script's events never move. While a
// replay plays, the player's pointer reaches none of the window's menus.
void GameLoop::SteerImGuiMouse() const {
    // Must run after the SDL backend's NewFrame, which writes the pointer itself, and before
    // ImGui::NewFrame, which reads it. A position of -FLT_MAX is ImGui's way of saying there is no
    // mouse.
    ImGuiIO& io = ImGui::GetIO();
    if (Watching()) {
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
        return;
    }
    if (!_script.Mouse())
        return;
    io.MousePos = ImVec2(static_cast<float>(_script.Mouse()->x), static_cast<float>(_script.Mouse()->y));
    io.MouseDown[0] = _script.LeftDown();
}

bool GameLoop::PumpEvents() {
    const ImGuiIO& io = ImGui::GetIO();
    // Decided once before any event is read, so all of this frame's events are judged alike even
    // if one of them opens or closes a text box.
    const bool typing = io.WantTextInput || _console.IsOpen() || _uiRenderer.IsEditing();
    _input.BeginFrame();
    _pad.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event, typing);
    if (!PlayScript(typing))
        return false;
    // Read only after both the real and the scripted events have gone through HandleEvent.
    const InputBridge::Requests& requests = _input.Get();
    if (requests.FullScreen)
        _window.ToggleFullScreen();
    if (requests.Console)
        _console.Toggle();
    // Worked out before Escape closes the console below, so the press that closes it does not open
    // the pause menu as well.
    _pauseRequested = requests.Escape && !_console.IsOpen() && !_uiRenderer.IsEditing();
    _cardRequested = typing ? 0 : requests.Number;
    // If the console key came in the same frame, the toggle above has already flipped the console,
    // and a second one would undo it.
    if (requests.Escape && _console.IsOpen() && !requests.Console)
        _console.Toggle();
    // Keys held when a text box takes the keyboard would otherwise never be released.
    if (typing && !_toggleTyping)
        _input.ReleaseAll(_ui);
    // Keeps this frame's answer for the next, so the release above happens once, when typing
    // starts, and not on every frame of it.
    _toggleTyping = typing;
    if (!typing)
        ApplyPad();
    // What the game felt (a hit taken or landed) buzzes the pads while vibration is on.
    _pad.FollowHaptics(SDK::Haptics::Of(*_session.World));
    return !requests.Quit;
}

void GameLoop::SteerReplay(const SDL_Event& event, bool& stop) {
    if (event.type == SDL_QUIT)
        stop = true;
    // Repeats are dropped so that holding Space does not flip the pause over and over.
    if (event.type != SDL_KEYDOWN || event.key.repeat)
        return;
    // Finds the current speed's place in the table by exact match. A starting speed that is not in
    // the table gives the end, and the slower and faster keys then do nothing until a number key
    // picks a listed speed.
    const auto speed = std::find(std::begin(ReplaySpeeds), std::end(ReplaySpeeds), _replaySpeed);
    switch (const SDL_Scancode code = event.key.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
        stop = true;
        break;
    case SDL_SCANCODE_SPACE:
        _replayPaused = !_replayPaused;
        break;
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_4:
        // The scancodes of 1 to 4 are consecutive, so key 3 gives index 2.
        _replaySpeed = ReplaySpeeds[code - SDL_SCANCODE_1];
        break;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS:
    case SDL_SCANCODE_LEFT:
        if (speed != std::begin(ReplaySpeeds) && speed != std::end(ReplaySpeeds))
            _replaySpeed = *(speed - 1);
        break;
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_PLUS:
    case SDL_SCANCODE_RIGHT:
        if (speed != std::end(ReplaySpeeds) && speed + 1 != std::end(ReplaySpeeds))
            _replaySpeed = *(speed + 1);
        break;
    case SDL_SCANCODE_F11:
        _window.ToggleFullScreen();
        break;
    default:
        break;
    }
}

// Events go to SteerReplay alone, not to ImGui or the input bridge. The whole queue is drained
// even after a stop. A script that goes wrong also returns false, and Run tells the two apart by
// _scriptError.
bool GameLoop::PumpReplayEvents() {
    bool stop = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        SteerReplay(event, stop);
    if (_script.Active()) {
        if (!_script.Step(_frame, _dump, _scriptInput, _scriptError))
            return false;
        for (const SDL_Event& scripted : _scriptInput.Events)
            SteerReplay(scripted, stop);
    }
    return !stop;
}

double GameLoop::StepReplay() {
    if (_replayPaused || _replayOver)
        return 0.0;
    // The time played is read from the world's own clock, since the frames are stepped inside the
    // replay's hook. The unscaled clock keeps a slowed or stopped game time from shortening it.
    const double before = _session.World->GetTime().UnscaledTimeAsDouble();
    // Each shown frame adds the speed to the credit, and each whole credit plays one recorded
    // frame. At 0.5 the credit goes 0.5, 1.0, so every second shown frame plays one; at 4 each
    // shown frame plays four. The loop stops early when the replay ends.
    for (_replayCredit += _replaySpeed; _replayCredit >= 1.0 && !_replayOver; _replayCredit -= 1.0)
        _replayOver = !_session.Replay.Step();
    return _session.World->GetTime().UnscaledTimeAsDouble() - before;
}

// A bar on the screen: that this is a replay, where it is, and its keys.
void GameLoop::DrawReplayBar() {
    const float s = _ui.Canvas.Scale();
    const std::string status = _session.Replay.Status ? _session.Replay.Status() : std::string();
    // Half speed is spelled out because the whole-number format would lose its fraction.
    const std::string speed =
        _replayOver     ? ""
        : _replayPaused ? "  paused"
                        : fmt::format("  {}x", _replaySpeed == 0.5 ? "0.5" : fmt::format("{:.0f}", _replaySpeed));
    // Top right, where a battle has its pause button, which a replay does not show.
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(_width) - 16.0f * s, 16.0f * s), ImGuiCond_Always,
                            ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    // Over everything, the ads too: the player's presses reach no window while a replay plays.
    ImGui::SetNextWindowFocus();
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                       ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin("##replay", nullptr, flags);
    ImGui::PushFont(_fonts.Pick(34.0f * s, true));
    const std::string line = "Replay  " + status + speed;
    ImGui::TextUnformatted(line.c_str());
    UiDump::NoteItem("text", line, "Replay");
    ImGui::PopFont();
    ImGui::PushFont(_fonts.Pick(24.0f * s, false));
    ImGui::TextUnformatted(_replayOver ? "Esc closes" : "Space pauses   1-4: 0.5x 1x 2x 4x   Esc stops");
    ImGui::PopFont();
    ImGui::End();
}

void GameLoop::ApplyPad() {
    // Gathered fresh each frame, since what the buttons mean depends on whether a battle can be
    // paused, the pause menu is open or an ad is showing.
    const GamepadRouter::Situation situation{_session.Pause.Available && _session.Pause.Available(), _pause.IsOpen(),
                                             _ads.Showing && _ads.Showing().has_value(), _session.Input};
    const GamepadRouter::Requests requests = _padRouter.Apply(_pad, situation, _ui, _focus);
    _padMenu = requests.Pause;
    if (requests.CloseAd && _ads.Close)
        _ads.Close();
    // Flips the request rather than setting it, so Escape and the pad's pause button in the same
    // frame cancel out. PumpEvents must therefore have set _pauseRequested first.
    if (requests.TogglePause)
        _pauseRequested = !_pauseRequested;
    if (requests.Back)
        _pauseRequested = true; // outside a battle Escape's way back
}

void GameLoop::DrawFocus() {
    const std::optional<UiRect> rect = _focus.Rect(_ui);
    if (!rect)
        return;
    // The focus is kept in canvas units, while ImGui draws in window units. The foreground list
    // lies over every ImGui window, which is why DrawUi skips this while a menu is open.
    const UiCanvas::WindowRect w = _ui.Canvas.ToWindowRect(*rect);
    const float pad = 6.0f * _ui.Canvas.Scale();
    ImGui::GetForegroundDrawList()->AddRect(ImVec2(w.Left - pad, w.Top - pad), ImVec2(w.Right + pad, w.Bottom + pad),
                                            IM_COL32(255, 210, 77, 255), 16.0f * _ui.Canvas.Scale(), 0,
                                            5.0f * _ui.Canvas.Scale());
}

void GameLoop::WireKeyboard() { _keyboard.Wire(*_session.World, _session.Input, _keys); }

// Runs after the world's step, and in this order: the roots are refreshed first because the step
// may have changed the scene, the canvas is set before the layout because measuring text reads it,
// and the focus is matched last to the controls just laid out.
void GameLoop::Gather() {
    _roots.Refresh(*_session.World);
    WireKeyboard();
    // A window of zero height counts as one high, which avoids a division by zero.
    const float aspect = static_cast<float>(_width) / static_cast<float>(std::max(_height, 1));
    const std::optional<ZoneView> zone = _session.Zone ? _session.Zone() : std::nullopt;
    _collector.Collect(*_session.World, _roots.Roots(), aspect, zone, _scene);
    _ui.Canvas = UiCanvas(static_cast<float>(_width), static_cast<float>(_height));
    _layout.Build(_roots.Roots(), _ui.Canvas, _ui);
    _focus.Sync(_ui);
}

void GameLoop::DrawUi() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend takes SDL's idea of the size, which can be wrong after a full-screen toggle.
    int drawableWidth = 0, drawableHeight = 0;
    _window.DrawableSize(drawableWidth, drawableHeight);
    ImGuiIO& io = ImGui::GetIO();
    // ImGui works in window units and the framebuffer scale carries the difference: a drawable
    // 2560 wide behind a window 1280 wide gives 2.
    io.DisplaySize = ImVec2(static_cast<float>(_width), static_cast<float>(_height));
    if (_width > 0 && _height > 0)
        io.DisplayFramebufferScale = ImVec2(static_cast<float>(drawableWidth) / static_cast<float>(_width),
                                            static_cast<float>(drawableHeight) / static_cast<float>(_height));
    SteerImGuiMouse();
    ImGui::NewFrame();
    // Items are noted in the dump from here until recording is switched off below, so whatever
    // should appear in it must be drawn in between.
    UiDump::Record(&_dump);
    _uiRenderer.DrawWorld(_ui, _scene);
    // The guide's time is counted in frames at 60 a second, so frame 90 is 1.5 s whatever the real
    // clock says.
    _zoneGuide.Draw(*_session.World, *ImGui::GetBackgroundDrawList(), _ui.Canvas, _scene, _frame / 60.0);
    const UiPointerLook look{_router.PressedControl(), _router.HoveredControl(_input.MouseOnCanvas(_ui), _ui)};
    _uiRenderer.DrawScreen(_ui, look);
    if (!_menusOpen)
        DrawFocus();
    _uiRenderer.EditField(_ui);
    SDK::DebugConsole* console = _session.Console ? _session.Console : SDK::DebugConsole::Of(*_session.World);
    _console.Draw(console, _fonts, _ui.Canvas);
    // An ad covers everything, the pause button too.
    const bool ad = AdOverlay::Draw(_ads, _fonts, _ui.Canvas);
    const bool wasPaused = _pause.IsOpen();
    // The pause menu is not drawn at all while an ad shows, so the request cannot open it
    // underneath.
    const bool paused = !ad && _pause.Draw(_session.Pause, _fonts, _ui.Canvas, _pauseRequested, _padMenu);
    // The pause menu is the window's own, not the game's UI: its presses click all the same.
    if (paused != wasPaused)
        UI::UiFeedback::NoteClick(*_session.World);
    // Outside a battle Escape is the menus' way back: it presses the Back button of the pop-up
    // screen on top, so a screen that asks before it is left (an unclaimed reward) asks.
    if (_pauseRequested && !ad && !(_session.Pause.Available && _session.Pause.Available()))
        if (UI::ScreenNavigator* navigator = _roots.FindLive<UI::ScreenNavigator>())
            GoBack(*navigator);
    // From here on the value is this frame's; the focus drawn above still went by the last one.
    _menusOpen = paused || ad;
    if (Watching())
        DrawReplayBar();
    _dump.Collect(_ui, _menusOpen);
    UiDump::Record(nullptr);
    if (_cardRequested > 0 && !_menusOpen)
        ChooseCard(_cardRequested);
    // A menu that opens over the game lets go of the joystick and buttons held below it.
    if (_menusOpen && !_wasBlocked)
        _input.ReleaseAll(_ui);
    _wasBlocked = _menusOpen;
    // Only builds the draw data. EndFrame sends it to OpenGL after the scene has been drawn, so
    // that the UI lies on top.
    ImGui::Render();
}

void GameLoop::GoBack(UI::ScreenNavigator& navigator) {
    // Clicking the button runs whatever the screen attached to it. A screen without a Back child,
    // or whose button cannot be used now, falls through to the navigator.
    if (Core::GameObject* screen = navigator.Current())
        if (Core::GameObject* back = screen->FindChild("Back"))
            if (auto* button = back->GetComponent<UI::Button>(); button && button->IsInteractable()) {
                button->Click();
                return;
            }
    navigator.Back();
}

void GameLoop::ChooseCard(int number) {
    Progression::RewardWindowContent* window = _roots.FindLive<Progression::RewardWindowContent>();
    if (!window)
        return;
    // Keys count from one and slots from zero. With three cards, key 4 gives slot 3, which finds
    // no card and is ignored. If the window lists no cards, the slot goes to Choose unchecked.
    const int slot = number - 1;
    // Only the cards shown answer their keys.
    const auto& cards = window->_cards;
    if (!cards.empty()) {
        const Core::GameObject* card =
            slot < static_cast<int>(cards.size()) ? cards[static_cast<size_t>(slot)].Get() : nullptr;
        if (!card || !card->ActiveSelf())
            return;
    }
    window->Choose(slot);
}

std::optional<RunResult> GameLoop::EndFrame(double frameStart, double stepSeconds, double drawStart) {
    int drawableWidth = 0, drawableHeight = 0;
    _window.DrawableSize(drawableWidth, drawableHeight);
    _renderer.Render(_scene, drawableWidth, drawableHeight);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Over the UI, so a card's picture shows; not over a menu or the console in front of it.
    if (!_menusOpen && !_console.IsOpen())
        _portraits.Draw(_renderer, _ui, drawableWidth, drawableHeight, _frame / 60.0, _scene.Meshes);
    // Waits for the graphics card to finish, so the times reported below include its work and not
    // just the handing over of commands.
    if (_options.FinishEachFrame)
        glFinish();
    // Taken before the swap, because the back buffer's content is undefined after it. A capture
    // ends the run, whether it worked or not.
    if (CaptureDue())
        return Capture(drawableWidth, drawableHeight);
    _window.Swap();
    if (_options.FinishEachFrame)
        glFinish();
    const double end = Now();
    if (_session.AfterFrame)
        _session.AfterFrame({_frame, stepSeconds, end - drawStart, end - frameStart});
    // Counted after the report, so the first frame is reported as 0. With MaxFrames at 3 the
    // frames 0, 1 and 2 are shown; zero or less means no limit.
    ++_frame;
    if (_options.MaxFrames > 0 && _frame >= _options.MaxFrames)
        return RunResult{RunStatus::Closed, {}};
    if (_session.Finished && _session.Finished())
        return RunResult{RunStatus::Closed, {}};
    return std::nullopt;
}

// The tiny margin makes up for rounding: sixty steps of 1/60 s can add up to just under 1, which
// would put a picture asked for at 1 s one frame late.
bool GameLoop::CaptureDue() const {
    // A replay that is over shows no more: its last picture is taken then.
    return (!_options.ScreenshotPath.empty() || !_options.UiDumpPath.empty()) &&
           (_gameSeconds + 1e-9 >= _options.ScreenshotAfterSeconds || _replayOver);
}

std::optional<RunResult> GameLoop::Capture(int drawableWidth, int drawableHeight) {
    std::string error;
    // The dump is written before the picture, and its failure stops the capture there. When both
    // were asked for, the result names the screenshot's path.
    if (!_options.UiDumpPath.empty()) {
        const Scenes::SceneManager* scenes = Scenes::SceneManager::Of(*_session.World);
        const bool paused = _session.World->GetTime().TimeScale() <= 0.0f;
        if (!_dump.Write(_options.UiDumpPath, _ui.Canvas.WindowWidth(), _ui.Canvas.WindowHeight(), paused,
                         scenes ? scenes->ActiveSceneName() : std::string(), error))
            return RunResult{RunStatus::Failed, "ui dump: " + error};
    }
    if (!_options.ScreenshotPath.empty() &&
        !WritePng(_options.ScreenshotPath, CaptureFrame(drawableWidth, drawableHeight), error))
        return RunResult{RunStatus::Failed, "screenshot: " + error};
    return RunResult{RunStatus::ScreenshotWritten,
                     _options.ScreenshotPath.empty() ? _options.UiDumpPath : _options.ScreenshotPath};
}

RunResult GameLoop::Run() {
    std::string error;
    if (!Initialise(error))
        return {RunStatus::Failed, error};
    Core::World& world = *_session.World;
    while (true) {
        // The wait for the pace happens in here, so frameStart is taken after it and the reported
        // frame time leaves it out.
        const double dt = NextStep();
        const double frameStart = Now();
        // False means either that the run was stopped or that the script failed; only the script
        // leaves an error text.
        if (Watching() ? !PumpReplayEvents() : !PumpEvents())
            return _scriptError.empty() ? RunResult{RunStatus::Closed, {}}
                                        : RunResult{RunStatus::BadInput, _scriptError};
        // Read after the events, so a resize or full-screen toggle from this frame already counts.
        // The camera gets its aspect before the step, so game code that uses it sees the current
        // shape. The roots used to find it are still those of the last gathering.
        _window.Size(_width, _height);
        if (Media::Camera* camera = SceneCollector::FindCamera(world, _roots.Roots()))
            camera->SetAspect(static_cast<float>(_width) / static_cast<float>(std::max(_height, 1)));
        // The game seconds this pass really played. In a replay StepReplay replaces the value, and
        // it is 0 while paused, which also holds back the capture time and the audio's clock.
        double stepped = dt;
        try {
            if (Watching()) {
                stepped = StepReplay();
            } else {
                if (_session.BeforeStep)
                    _session.BeforeStep(static_cast<float>(dt));
                world.Step(static_cast<float>(dt));
                if (_session.AfterStep)
                    _session.AfterStep();
            }
        } catch (const std::exception& e) {
            // An exception from the game's step or its hooks ends the run with its message.
            // Drawing is outside the try, so its exceptions are not caught here.
            return {RunStatus::Failed, std::string("the game stopped: ") + e.what()};
        }
        _gameSeconds += stepped;
        if (world.QuitRequested())
            return {RunStatus::Closed, {}};
        const double drawStart = Now();
        Gather();
        // The camera is looked up again because the step may have changed the scene since its
        // aspect was set.
        _audio->Frame(stepped, GameAudio::ListenerOf(SceneCollector::FindCamera(world, _roots.Roots())));
        DrawUi();
        // The step time passed on runs from frameStart to drawStart, so it covers the event
        // handling as well as the world's step.
        if (std::optional<RunResult> done = EndFrame(frameStart, drawStart - frameStart, drawStart))
            return *done;
    }
}

} // namespace Client
