#pragma once

#include "SimOptions.h"

#include <CLI/CLI.hpp>
#include <string>

namespace App {

// `monster-royale play` (and the program without a command): the game in a window. Without a
// display it says so in one line and plays a headless battle instead.
struct PlayOptions {
    uint64_t Seed = 1;
    bool FullScreen = false;
    bool Autopilot = false;
    std::string ScreenshotPath;
    double ScreenshotAfter = 5.0;
    std::string UiDumpPath;
    std::string InputScriptPath;
    int WindowWidth = 1280;
    int WindowHeight = 720;
    // The scene the game opens in: "Menu" as a player starts, or "Battle" / "Hub" directly.
    std::string StartScene = "Menu";
    // Also writes what the mixer plays to this WAV file.
    std::string AudioCapturePath;
    // Writes the run's replay to this file when the window closes (frames then step by whole
    // frames of game time, as in sim).
    std::string RecordPath;
    // Plays this replay instead of the game: the player's keys only steer the watching.
    std::string ReplayPath;
    // The speed a replay is watched at first: 0.5, 1, 2 or 4.
    double ReplaySpeed = 1.0;
    // Writes every event of the battles played (or replayed) to this file, as `sim --trace`.
    std::string TracePath;
};

CLI::App* AddPlayCommand(CLI::App& parent, PlayOptions& options);
int RunPlay(const PlayOptions& options, const std::string& dataDir);

} // namespace App
