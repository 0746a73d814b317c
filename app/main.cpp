// monster-royale: the game's single program. Later commands (play, sim) hang off the same
// command line; for now it knows its version and its help.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fmt/format.h>

namespace {

constexpr int kUsageError = 2;

int Run(int argc, char** argv) {
    CLI::App app{"Monster Royale: a monster battle-royale action game.", "monster-royale"};
    app.set_version_flag("--version", std::string("monster-royale ") + MR_VERSION);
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
    fmt::print("{}", app.help());
    return 0;
}

} // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
