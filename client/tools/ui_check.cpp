// Checks a UI dump of the game window (monster-royale play --ui-dump FILE):
//   ui_check lobby.json --scene Menu --no-overlap --inside --has "button:Battle!" --has field:Tester
// A SPEC is [KIND:]TEXT: a widget of that kind (any kind without one) whose text or name is
// TEXT or whose text starts with it; for "image:" the sprite is matched instead. Exit codes:
// 0 passed, 1 failed, 2 bad arguments or an unreadable dump.
#include "client/UiDump.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Client::UiWidget;

// What a run knows of the dump: Read fills it and Check only reads it. Check keeps pointers into
// Widgets, so the vector must not grow or be reordered while a check runs.
struct Dump {
    float Width = 0, Height = 0;
    bool Paused = false;
    std::string Scene;
    std::vector<UiWidget> Widgets;
};

// Fills dump from the JSON file, or returns false with a one-line reason in error. Widgets are
// added as they are read, so after a failure dump may be half filled and must not be checked.
bool Read(const std::string& path, Dump& dump, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // With exceptions turned off here, malformed text comes back as a discarded value. The throw
    // below then sends it to the same handler as a missing key or a wrong type.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    try {
        if (json.is_discarded())
            throw std::runtime_error("not valid JSON");
        // at() throws for a missing key or a short array, so window, paused, scene and widgets are
        // all required. An empty widgets array is accepted.
        dump.Width = json.at("window").at(0).get<float>();
        dump.Height = json.at("window").at(1).get<float>();
        dump.Paused = json.at("paused").get<bool>();
        dump.Scene = json.at("scene").get<std::string>();
        for (const nlohmann::json& item : json.at("widgets")) {
            UiWidget w;
            w.Kind = item.at("kind").get<std::string>();
            w.Text = item.at("text").get<std::string>();
            // Name and sprite may be left out and are then empty, but a key that is there with
            // something other than a string still makes the whole read fail.
            w.Name = item.value("name", std::string());
            w.Sprite = item.value("sprite", std::string());
            // The four numbers are left, top, width and height in that order; a shorter array
            // fails the read.
            const nlohmann::json& r = item.at("rect");
            w.X = r.at(0).get<float>();
            w.Y = r.at(1).get<float>();
            w.Width = r.at(2).get<float>();
            w.Height = r.at(3).get<float>();
            w.Interactable = item.at("interactable").get<bool>();
            dump.Widgets.push_back(std::move(w));
        }
    } catch (const std::exception& e) {
        error = path + ": not a UI dump (" + e.what() + ")";
        return false;
    }
    return true;
}

// Text may match by its start, a name only as a whole: "button:Bat" finds a button with the text
// "Battle!", but not one merely named "BattleButton". Case counts. A prefix outside Kinds is
// ordinary text, so "Time: 3" looks for exactly those characters. With nothing after the prefix,
// "button:" matches every button.
bool Matches(const UiWidget& w, const std::string& spec) {
    static const char* const Kinds[] = {"button", "text", "image", "field", "slider", "toggle", "joystick"};
    std::string text = spec;
    for (const char* kind : Kinds) {
        const std::string prefix = std::string(kind) + ":";
        // Searching backwards from position 0 can only find the prefix at the very start, which
        // makes this a starts-with test.
        if (spec.rfind(prefix, 0) != 0)
            continue;
        if (w.Kind != kind)
            return false;
        // Only one prefix is taken off, since the loop ends here: "text:button:A" looks for a text
        // widget that starts with "button:A".
        text = spec.substr(prefix.size());
        // With the prefix, an image is judged by the start of its sprite alone. Without it, an
        // image is matched by text and name like any other widget.
        if (w.Kind == "image")
            return w.Sprite.rfind(text, 0) == 0;
        break;
    }
    return w.Text == text || w.Name == text || w.Text.rfind(text, 0) == 0;
}

// One line for the failure messages. An image shows its sprite, because that is what an "image:"
// spec is compared with.
std::string Describe(const UiWidget& w) {
    std::ostringstream out;
    out << w.Kind << " \"" << (w.Kind == "image" ? w.Sprite : w.Text) << "\" (" << w.Name << ") at [" << w.X << ", "
        << w.Y << ", " << w.Width << ", " << w.Height << "]";
    return out.str();
}

// Runs every requested check and counts the failures instead of stopping at the first, so one run
// reports them all. An empty string, a false flag or an empty list turns its check off. Returns 0
// or 1, ready to be the exit code.
int Check(const Dump& dump, const std::string& window, const std::string& scene, bool paused, bool running,
          bool noOverlap, bool inside, const std::vector<std::string>& has, const std::vector<std::string>& lacks,
          const std::vector<std::string>& reachable, const std::vector<std::string>& inert,
          const std::vector<std::string>& disabled) {
    int failures = 0;
    const auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "ui_check: %s\n", what.c_str());
        ++failures;
    };
    // The size is compared as text, so the wanted one needs the width first, a small x and no
    // spaces; "1280X720" would not match.
    const std::string size = fmt::format("{}x{}", dump.Width, dump.Height);
    if (!window.empty() && size != window)
        fail("the window is " + size + ", not " + window);
    if (!scene.empty() && dump.Scene != scene)
        fail("the scene is \"" + dump.Scene + "\", not \"" + scene + "\"");
    if (paused && !dump.Paused)
        fail("the game runs; it should be paused");
    if (running && dump.Paused)
        fail("the game is paused; it should run");
    // Overlap and inside checks look at interactable widgets only, so a label lying on its button
    // is no overlap. The same list is printed at the end when something failed.
    std::vector<const UiWidget*> controls;
    for (const UiWidget& w : dump.Widgets)
        if (w.Interactable)
            controls.push_back(&w);
    if (noOverlap)
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (controls[i]->Overlaps(*controls[j], 0.5f))
                    fail("overlapping: " + Describe(*controls[i]) + " and " + Describe(*controls[j]));
    if (inside)
        for (const UiWidget* w : controls)
            if (!w->Inside(dump.Width, dump.Height, 0.5f))
                fail("outside the window: " + Describe(*w));
    // reachable: any (-1), only interactable ones (1), only ones that are not (0).
    const auto find = [&](const std::string& spec, int reachable) {
        // One fitting widget is enough, whatever state other matches are in. With one live and one
        // greyed "Battle!" button, both --interactable and --inert pass.
        for (const UiWidget& w : dump.Widgets)
            if ((reachable < 0 || w.Interactable == (reachable == 1)) && Matches(w, spec))
                return true;
        return false;
    };
    for (const std::string& spec : has)
        if (!find(spec, -1))
            fail("nothing shown matches \"" + spec + "\"");
    for (const std::string& spec : reachable)
        if (!find(spec, 1))
            fail("no interactable widget matches \"" + spec + "\"");
    for (const std::string& spec : inert)
        if (!find(spec, 0))
            fail("no widget out of reach matches \"" + spec + "\"");
    // Shown but not taking the pointer (a button cooling down).
    for (const std::string& spec : disabled) {
        // Stricter than inert: every match must be out of reach, so the live one of two "Battle!"
        // buttons fails here. The flag makes a spec that matches nothing fail as well, instead of
        // passing for want of widgets.
        bool shown = false;
        for (const UiWidget& w : dump.Widgets)
            if (Matches(w, spec)) {
                shown = true;
                if (w.Interactable)
                    fail("interactable, but should not be: " + Describe(w));
            }
        if (!shown)
            fail("nothing shown matches \"" + spec + "\"");
    }
    // Each match is a failure of its own, so one spec can add several. Because texts match by
    // their start, "text:Win" also forbids "Winner".
    for (const std::string& spec : lacks)
        for (const UiWidget& w : dump.Widgets)
            if (Matches(w, spec))
                fail("shown, but should not be: " + Describe(w));
    if (failures > 0) {
        std::fprintf(stderr, "ui_check: %d problem(s); the dump's controls:\n", failures);
        for (const UiWidget* w : controls)
            std::fprintf(stderr, "  %s\n", Describe(*w).c_str());
        return 1;
    }
    return 0;
}

} // namespace

// Parses the arguments, reads the dump and hands both to Check, whose result becomes the exit
// code.
int main(int argc, char** argv) {
    CLI::App app{"Checks a UI dump of the game window.", "ui_check"};
    std::string path, window, scene;
    bool paused = false, running = false, noOverlap = false, inside = false;
    std::vector<std::string> has, lacks, reachable, inert, disabled;
    app.add_option("dump", path, "The JSON file of play --ui-dump")->required();
    app.add_option("--window", window, "The window's size the dump must give, WxH");
    app.add_option("--scene", scene, "The scene the dump must show");
    app.add_flag("--paused", paused, "The game must be paused");
    app.add_flag("--running", running, "The game must not be paused");
    app.add_flag("--no-overlap", noOverlap, "No two interactable widgets may overlap");
    app.add_flag("--inside", inside, "Every interactable widget must lie inside the window");
    // The spec options fill vectors, so each may be given several times and the values add up.
    app.add_option("--has", has, "A widget matching [KIND:]TEXT must be shown");
    app.add_option("--interactable", reachable, "An interactable widget matching [KIND:]TEXT must be shown");
    app.add_option("--inert", inert, "A widget matching [KIND:]TEXT must be shown, not interactable");
    app.add_option("--disabled", disabled, "A widget matching [KIND:]TEXT must be shown but not interactable");
    app.add_option("--lacks", lacks, "No widget matching [KIND:]TEXT may be shown");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The library prints the help or the error itself. Asking for help returns 0; its other
        // codes are folded into 2, which keeps 1 for a check that failed.
        return app.exit(e) == 0 ? 0 : 2;
    }
    Dump dump;
    std::string error;
    if (!Read(path, dump, error)) {
        std::fprintf(stderr, "ui_check: %s\n", error.c_str());
        return 2;
    }
    return Check(dump, window, scene, paused, running, noOverlap, inside, has, lacks, reachable, inert, disabled);
}
