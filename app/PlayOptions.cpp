#include "PlayCommand.h"

namespace App {

CLI::App* AddPlayCommand(CLI::App& parent, PlayOptions& options) {
    CLI::App* play = parent.add_subcommand("play", "Play in a window (the default)");
    play->add_option("--seed", options.Seed, "Random seed")->capture_default_str();
    play->add_flag("--fullscreen", options.FullScreen, "Start in full screen (F11 toggles)");
    play->add_flag("--autopilot", options.Autopilot, "Let the autopilot play");
    play->add_option("--screenshot", options.ScreenshotPath, "Write a PNG of the screen to FILE and exit");
    play->add_option("--after", options.ScreenshotAfter, "Game seconds before the screenshot")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    play->add_option("--start-scene", options.StartScene, "Open the game in this scene")
        ->check(CLI::IsMember({"Menu", "Battle", "Hub"}))
        ->capture_default_str();
    return play;
}

} // namespace App
