/*
 * Adds the play subcommand to the parent parser and ties its options to the fields of the caller's
 * PlayOptions, so that parsing the command line fills the struct. Options that cannot go together
 * are refused during the parse as well, before the game starts. The window size has a small parser
 * of its own, because one WxH text sets two fields.
 */
#include "OptionChecks.h"
#include "PlayCommand.h"

#include <fmt/format.h>
#include <string_view>

namespace App {
namespace {

constexpr int MinimumWindowWidth = 320;
constexpr int MinimumWindowHeight = 200;
constexpr int MaximumWindowSide = 16384;

// "WxH" with each side in a range a window can have; false otherwise.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    // Five digits at most keep the number at 99999 or below, so stoi cannot overflow. The empty
    // and digits-only tests keep stoi from throwing and turn away signs, spaces and a second x.
    const auto side = [](std::string_view digits, int low, int high, int& out) {
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        // Stored before the range check, so the sizes must not be used after a false: "100x720"
        // leaves width at 100.
        out = std::stoi(std::string(digits));
        return out >= low && out <= high;
    };
    // "1280x720" splits at index 4 into "1280" and "720". For "1280x" the second part is empty,
    // which substr allows at the very end, and side refuses it.
    const std::string_view all(text);
    return side(all.substr(0, x), MinimumWindowWidth, MaximumWindowSide, width) &&
           side(all.substr(x + 1), MinimumWindowHeight, MaximumWindowSide, height);
}

} // namespace

// The parser keeps references into options, so the struct must outlive the parse. It must also
// hold its defaults already, since capture_default_str copies them into the help text here.
CLI::App* AddPlayCommand(CLI::App& parent, PlayOptions& options) {
    CLI::App* play = parent.add_subcommand("play", "Play in a window (the default)");
    play->add_option("--seed", options.Seed, "Random seed")->check(SeedNumber())->capture_default_str();
    play->add_flag("--fullscreen", options.FullScreen, "Start in full screen (F11 toggles)");
    play->add_flag("--autopilot", options.Autopilot, "Let the autopilot play");
    play->add_option("--screenshot", options.ScreenshotPath, "Write a PNG of the screen to FILE and exit")
        ->check(NotEmpty());
    play->add_option("--ui-dump", options.UiDumpPath,
                     "Write the visible UI to FILE as JSON and exit (with --screenshot, both)")
        ->check(NotEmpty());
    play->add_option("--after", options.ScreenshotAfter, "Game seconds before the screenshot or UI dump")
        ->check(FiniteAtLeast(0.0))
        ->capture_default_str();
    play->add_option("--start-scene", options.StartScene, "Open the game in this scene")
        ->check(CLI::IsMember({"Menu", "Battle", "Hub"}))
        ->capture_default_str();
    play->add_option("--audio-capture", options.AudioCapturePath,
                     "Write what the game plays to FILE.wav (16-bit PCM, 48 kHz stereo)")
        ->check(NotEmpty());
    play->add_option("--input-script", options.InputScriptPath,
                     "Play the inputs of this JSON-lines file, each at its frame (see client/README.md)")
        ->check(NotEmpty());
    CLI::Option* record =
        play->add_option("--record", options.RecordPath,
                         "Write this run's replay to FILE when the window closes (see README: Replays)")
            ->check(NotEmpty());
    CLI::Option* replay =
        play->add_option("--replay", options.ReplayPath,
                         "Watch the replay in FILE (Space pauses, 1-4 pick 0.5x 1x 2x 4x, Escape stops)")
            ->check(NotEmpty());
    replay->excludes(record);
    // get_option throws for a name that is not registered, so this loop has to stay below the
    // three options it names.
    for (const char* set : {"--seed", "--autopilot", "--start-scene"})
        replay->excludes(play->get_option(set));
    // Giving a speed without --replay is an error, and that link needs the replay option to exist
    // already.
    play->add_option("--speed", options.ReplaySpeed, "The speed a replay is watched at: 0.5, 1, 2 or 4")
        ->check(CLI::IsMember({0.5, 1.0, 2.0, 4.0}))
        ->needs(replay)
        ->capture_default_str();
    play->add_option("--trace", options.TracePath,
                     "Write every event of the battles played or replayed to FILE, one JSON object per line")
        ->check(NotEmpty());
    play->add_option_function<std::string>(
            "--window-size",
            [&options](const std::string& text) {
                if (!ParseWindowSize(text, options.WindowWidth, options.WindowHeight))
                    throw CLI::ValidationError("--window-size",
                                               fmt::format("{} is no window size: give WxH, e.g. 1280x720, width "
                                                           "{} to {}, height {} to {}",
                                                           text, MinimumWindowWidth, MaximumWindowSide,
                                                           MinimumWindowHeight, MaximumWindowSide));
            },
            "Open the window at this size, WxH (default 1280x720)")
        ->type_name("WxH");
    return play;
}

} // namespace App
