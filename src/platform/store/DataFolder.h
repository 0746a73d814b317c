#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Store {

// A data folder, or the reason there is none.
struct DataFolderResult {
    std::filesystem::path Path;
    std::string Error;

    bool Ok() const { return Error.empty(); }
};

// Where the game keeps its save and other per-user files: the --data-dir value when given,
// else $XDG_DATA_HOME/monster-royale, else $HOME/.local/share/monster-royale.
class DataFolder {
public:
    static constexpr std::string_view AppFolderName = "monster-royale";

    // Resolves from the real environment and creates the folder (with its parents) if missing.
    static DataFolderResult Locate(std::string_view overrideDir);

    // Resolution only, with the environment passed in; an empty value means "not set".
    // A relative $XDG_DATA_HOME is ignored, as the XDG rules require.
    static DataFolderResult Resolve(std::string_view overrideDir, std::string_view xdgDataHome, std::string_view home);

    // Creates the folder and its parents if missing; an existing non-folder is an error.
    static bool Ensure(const std::filesystem::path& folder, std::string& error);
};

} // namespace Store
