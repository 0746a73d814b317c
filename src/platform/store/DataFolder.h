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
    // Only the player may look into the data folder and its files.
    static constexpr unsigned PrivateFolderMode = 0700;
    static constexpr unsigned PrivateFileMode = 0600;

    // Resolves from the real environment and creates the folder (with its parents) if missing.
    static DataFolderResult Locate(std::string_view overrideDir);

    // Resolution only, with the environment passed in; an empty value means "not set".
    // A relative $XDG_DATA_HOME is ignored, as the XDG rules require.
    static DataFolderResult Resolve(std::string_view overrideDir, std::string_view xdgDataHome, std::string_view home);

    // Creates the folder and its parents if missing, each 0700 whatever the umask; an existing
    // non-folder is an error. Existing folders are left as they are.
    static bool Ensure(const std::filesystem::path& folder, std::string& error);
    // Creates an empty file 0600 whatever the umask, unless it exists (then it is left alone), so
    // whatever is written there later is private from the start.
    static bool EnsurePrivateFile(const std::filesystem::path& file, std::string& error);
};

} // namespace Store
