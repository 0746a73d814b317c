#include "WindowModule.h"

#include "SimCommand.h"

#include <dlfcn.h>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>

namespace App {
namespace {

// Beside the program, wherever it was started from.
std::filesystem::path WindowModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : program.parent_path()) / kWindowModuleFile;
}

// Loaded once and kept: the window's libraries keep state of their own until the process ends.
PlayInWindowFunction LoadWindowModule(std::string& error) {
    void* module = dlopen(WindowModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = dlerror();
        return nullptr;
    }
    auto* entry = reinterpret_cast<PlayInWindowFunction>(dlsym(module, kPlayInWindowSymbol));
    if (!entry)
        error = dlerror();
    return entry;
}

} // namespace

int RunPlay(const PlayOptions& options, const std::string& dataDir) {
    std::string error;
    if (PlayInWindowFunction play = LoadWindowModule(error))
        return play(options, dataDir);
    fmt::print(stderr, "monster-royale: the game window cannot be loaded ({}); playing a headless battle instead\n",
               error);
    return RunSim(SimOptions{}, dataDir);
}

} // namespace App
