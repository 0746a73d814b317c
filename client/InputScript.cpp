/*
 * Turns a text of JSON lines into a list of inputs sorted by window frame. Load opens a file and
 * hands the stream to Parse, which skips blank and comment lines, parses each remaining line and
 * has ReadInput check it and fill one ScriptInput. The first bad line ends the parse with its line
 * number in the error and leaves the list empty, so a script is taken whole or not at all. Playing
 * the inputs is left to the caller.
 */
#include "client/InputScript.h"

#include <SDL.h>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Client {

namespace {

using Json = nlohmann::json;

constexpr const char* Kinds[] = {"key", "click", "mouse", "text", "console"};

// Reads one line's object into input; false with what is wrong.
bool ReadInput(const Json& line, ScriptInput& input, std::string& error) {
    // The checks below look fields up by name, and at() throws on anything but an object.
    if (!line.is_object()) {
        error = "expected a JSON object";
        return false;
    }
    const auto frame = line.find("frame");
    // The end test has to come first, since the later ones dereference the iterator. The upper
    // bound keeps the value within an int for the cast below.
    if (frame == line.end() || !frame->is_number_integer() || frame->get<long long>() < 0 ||
        frame->get<long long>() > 100'000'000) {
        error = "\"frame\" must be a whole number from 0";
        return false;
    }
    input.Frame = static_cast<int>(frame->get<long long>());
    int kinds = 0;
    for (const char* kind : Kinds)
        kinds += line.contains(kind) ? 1 : 0;
    // {"frame":3} counts 0 and {"frame":3,"key":"W","text":"a"} counts 2; both are refused, so the
    // branches below can rely on one kind being present.
    if (kinds != 1) {
        error = "a line needs exactly one of \"key\", \"click\", \"mouse\", \"text\", \"console\"";
        return false;
    }
    // A misspelt field such as "buton" fails here instead of being silently ignored.
    for (const auto& [key, value] : line.items()) {
        if (key != "frame" && key != "down" && key != "button" &&
            std::none_of(std::begin(Kinds), std::end(Kinds), [&](const char* k) { return key == k; })) {
            error = "unknown field \"" + key + "\"";
            return false;
        }
    }
    if (const auto down = line.find("down"); down != line.end()) {
        if (!down->is_boolean()) {
            error = "\"down\" must be true or false";
            return false;
        }
        input.Down = down->get<bool>();
    }
    // Shared by the four string kinds. at() throws on a missing field, so callers test contains()
    // first. Only typed text may be empty.
    const auto text = [&](const char* key, ScriptInput::Kind kind) {
        const Json& value = line.at(key);
        if (!value.is_string() || (kind != ScriptInput::Kind::Text && value.get<std::string>().empty())) {
            error = std::string("\"") + key + "\" must be a" + (kind == ScriptInput::Kind::Text ? "" : " non-empty") +
                    " string";
            return false;
        }
        input.What = kind;
        input.Value = value.get<std::string>();
        return true;
    };
    if (line.contains("key")) {
        if (!text("key", ScriptInput::Kind::Key))
            return false;
        if (SDL_GetScancodeFromName(input.Value.c_str()) == SDL_SCANCODE_UNKNOWN) {
            error = "unknown key \"" + input.Value + "\" (use SDL's names: \"W\", \"Return\", \"Escape\", \"1\")";
            return false;
        }
    } else if (line.contains("click")) {
        if (!text("click", ScriptInput::Kind::Click))
            return false;
    } else if (line.contains("text")) {
        if (!text("text", ScriptInput::Kind::Text))
            return false;
    } else if (line.contains("console")) {
        if (!text("console", ScriptInput::Kind::Console))
            return false;
    } else {
        // The other four kinds are ruled out by now, so "mouse" is present.
        const Json& at = line.at("mouse");
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) {
            error = "\"mouse\" must be [x, y] in window pixels";
            return false;
        }
        input.What = ScriptInput::Kind::Mouse;
        input.Position = {at[0].get<float>(), at[1].get<float>()};
        if (const auto button = line.find("button"); button != line.end()) {
            // A button that is not a string fails the name check below and gets the same error.
            const std::string name = button->is_string() ? button->get<std::string>() : "";
            if (name != "left" && name != "right" && name != "middle") {
                error = "\"button\" must be \"left\", \"right\" or \"middle\"";
                return false;
            }
            input.Button = name;
        }
    }
    if (line.contains("button") && input.What != ScriptInput::Kind::Mouse) {
        error = "\"button\" goes with \"mouse\"";
        return false;
    }
    // This asks whether "down" was given, not whether it is true, so "down":false on a click is
    // refused too.
    if (input.Down && input.What != ScriptInput::Kind::Key && !input.Button) {
        error = "\"down\" goes with \"key\" or a mouse \"button\"";
        return false;
    }
    return true;
}

} // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    // Returns before Parse runs, so inputs and name from an earlier load stay as they were.
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    return Parse(in, path, error);
}

bool InputScript::Parse(std::istream& in, const std::string& name, std::string& error) {
    _inputs.clear();
    _name = name;
    std::string text;
    // Skipped lines are counted too, so the numbers match what an editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        const size_t start = text.find_first_not_of(" \t\r");
        if (start == std::string::npos || text[start] == '#')
            continue;
        ScriptInput input;
        input.Line = number;
        std::string what;
        // With exceptions turned off, a syntax error comes back as a discarded value.
        const Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded())
            what = "not valid JSON";
        else
            ReadInput(line, input, what);
        // The message is the failure signal: ReadInput sets it on every path that returns false,
        // so its result is not needed.
        if (!what.empty()) {
            error = name + ":" + std::to_string(number) + ": " + what;
            _inputs.clear();
            return false;
        }
        _inputs.push_back(std::move(input));
    }
    // The sort must be stable: inputs at frames 10, 5, 10 become 5, 10, 10 with the two at frame
    // 10 still in written order.
    std::stable_sort(_inputs.begin(), _inputs.end(),
                     [](const ScriptInput& a, const ScriptInput& b) { return a.Frame < b.Frame; });
    return true;
}

} // namespace Client
