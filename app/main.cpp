// monster-royale: the game's single program: the window (play, the default), headless battles
// (sim) and the saved profile, on one command line.
#include "PlayCommand.h"
#include "ProfileCommand.h"
#include "SimCommand.h"
#include "SweepCommand.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fmt/format.h>

namespace {

constexpr int kUsageError = 2;

int Run(int argc, char** argv) {
    CLI::App app{"Monster Royale: a monster battle-royale action game.", "monster-royale"};
    app.set_version_flag("--version", std::string("monster-royale ") + MR_VERSION);
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "Folder for saves and logs (default: $XDG_DATA_HOME/monster-royale, else "
                   "~/.local/share/monster-royale)");
    App::ProfileCommand profile(app, dataDir);
    App::SimOptions simOptions;
    CLI::App* sim = App::AddSimCommand(app, simOptions);
    App::SweepOptions sweepOptions;
    App::AddSweepOptions(*sim, sweepOptions);
    App::PlayOptions playOptions;
    App::AddPlayCommand(app, playOptions);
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

int main(int argc, char** argv) { return Run(argc, argv); }
