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
};

CLI::App* AddPlayCommand(CLI::App& parent, PlayOptions& options);
int RunPlay(const PlayOptions& options, const std::string& dataDir);

} // namespace App
