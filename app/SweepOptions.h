#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace App {

// What `monster-royale sim --seeds A-B` was asked to sweep; the battles' own options stay in
// SimOptions.
struct SweepOptions {
    // "A-B" or "A", as given; empty when no sweep was asked for.
    std::string Seeds;
    // Worker processes at once; 0: one per core.
    int Jobs = 0;
    // Write the balance report (report.html, report.json) of the sweep's battles here.
    std::string ReportFolder;
    // An earlier report's report.json to set beside this one's figures.
    std::string ComparePath;

    bool Chosen() const { return !Seeds.empty(); }
    // The first and last seed; none for a malformed or reversed range.
    std::optional<std::pair<uint64_t, uint64_t>> SeedRange() const;
    // The worker processes to run: Jobs, or the number of cores.
    int WorkerCount() const;
};

// Adds the sweep's options to the `sim` command.
void AddSweepOptions(CLI::App& sim, SweepOptions& options);

} // namespace App
