#pragma once

#include "SimOptions.h"
#include "SweepOptions.h"

#include <filesystem>
#include <functional>
#include <string>

namespace App {

// `monster-royale sim --seeds A-B`: plays every seed's battle (or career) in a worker process
// of its own, in the folder "seed-<S>" under the data dir (kept, so a second sweep over the same
// folder carries the progress on), and prints one line a battle (--json) and a summary. A
// worker that dies (a signal) or throws is counted as a crash of its seed, and the sweep goes
// on. Exit status 0 when every battle finished, 1 when some did not, 2 on bad input.
int RunSweep(const SimOptions& battle, const SweepOptions& sweep, const std::string& dataDir);

// Plays one seed (its options' Seed) in the given folder, inside its worker process, appending
// a BattleRecord line to SweepRecordsFile there as each battle ends.
using SeedPlayer = std::function<void(const SimOptions& options, const std::filesystem::path& folder)>;
inline constexpr const char* SweepRecordsFile = "battles.jsonl";
void PlaySeed(const SimOptions& options, const std::filesystem::path& folder);
// The same sweep with another player of each seed (tests).
int RunSweep(const SimOptions& battle, const SweepOptions& sweep, const std::string& dataDir, const SeedPlayer& player);

} // namespace App
