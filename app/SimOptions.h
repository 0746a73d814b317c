#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <string>

namespace App {

// What `monster-royale sim` was asked to play.
struct SimOptions {
    // Map or Branch given as "all": taken from the seed.
    static constexpr int FromSeed = -1;
    uint64_t Seed = 1;
    int Map = 0;
    int Branch = 0;
    // Real bots per stage; the rest of the field is simulated.
    int Bots = 5;
    bool Realtime = false;
    bool Json = false;
    std::string TracePath;
    // Leave through the pause menu's exit at the start of this stage (0: never).
    int ExitAtStage = 0;
    // Safety net for a battle that never ends (a bug, not a rule): game seconds.
    double MaxSeconds = 3600.0;
    // A career of this many battles through the lobby's own controls (0: one battle on the
    // given map and branch).
    int Battles = 0;
    // Days that pass on the simulated clock between two battles of a career.
    int DaysBetween = 0;
    // A folder of designer data played instead of the shipped assets/ (empty: the shipped one).
    std::string AssetsOverride;
    // Plays this replay of a window run instead of a battle of its own.
    std::string ReplayPath;

    // The designer data folder these battles play with.
    std::filesystem::path Assets() const;
};

// The options for one battle of that seed: "all" maps and branches taken from it.
SimOptions ForSeed(SimOptions options, uint64_t seed);

// Adds the `sim` command and its options to the command line.
CLI::App* AddSimCommand(CLI::App& parent, SimOptions& options);

} // namespace App
