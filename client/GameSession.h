#pragma once

#include "client/SceneFrame.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Core {
class World;
}
namespace Characters {
class InputReader;
class KeyBindings;
class KeyState;
} // namespace Characters
namespace Media {
class AudioMixer;
}
namespace SDK {
class DebugConsole;
}

namespace Client {

// A full-screen ad the ads stand-in is showing now, as the window draws it.
struct AdView {
    std::string Title = "Test ad";
    // The ad unit or placement, shown small under the title.
    std::string Placement;
    // Seconds of the ad still to play; closing before counts as skipping it.
    float SecondsLeft = 0.0f;
    bool CanClose = true;
};

// How long one frame of the window took, for benchmarks and diagnostics.
struct FrameReport {
    int Frame = 0;
    double StepSeconds = 0.0;  // the world's frame
    double DrawSeconds = 0.0;  // gathering, drawing and showing
    double FrameSeconds = 0.0; // all of it, waiting for the pace excluded
};

// What the window hands the game set-up before it is built.
struct ClientContext {
    // The window's keyboard and mouse, for `Characters::PCKeyboardLinker::_keys`.
    const Characters::KeyState& Keys;
    int Width = 0;
    int Height = 0;
};

// The game the window plays, as the app sets it up: the world with its services and scenes
// (the first scene already asked for), and the hooks into the rules the window's own menus
// need. The window never builds game rules itself.
struct GameSession {
    Core::World* World = nullptr;
    // The shared input relay. When set, the window makes sure the active scene has a keyboard
    // linker feeding it from the keyboard and mouse (scenes that bring their own keep theirs).
    Characters::InputReader* Input = nullptr;
    // The player's keys (the settings rebind them); the default keys when not set.
    Characters::KeyBindings* Bindings = nullptr;
    // The game's mixer, whose levels the window's sound follows (full level when not set).
    Media::AudioMixer* Mixer = nullptr;
    // The sounds the game is known to play, made when the window opens rather than when first
    // heard.
    std::vector<std::string> Sounds;
    // The console the backquote key opens; the world's console when not set.
    SDK::DebugConsole* Console = nullptr;
    // The safe zone to draw while a battle shows one.
    std::function<std::optional<ZoneView>()> Zone;
    // Called before every world frame with its length (an autopilot deciding this frame's
    // input, a recording noting it).
    std::function<void(float)> BeforeStep;
    // Called right after every world frame, before the scene is gathered.
    std::function<void()> AfterStep;

    // Watching a replay: the game plays its recorded inputs, and the player's keys only steer the
    // watching (Escape stops, Space pauses, 1-4 pick the speed). The window then steps the world
    // only through Step.
    struct ReplayHooks {
        // Plays one recorded frame (the world steps in it); false once the replay is over, or out
        // of step with the recording.
        std::function<bool()> Step;
        // A line about where the replay is (its time and length, or how it ended).
        std::function<std::string()> Status;
    } Replay;

    // The pause button and its menu, shown while Available says so (during a battle).
    struct PauseHooks {
        std::function<bool()> Available;
        std::function<void(bool)> SetPause; // true stops game time, false lets it run again
        std::function<void()> Leave;        // leaves the battle from the pause menu
    } Pause;

    // The full-screen test ad, while the ads stand-in shows one. Without hooks the window shows
    // the ads of the world's SDK::AdsNetwork (set CloseAutomatically off so its close button,
    // not the clock, ends an ad).
    struct AdHooks {
        std::function<std::optional<AdView>()> Showing;
        std::function<void()> Close;
    } Ad;

    // True ends the run as if the window had been closed.
    std::function<bool()> Finished;
    std::function<void(const FrameReport&)> AfterFrame;
    // Whatever must stay alive while the window plays (the world and what it links to); let
    // go of after the window's own state.
    std::shared_ptr<void> Owner;
};

} // namespace Client
