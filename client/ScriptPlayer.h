#pragma once

#include "client/InputScript.h"

#include <SDL.h>
#include <optional>
#include <string>
#include <vector>

namespace Client {

class UiDump;

// Plays an input script into the window: at each frame, the script's inputs due then become
// the window events a player's would be (handled exactly like them), and its console lines
// are run. Clicks on widgets are aimed at the UI as last drawn. While the script has the
// mouse, the window's menus read the pointer from it rather than from the system.
class ScriptPlayer {
public:
    struct FrameInput {
        std::vector<SDL_Event> Events;
        std::vector<std::string> ConsoleLines;
    };

    ScriptPlayer() = default;
    explicit ScriptPlayer(InputScript script) : _script(std::move(script)) {}

    bool Active() const { return !_script.Empty() || !_pending.empty(); }
    // The inputs of this frame. False, with "FILE:LINE: ...", when a click finds no widget.
    bool Step(int frame, const UiDump& ui, FrameInput& out, std::string& error);

    // Where the script put the mouse, in window pixels, once it has.
    const std::optional<SDL_Point>& Mouse() const { return _mouse; }
    // Whether the left button is down for the window's menus this frame (a press counts for
    // its frame even when the release follows at once).
    bool LeftDown() const { return _leftDown || _leftPressed; }

private:
    void Key(const std::string& name, bool down, std::vector<SDL_Event>& out);
    void Button(Uint8 button, bool down, std::vector<SDL_Event>& out);
    void Move(SDL_Point to, std::vector<SDL_Event>& out);
    static void Type(const std::string& text, std::vector<SDL_Event>& out);
    void Play(const ScriptInput& input, FrameInput& out);

    InputScript _script;
    size_t _next = 0;
    // Releases of taps, due the frame after their press.
    struct Release {
        int Frame;
        ScriptInput Input;
    };
    std::vector<Release> _pending;
    std::optional<SDL_Point> _mouse;
    bool _leftDown = false;
    bool _leftPressed = false;
};

} // namespace Client
