/*
 * Picks the data folder and makes sure it exists. Locate passes the environment's values to
 * Resolve, which only builds a path, and then lets Ensure touch the disk. Failures travel as text,
 * and an empty error means success.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <fmt/format.h>
#include <system_error>

namespace Store {
namespace {

// getenv returns null for an unset variable, and a string_view must not be built from null.
std::string_view EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

DataFolderResult DataFolder::Locate(std::string_view overrideDir) {
    DataFolderResult result = Resolve(overrideDir, EnvOrEmpty("XDG_DATA_HOME"), EnvOrEmpty("HOME"));
    // Ensure writes into the same result, so a folder that cannot be made turns Ok() false while
    // Path stays filled.
    if (result.Ok())
        Ensure(result.Path, result.Error);
    return result;
}

DataFolderResult DataFolder::Resolve(std::string_view overrideDir, std::string_view xdgDataHome,
                                     std::string_view home) {
    if (!overrideDir.empty())
        return {std::filesystem::path(overrideDir), {}};
    std::filesystem::path xdg(xdgDataHome);
    if (!xdgDataHome.empty() && xdg.is_absolute())
        return {xdg / AppFolderName, {}};
    if (!home.empty())
        return {std::filesystem::path(home) / ".local" / "share" / AppFolderName, {}};
    return {{}, "no data folder: neither --data-dir, XDG_DATA_HOME (absolute) nor HOME is set"};
}

bool DataFolder::Ensure(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec))
        return true;
    error = fmt::format("cannot create the data folder '{}': {}", folder.string(),
                        ec ? ec.message() : std::string("a file of that name is in the way"));
    return false;
}

} // namespace Store
