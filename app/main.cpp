// monster-royale: the game's single program: the window (play, the default), headless battles
// (sim) and the saved profile, on one command line.
#include "OptionChecks.h"
#include "PlayCommand.h"
#include "ProfileCommand.h"
#include "SimCommand.h"
#include "SweepCommand.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fmt/format.h>
#include <string_view>

namespace {

constexpr int kUsageError = 2;

int Run(int argc, char** argv) {
    CLI::App app{"Monster Royale: a monster battle-royale action game.", "monster-royale"};
    app.set_version_flag("--version", std::string("monster-royale ") + MR_VERSION);
    // The program's own options are taken before or after the command (`sim --data-dir D` as
    // well as `--data-dir D sim`): every command made below hands what it does not know up here.
    app.fallthrough();
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "Folder for saves and logs (default: $XDG_DATA_HOME/monster-royale, else "
                   "~/.local/share/monster-royale)")
        ->check(App::NotEmpty());
    App::ProfileCommand profile(app, dataDir);
    App::SimOptions simOptions;
    CLI::App* sim = App::AddSimCommand(app, simOptions);
    App::SweepOptions sweepOptions;
    App::AddSweepOptions(*sim, sweepOptions);
    App::PlayOptions playOptions;
    App::AddPlayCommand(app, playOptions);
    // "--data-dir=" would otherwise take the next argument as its value.
    for (int i = 1; i < argc; ++i)
        if (std::string_view arg(argv[i]); arg.starts_with("--") && arg.ends_with("=")) {
            fmt::print(stderr, "monster-royale: {}: an empty value is not allowed (see monster-royale --help)\n",
                       arg.substr(0, arg.size() - 1));
            return kUsageError;
        }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line, not the whole usage text: the caller asked for something specific.
        fmt::print(stderr, "monster-royale: {} (see monster-royale --help)\n", e.what());
        return kUsageError;
    }
    // Commands print their own results; the log keeps to warnings and errors.
    Core::Log::SetStderrLevel(Core::LogLevel::Warning);
    if (profile.Chosen())
        return profile.Run();
    if (sim->parsed())
        return sweepOptions.Chosen() ? App::RunSweep(simOptions, sweepOptions, dataDir)
                                     : App::RunSim(simOptions, dataDir);
    return App::RunPlay(playOptions, dataDir);
}

} // namespace

int main(int argc, char** argv) try {
    // A file size limit then fails the write, which the save store and analytics handle (the game
    // goes on from memory), instead of ending the game with the signal.
    std::signal(SIGXFSZ, SIG_IGN);
    return Run(argc, argv);
} catch (const std::exception& e) {
    // The last word, not a crash: a report that cannot be printed (a full disk under stdout).
    std::fprintf(stderr, "monster-royale: %s\n", e.what());
    return 1;
}
