/*
 * Turns the sweep's command-line text into a seed range and a worker count, and registers the
 * options that fill SweepOptions. The check on --seeds runs SeedRange on a probe, so text accepted
 * while parsing is text SeedRange can later read.
 */
#include "SweepOptions.h"

#include "OptionChecks.h"

#include <charconv>
#include <thread>

namespace App {
namespace {

// The largest sweep: a million battles is hours of work even on many cores.
constexpr uint64_t MaxSweepSeeds = 1'000'000;

// The whole text has to be decimal digits: from_chars stops at the "x" of "12x", so end falls
// short and the text is refused. A sign, a leading space or a number past 64 bits is refused too.
std::optional<uint64_t> ParseSeed(std::string_view text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::pair<uint64_t, uint64_t>> SweepOptions::SeedRange() const {
    const std::string_view text = Seeds;
    const size_t dash = text.find('-');
    // Without a dash, substr(0, npos) is the whole text, so "7" gives 7 to 7. "7-" leaves an empty
    // second half and "1-2-3" leaves "2-3"; ParseSeed refuses both.
    const std::optional<uint64_t> first = ParseSeed(text.substr(0, dash));
    const std::optional<uint64_t> last = dash == std::string_view::npos ? first : ParseSeed(text.substr(dash + 1));
    // The order is tested before the subtraction, which would wrap for a reversed range. A range
    // holds one seed more than the difference, so 0-999999 passes and 0-1000000 does not.
    if (!first || !last || *last < *first || *last - *first >= MaxSweepSeeds)
        return std::nullopt;
    return std::pair{*first, *last};
}

int SweepOptions::WorkerCount() const {
    if (Jobs > 0)
        return Jobs;
    const unsigned cores = std::thread::hardware_concurrency();
    // The library may answer 0 when it cannot tell the number of cores.
    return cores > 0 ? static_cast<int>(cores) : 1;
}

// Call it after the sim command's own options are added: the loop at the end excludes just those
// it finds already registered.
void AddSweepOptions(CLI::App& sim, SweepOptions& options) {
    CLI::Option* seeds =
        sim.add_option("--seeds", options.Seeds,
                       "Play every seed from A to B (A-B), each a whole battle (or a career with --battles) in "
                       "its own data folder under the data dir, and print a summary")
            ->check(CLI::Validator(
                [](std::string& value) {
                    SweepOptions probe;
                    probe.Seeds = value;
                    return probe.SeedRange() ? std::string()
                                             : std::string("expected A-B with A <= B (at most a million seeds)");
                },
                "A-B"));
    sim.add_option("--jobs", options.Jobs, "Battles played at once by worker processes (default: one per core)")
        ->check(CLI::Range(1, 1024))
        ->needs(seeds);
    CLI::Option* report =
        sim.add_option("--report", options.ReportFolder,
                       "Write a balance report of the sweep's battles to DIR (report.html with charts, report.json)")
            ->check(NotEmpty())
            ->needs(seeds);
    sim.add_option("--compare", options.ComparePath,
                   "Set an earlier report's report.json beside this one, marking what moved more than its noise")
        ->check(CLI::ExistingFile)
        ->needs(report);
    // One battle's settings make no sense across a sweep.
    for (const char* single : {"--seed", "--trace", "--realtime"})
        if (CLI::Option* option = sim.get_option_no_throw(single))
            seeds->excludes(option);
}

} // namespace App
