#pragma once

#include "platform/core/Vector2.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace Client {

// One input of a script, at the window frame it happens at (frames count from 0).
struct ScriptInput {
    enum class Kind { Key, Click, Mouse, Text, Console };
    Kind What = Kind::Key;
    int Frame = 0;
    // The script line it came from, for errors found while playing it.
    int Line = 0;
    // Key: the key as SDL names it ("W", "Return"). Click: the widget's text or name. Text: what
    // is typed. Console: the command line.
    std::string Value;
    // Mouse: where, in window pixels (y down).
    Core::Vector2 Position;
    // Mouse: "left", "right" or "middle"; none for a move alone.
    std::optional<std::string> Button;
    // Key and mouse button: pressed or released; none for a press now and a release next frame.
    std::optional<bool> Down;
};

// A script of inputs for the window, one JSON object a line (blank lines and lines starting
// with '#' are skipped):
//   {"frame":N,"key":"W","down":true}                      a key, as SDL names it
//   {"frame":N,"click":"Battle!"}                          a click on a widget by its text or name
//   {"frame":N,"mouse":[x,y],"button":"left","down":true}  the mouse, in window pixels
//   {"frame":N,"text":"Tester"}                            typed text
//   {"frame":N,"console":"add.exp 100"}                    a debug console line
// Without "down", a key or button is pressed at the frame and released at the next.
class InputScript {
public:
    // False, with "FILE:LINE: what is wrong" (or "FILE: ..." when it cannot be read), on the
    // first bad line.
    bool Load(const std::string& path, std::string& error);
    bool Parse(std::istream& in, const std::string& name, std::string& error);

    // The inputs in the order they happen (by frame, then as written).
    const std::vector<ScriptInput>& Inputs() const { return _inputs; }
    bool Empty() const { return _inputs.empty(); }
    const std::string& Name() const { return _name; }

private:
    std::vector<ScriptInput> _inputs;
    std::string _name;
};

} // namespace Client
