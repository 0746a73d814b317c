#include "platform/store/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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
    if (std::filesystem::is_directory(folder, ec))
        return true;
    // Parents first, each made private as it is made: the folder holds the player's save, and
    // the umask (000 on some desktops) must not decide who else may read it.
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (std::filesystem::is_directory(made, ec))
            continue;
        if (::mkdir(made.c_str(), PrivateFolderMode) == 0) {
            ::chmod(made.c_str(), PrivateFolderMode);
        } else if (errno != EEXIST) {
            error = fmt::format("cannot create the data folder '{}': {}", folder.string(), std::strerror(errno));
            return false;
        }
    }
    if (std::filesystem::is_directory(folder, ec))
        return true;
    error = fmt::format("cannot create the data folder '{}': a file of that name is in the way", folder.string());
    return false;
}

bool DataFolder::EnsurePrivateFile(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, PrivateFileMode);
    if (fd < 0) {
        if (errno == EEXIST)
            return true; // an existing file keeps the permissions its owner gave it
        error = fmt::format("cannot create '{}': {}", file.string(), std::strerror(errno));
        return false;
    }
    // The umask may have taken bits away (even the owner's); the mode is ours to set.
    ::fchmod(fd, PrivateFileMode);
    ::close(fd);
    return true;
}

} // namespace Store
