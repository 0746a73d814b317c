/*
 * Writes a replay as lines of JSON and reads it back. The first line is the header, each line
 * after it is one input, and the last holds the frame count and a digest of all the text before
 * it. Parse checks the header, then the end line and digest, then the settings, and then hands
 * each input line to ReplayInput::FromJson. It fills the object as it goes, so after a failure the
 * contents are not to be used.
 */
#include "replay/ReplayFile.h"

#include "replay/Fnv.h"
#include "replay/SaveCopy.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace App {

namespace {

using Json = nlohmann::json;
using Kind = ReplayInput::Kind;

// The key that names each kind in a line.
constexpr std::array<std::pair<Kind, const char*>, 18> KindKeys{{
    {Kind::Key, "key"},
    {Kind::Mouse, "button"},
    {Kind::Click, "click"},
    {Kind::Slide, "slide"},
    {Kind::Text, "text"},
    {Kind::EndEdit, "end_edit"},
    {Kind::Stick, "stick"},
    {Kind::Move, "move"},
    {Kind::Relay, "relay"},
    {Kind::Console, "console"},
    {Kind::Choose, "choose"},
    {Kind::Back, "back"},
    {Kind::CloseAd, "close_ad"},
    {Kind::Pause, "pause"},
    {Kind::Leave, "leave"},
    {Kind::Aspect, "aspect"},
    {Kind::Step, "step"},
    {Kind::Check, "check"},
}};

// FromJson accepts these names alone, while ToJson writes Name unchecked: whoever records an input
// has to use one of them.
constexpr const char* StickPhases[] = {"down", "drag", "up", "drop"};
constexpr const char* RelayCalls[] = {"attack", "ability", "spell"};

// Serves writing, reading and error messages alike. A new kind needs its row in KindKeys and a
// case in the switches of both ToJson and FromJson.
const char* KeyOf(Kind kind) {
    for (const auto& [k, key] : KindKeys)
        if (k == kind)
            return key;
    return "";
}

// The kinds that act on a control and so carry its path and name. ToJson and FromJson both ask
// here, which keeps the fields written and the fields required the same.
bool Names(Kind kind) {
    return kind == Kind::Click || kind == Kind::Slide || kind == Kind::Text || kind == Kind::EndEdit ||
           kind == Kind::Stick || kind == Kind::Choose || kind == Kind::Back;
}

template <size_t N> bool OneOf(const std::string& name, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// The point is set only when the value is a list of exactly two numbers; otherwise it keeps what
// it had.
bool ReadPoint(const Json& value, Core::Vector2& point) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    point = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

// The JSON parser stores whole numbers from 0 as unsigned, so -1 and 1.5 are refused and a seed
// keeps all its 64 bits. The result means nothing unless ok is true.
uint64_t ParseSeed(const Json& value, bool& ok) {
    ok = value.is_number_unsigned();
    return ok ? value.get<uint64_t>() : 0;
}

} // namespace

Json ReplayInput::ToJson() const {
    Json line = {{"frame", Frame}};
    const char* key = KeyOf(What);
    switch (What) {
    case Kind::Key:
        line[key] = Name;
        line["down"] = Down;
        // Written only when true; FromJson leaves Quiet alone when the key is absent.
        if (Quiet)
            line["quiet"] = true;
        break;
    case Kind::Mouse:
    case Kind::Relay:
    case Kind::Console:
        line[key] = Name;
        break;
    case Kind::Click:
        line[key] = Control;
        break;
    case Kind::Text:
        line[key] = Name;
        break;
    case Kind::Stick:
        line[key] = Name;
        line["offset"] = {Point.x, Point.y};
        break;
    case Kind::Move:
        line[key] = {Point.x, Point.y};
        break;
    case Kind::Slide:
    case Kind::Aspect:
    case Kind::Step:
        line[key] = Value;
        break;
    case Kind::Choose:
        // Written as a whole number because FromJson asks for an integer, and a float 3 would be
        // written as 3.0.
        line[key] = static_cast<int>(Value);
        break;
    case Kind::Pause:
        line[key] = Down;
        break;
    case Kind::EndEdit:
    case Kind::Back:
    case Kind::CloseAd:
    case Kind::Leave:
        line[key] = true;
        break;
    case Kind::Check:
        // The state's keys are merged in beside "frame". FromJson knows the line by its "check"
        // key, so that key has to be among them.
        line.update(State.ToJson());
        break;
    }
    // A click has the control's name under its own key, as in
    // {"at":[0,2,1],"click":"Play","frame":12}; the other kinds need their key for a value and put
    // the name under "name".
    if (Names(What)) {
        line["at"] = At;
        if (What != Kind::Click)
            line["name"] = Control;
    }
    return line;
}

// On false, error says why and input may be partly filled. Optional fields are set only when
// present, so pass a fresh input.
bool ReplayInput::FromJson(const Json& line, ReplayInput& input, std::string& error) {
    if (!line.is_object()) {
        error = "expected a JSON object";
        return false;
    }
    const auto frame = line.find("frame");
    // The type is tested before the value is read, and the upper bound keeps the frame within an
    // int.
    if (frame == line.end() || !frame->is_number_integer() || frame->get<long long>() < 0 ||
        frame->get<long long>() > 1'000'000'000) {
        error = "\"frame\" must be a whole number from 0";
        return false;
    }
    input.Frame = frame->get<int>();
    // A line with both "key" and "click" counts two kinds and one with neither counts none; both
    // are refused. A new field must therefore not share its name with a kind's key. Unknown keys
    // are ignored.
    int kinds = 0;
    for (const auto& [kind, key] : KindKeys)
        if (line.contains(key)) {
            input.What = kind;
            ++kinds;
        }
    if (kinds != 1) {
        error = "a line needs exactly one kind of input";
        return false;
    }
    const Json& value = line.at(KeyOf(input.What));
    const auto fail = [&](const std::string& what) {
        error = fmt::format("\"{}\" {}", KeyOf(input.What), what);
        return false;
    };
    if (Names(input.What)) {
        const auto at = line.find("at");
        // Scene and root are the least FindByPath can work with. Whether the indexes lead to an
        // object is for FindByPath to find out.
        if (at == line.end() || !at->is_array() || at->size() < 2 ||
            !std::all_of(at->begin(), at->end(), [](const Json& v) { return v.is_number_integer(); }))
            return fail("needs \"at\", the control's place: [scene, root, child...]");
        input.At = at->get<std::vector<int>>();
        const auto name = line.find(input.What == Kind::Click ? "click" : "name");
        if (name == line.end() || !name->is_string())
            return fail("needs the control's name");
        input.Control = name->get<std::string>();
    }
    switch (input.What) {
    case Kind::Key: {
        const auto down = line.find("down");
        // The order matters: reading a value as a string throws if it is something else, so
        // is_string comes first, and "down" must be found before it is looked into.
        if (!value.is_string() || !OneOf(value.get<std::string>(), ReplayKeyNames) || down == line.end() ||
            !down->is_boolean())
            return fail("must be one of W, A, S, D, M, Attack, Ability, with \"down\" true or false");
        input.Name = value.get<std::string>();
        input.Down = down->get<bool>();
        if (const auto quiet = line.find("quiet"); quiet != line.end()) {
            if (!quiet->is_boolean())
                return fail("has a \"quiet\" that is not true or false");
            input.Quiet = quiet->get<bool>();
        }
        return true;
    }
    case Kind::Mouse:
        if (!value.is_string() || !OneOf(value.get<std::string>(), ReplayMouseNames))
            return fail("must be \"left\", \"right\" or \"middle\"");
        input.Name = value.get<std::string>();
        return true;
    case Kind::Relay:
        if (!value.is_string() || !OneOf(value.get<std::string>(), RelayCalls))
            return fail("must be \"attack\", \"ability\" or \"spell\"");
        input.Name = value.get<std::string>();
        return true;
    case Kind::Console:
    case Kind::Text:
        if (!value.is_string())
            return fail("must be a string");
        input.Name = value.get<std::string>();
        return true;
    case Kind::Click:
        return true;
    case Kind::Stick: {
        const auto offset = line.find("offset");
        // ReadPoint comes last because it both checks the offset and stores it.
        if (!value.is_string() || !OneOf(value.get<std::string>(), StickPhases) || offset == line.end() ||
            !ReadPoint(*offset, input.Point))
            return fail("must be down, drag, up or drop, with \"offset\": [x, y]");
        input.Name = value.get<std::string>();
        return true;
    }
    case Kind::Move:
        // fail returns false, so the right side only sets the message when the point cannot be
        // read.
        return ReadPoint(value, input.Point) || fail("must be [x, y]");
    case Kind::Slide:
    case Kind::Aspect:
    case Kind::Step:
        if (!value.is_number())
            return fail("must be a number");
        // A slide takes any number. A step may be 0 but an aspect may not, and both must stay
        // below 100.
        input.Value = value.get<float>();
        // A window's first frame lasts no time.
        if (input.What == Kind::Step && !(input.Value >= 0.0f && input.Value < 100.0f))
            return fail("must be a frame's length in seconds");
        if (input.What == Kind::Aspect && !(input.Value > 0.0f && input.Value < 100.0f))
            return fail("must be a positive number");
        return true;
    case Kind::Choose:
        // Slots 0 to 100 fit a float exactly, so ToJson gets the same whole number back.
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 100)
            return fail("must be a card's slot");
        input.Value = value.get<float>();
        return true;
    case Kind::Pause:
        if (!value.is_boolean())
            return fail("must be true or false");
        input.Down = value.get<bool>();
        return true;
    case Kind::EndEdit:
    case Kind::Back:
    case Kind::CloseAd:
    case Kind::Leave:
        // Only a JSON true passes; false, 1 and "true" do not.
        return value == true || fail("must be true");
    case Kind::Check:
        // Gets the whole line, not just the value, since the state's fields lie beside "frame".
        return WorldCheck::FromJson(line, input.State, error);
    }
    return true;
}

// Counts every frame as 1/60 s, then swaps that for the recorded length where a Step gives one.
// 120 frames with one Step of 0.05 last 2 - 0.0167 + 0.05, about 2.033 s. Steps at or past the
// last frame add nothing, and the sum relies on at most one Step a frame.
double ReplayFile::Seconds() const {
    double seconds = Frames / 60.0;
    for (const ReplayInput& input : Inputs)
        if (input.What == Kind::Step && input.Frame < Frames)
            seconds += static_cast<double>(input.Value) - 1.0 / 60.0;
    return seconds;
}

std::string ReplayFile::Text() const {
    Json header = {{"replay", Magic},
                   {"format", Format},
                   {"version", Header.Version},
                   {"seed", Header.Seed},
                   {"assets", Header.Assets},
                   {"settings",
                    {{"autopilot", Header.Autopilot},
                     {"ads_close_themselves", Header.AdsCloseThemselves},
                     {"start_scene", Header.StartScene},
                     {"window", {Header.WindowWidth, Header.WindowHeight}}}},
                   {"watch_from", Header.WatchFrom},
                   {"save_kept", Header.SaveKept},
                   {"save_note", Header.SaveNote},
                   {"save", Header.Save}};
    std::string text = header.dump() + "\n";
    for (const ReplayInput& input : Inputs)
        text += input.ToJson().dump() + "\n";
    // Taken before the end line is added and including each newline, exactly the bytes Parse
    // hashes again. Any change to how lines are written has to keep the two alike.
    Fnv64 digest;
    digest.Add(text);
    text += Json{{"end", Frames}, {"digest", digest.Hex()}}.dump() + "\n";
    return text;
}

bool ReplayFile::Write(const std::filesystem::path& path, std::string& error) const {
    // Written aside first, so a replay saved over an old one is never left half written.
    const std::filesystem::path partial = std::filesystem::path(path).concat(".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << Text();
        // A full disk may show only once the buffer is written out, so flush before testing the
        // stream. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            error = fmt::format("{}: cannot be written", path.string());
            return false;
        }
    }
    std::error_code failure;
    // The partial file lies in the same folder, so the rename replaces an old replay in one step.
    std::filesystem::rename(partial, path, failure);
    if (failure) {
        error = fmt::format("{}: cannot be written ({})", path.string(), failure.message());
        // Reusing failure is fine here, as the message has already been built from it.
        std::filesystem::remove(partial, failure);
        return false;
    }
    return true;
}

bool ReplayFile::Read(const std::filesystem::path& path, std::string& error) {
    // Binary, so the text holds the very bytes the digest was taken over.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", path.string());
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, path.string(), error);
}

bool ReplayFile::Parse(const std::string& text, const std::string& name, std::string& error) {
    const auto damaged = [&](const std::string& why) {
        error = fmt::format("{}: the replay is damaged ({}); nothing was played", name, why);
        return false;
    };
    const size_t firstEnd = text.find('\n');
    // The last argument makes bad JSON come back as a discarded value instead of an exception.
    // Without a newline, the whole text is taken as the header.
    const Json header = Json::parse(text.substr(0, firstEnd), nullptr, false);
    // A header cut off midway no longer parses but may still hold its magic key, which tells a
    // damaged replay from some other file. The search relies on dump() putting no space after the
    // colon.
    if (header.is_discarded() && text.find(std::string("\"replay\":\"") + Magic) != std::string::npos)
        return damaged("it was cut short");
    if (header.is_discarded() || !header.is_object() || header.value("replay", "") != Magic) {
        error = fmt::format("{}: not a replay file (its first line is no replay header)", name);
        return false;
    }
    if (header.value("format", 0) != Format)
        return damaged(fmt::format("format {} is not {}", header.value("format", Json()).dump(), Format));
    // The last line holds the frames and the digest of everything before it.
    if (text.empty() || text.back() != '\n')
        return damaged("it was cut short");
    // Starts the search before the final newline: in "a\nb\n", of size 4, it looks back from index
    // 2, finds the newline at 1 and gives 2, the start of "b". With a single line, npos + 1 wraps
    // to 0 and the header is taken as the last line; one written by Text has no "end" and is
    // refused below.
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const Json end = Json::parse(text.substr(lastStart), nullptr, false);
    if (end.is_discarded() || !end.is_object() || !end.contains("end") || !end["end"].is_number_integer() ||
        end["end"].get<long long>() < 0 || !end.value("digest", Json()).is_string())
        return damaged("it was cut short: its last line is not the end line");
    Fnv64 digest;
    digest.Add(std::string_view(text).substr(0, lastStart));
    // Compared before the settings and inputs are read, so a line edited by hand is reported here
    // and not as a bad input.
    if (end["digest"].get<std::string>() != digest.Hex())
        return damaged("its lines are not those that were written");
    Frames = end["end"].get<int>();

    const auto settings = header.find("settings");
    bool seedOk = false;
    Header.Seed = ParseSeed(header.value("seed", Json()), seedOk);
    // A missing key is read as null, which fails its type test, so absent and mistyped settings
    // are refused alike. The reads below depend on these tests.
    if (!seedOk || !header.value("version", Json()).is_string() || !header.value("assets", Json()).is_string() ||
        settings == header.end() || !settings->is_object() || !settings->value("autopilot", Json()).is_boolean() ||
        !settings->value("ads_close_themselves", Json()).is_boolean() ||
        !settings->value("start_scene", Json()).is_string() || !settings->value("window", Json()).is_array() ||
        !header.value("watch_from", Json()).is_number_integer() || !header.value("save_kept", Json()).is_boolean() ||
        !header.value("save_note", Json()).is_string())
        return damaged("its header lacks a setting");
    Header.Version = header["version"].get<std::string>();
    Header.Assets = header["assets"].get<std::string>();
    Header.Autopilot = (*settings)["autopilot"].get<bool>();
    Header.AdsCloseThemselves = (*settings)["ads_close_themselves"].get<bool>();
    Header.StartScene = (*settings)["start_scene"].get<std::string>();
    const Json& window = (*settings)["window"];
    // Above, the window was only known to be a list; its length and contents are checked here
    // before use.
    if (window.size() != 2 || !window[0].is_number_integer() || !window[1].is_number_integer())
        return damaged("its window size is not [width, height]");
    Header.WindowWidth = window[0].get<int>();
    Header.WindowHeight = window[1].get<int>();
    Header.WatchFrom = header["watch_from"].get<int>();
    Header.SaveKept = header["save_kept"].get<bool>();
    Header.SaveNote = header["save_note"].get<std::string>();
    Header.Save = header.value("save", Json());
    // An absent save is passed on as null, and IsSaveCopy decides whether that will do.
    if (std::string why; !IsSaveCopy(Header.Save, why))
        return damaged(why);

    // Drops the inputs of an earlier read into the same object.
    Inputs.clear();
    // Takes what lies between header and end line. With the header's newline at 10 and the last
    // line starting at 50, that is 39 characters from 11 to 49. With no inputs the length is 0 and
    // the loop does not run.
    std::istringstream lines(text.substr(firstEnd + 1, lastStart - firstEnd - 1));
    std::string line;
    int previous = 0;
    for (int number = 2; std::getline(lines, line); ++number) {
        ReplayInput input;
        std::string what;
        const Json parsed = Json::parse(line, nullptr, false);
        if (parsed.is_discarded())
            what = "not valid JSON";
        else if (!ReplayInput::FromJson(parsed, input, what))
            ;
        else if (input.Frame < previous || input.Frame > Frames)
            what = "its frame is out of order";
        // A failure is known by its text alone, so FromJson has to set a message whenever it
        // returns false. Frames may repeat but not go back: 5, 5, 8 passes and 5, 4 does not. An
        // input at the end frame itself is still accepted.
        if (!what.empty())
            return damaged(fmt::format("line {}: {}", number, what));
        previous = input.Frame;
        Inputs.push_back(std::move(input));
    }
    return true;
}

} // namespace App
