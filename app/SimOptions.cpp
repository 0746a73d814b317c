/*
 * Declares the sim command's flags on the parent parser and resolves the choices that parsing
 * leaves open. Parsing writes straight into the caller's SimOptions, where Map and Branch may
 * still hold FromSeed. ForSeed then turns that marker into a real map and branch for one seed, so
 * it has to run before a battle uses them.
 */
#include "SimOptions.h"

#include "GameSetup.h"
#include "OptionChecks.h"

namespace App {

// The parser keeps references to the fields of options, so that object must outlive parsing.
CLI::App* AddSimCommand(CLI::App& parent, SimOptions& options) {
    CLI::App* sim = parent.add_subcommand("sim", "Play a whole battle headless and report what happened");
    sim->add_option("--seed", options.Seed, "Random seed; the same seed replays the same battle")
        ->check(SeedNumber())
        ->capture_default_str();
    // "all" takes the value from the seed, which spreads a sweep over every map and branch.
    const CLI::Transformer all({{"all", std::to_string(SimOptions::FromSeed)}});
    // The transform runs before the range check: "all" becomes "-1", which the range admits
    // because it starts at FromSeed.
    sim->add_option("--map", options.Map, "Battle map, or all (seed mod 3)")
        ->transform(all)
        ->check(CLI::Range(SimOptions::FromSeed, 2))
        ->capture_default_str();
    sim->add_option("--branch", options.Branch, "The player's monster branch, or all (seed mod 8)")
        ->transform(all)
        ->check(CLI::Range(SimOptions::FromSeed, 7))
        ->capture_default_str();
    sim->add_option("--bots", options.Bots, "Real bots per stage")->check(CLI::Range(0, 200))->capture_default_str();
    sim->add_flag("--realtime", options.Realtime, "Play at wall-clock speed instead of as fast as possible");
    sim->add_flag("--json", options.Json, "Print one JSON object instead of the readable report");
    sim->add_option("--trace", options.TracePath, "Write every event of the battle to FILE, one JSON object per line")
        ->check(NotEmpty());
    // The check sees only values given on the command line, so the default 0 (never) stays valid
    // though it can't be typed.
    sim->add_option("--exit-at-stage", options.ExitAtStage, "Leave the battle at the start of stage N")
        ->check(CLI::Range(1, 3));
    sim->add_option("--max-seconds", options.MaxSeconds, "Stop a battle that lasts longer (game seconds)")
        ->check(FiniteAbove(0.0));
    sim->add_option("--battles", options.Battles,
                    "Play a career of N battles from the lobby: unlock, claim gifts and rewards, pick the map")
        ->check(CLI::Range(1, 1000));
    sim->add_option("--days-between", options.DaysBetween, "Days that pass between two battles of a career")
        ->check(CLI::Range(0, 365))
        ->capture_default_str();
    sim->add_option("--assets-override", options.AssetsOverride,
                    "Play with the designer data in DIR (an edited copy of assets/) instead of the shipped data")
        ->check(CLI::ExistingDirectory);
    CLI::Option* replay =
        sim->add_option("--replay", options.ReplayPath,
                        "Play the replay in FILE (recorded by play --record or the Save replay button) headless")
            ->check(NotEmpty());
    // get_option throws for an unregistered name, so this loop must follow the options it lists.
    // Defaults don't conflict, only options actually given.
    for (const char* set :
         {"--seed", "--map", "--branch", "--bots", "--exit-at-stage", "--battles", "--days-between", "--realtime"})
        replay->excludes(sim->get_option(set));
    return sim;
}

std::filesystem::path SimOptions::Assets() const {
    return AssetsOverride.empty() ? AssetsFolder() : std::filesystem::path(AssetsOverride);
}

// Works on its own copy, so a sweep can reuse one set of options for every seed. With both set to
// "all", seed 10 gives map 1 and branch 2; 3 and 8 share no factor, so 24 consecutive seeds meet
// every pair once.
SimOptions ForSeed(SimOptions options, uint64_t seed) {
    options.Seed = seed;
    if (options.Map == SimOptions::FromSeed)
        options.Map = static_cast<int>(seed % 3);
    if (options.Branch == SimOptions::FromSeed)
        options.Branch = static_cast<int>(seed % 8);
    return options;
}

} // namespace App
