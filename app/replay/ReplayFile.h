#pragma once

#include "platform/core/Vector2.h"
#include "replay/WorldCheck.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace App {

// The names a replay gives the keys of the key state (in Characters::KeyCode's order) and the
// mouse buttons (in Characters::MouseButton's).
inline constexpr const char* ReplayKeyNames[] = {"W", "A", "S", "D", "M", "Attack", "Ability"};
inline constexpr const char* ReplayMouseNames[] = {"left", "right", "middle"};

// One line of a replay after its header, at the frame it happens before (frames count from 0).
struct ReplayInput {
    enum class Kind {
        Key,     // a key of the key state (Name: W, A, S, D, M, Attack, Ability) pressed or released
        Mouse,   // a mouse button's press seen in the key state (Name: left, right, middle)
        Click,   // a button or toggle pressed
        Slide,   // a slider set to Value
        Text,    // an input field's text set to Name
        EndEdit, // an input field left
        Stick,   // the joystick: Name is down, drag, up or drop, Point the offset from its centre
        Move,    // the input relay's movement set to Point
        Relay,   // the relay's attack, ability or spell (Name) raised
        Console, // a console line (Name) run
        Choose,  // a reward window's card (Value, the slot) chosen
        Back,    // a screen navigator's way back taken
        CloseAd, // the ad on screen closed
        Pause,   // the battle paused (Down) or let go on
        Leave,   // the battle left from the pause menu
        Aspect,  // the camera's aspect (Value) from now on
        Step,    // this frame's length (Value) where it is not 1/60 s
        Check,   // the world as it stood before this frame
    };
    Kind What = Kind::Key;
    int Frame = 0;
    std::string Name;
    bool Down = false;
    // Key: the change came after the last frame's step (a menu opening let go of the keys), so
    // the frame saw the key held or not but no press or release.
    bool Quiet = false;
    float Value = 0.0f;
    Core::Vector2 Point;
    // The control worked (see ControlPath), with its object's name.
    std::vector<int> At;
    std::string Control;
    WorldCheck State;

    nlohmann::json ToJson() const;
    // False, with what is wrong, when the line is none of the kinds.
    static bool FromJson(const nlohmann::json& line, ReplayInput& input, std::string& error);
};

// What a replay plays with: the game's version and designer data, the seed, the save the run
// started from and the settings of the window that change play.
struct ReplayHeader {
    std::string Version;
    uint64_t Seed = 1;
    std::string Assets;
    bool Autopilot = false;
    // Ads close by themselves (screenshots and the autopilot), else by a press.
    bool AdsCloseThemselves = false;
    std::string StartScene = "Menu";
    int WindowWidth = 1280;
    int WindowHeight = 720;
    nlohmann::json Save;
    // Whether the save was kept in a file, and why not; the lobby says so, so a replay must too.
    bool SaveKept = true;
    std::string SaveNote;
    // The frame the last battle began at: watching starts there.
    int WatchFrom = 0;
};

// A recorded run in the window, one JSON object a line: the header, the inputs in the order
// they happened (each with its frame, in the manner of an input script), checks of the world
// every few seconds, and a last line with the number of frames and a digest of all the lines
// before it, so a file cut short or changed is refused.
class ReplayFile {
public:
    static constexpr const char* Magic = "monster-royale replay";
    static constexpr int Format = 1;

    ReplayHeader Header;
    std::vector<ReplayInput> Inputs;
    int Frames = 0;

    // The game seconds the recorded frames take (1/60 s each where no other length is written).
    double Seconds() const;
    std::string Text() const;
    bool Write(const std::filesystem::path& path, std::string& error) const;
    // False, with one line saying what is wrong ("FILE: ..."), when the file is no whole replay.
    bool Read(const std::filesystem::path& path, std::string& error);
    bool Parse(const std::string& text, const std::string& name, std::string& error);
};

} // namespace App
