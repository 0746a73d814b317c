#pragma once

#include "client/UiCanvas.h"

#include <array>
#include <string>
#include <vector>

namespace SDK {
class DebugConsole;
}

namespace Client {

class FontSet;

// The debug console the backquote key opens over the top of the game: the lines run so far
// with their answers, and a line to type the next command into ("help" lists them).
class ConsoleOverlay {
public:
    static constexpr size_t MaxLines = 200;

    void Toggle() {
        _open = !_open;
        _focus = _open;
    }
    bool IsOpen() const { return _open; }
    void Draw(SDK::DebugConsole* console, const FontSet& fonts, const UiCanvas& canvas);
    // Runs a line as if it had been typed (and keeps it in the history).
    void Run(SDK::DebugConsole* console, const std::string& line);
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    void Add(std::string line);

    bool _open = false;
    bool _focus = false;
    bool _scrollDown = false;
    std::vector<std::string> _lines;
    std::array<char, 256> _input{};
};

} // namespace Client
