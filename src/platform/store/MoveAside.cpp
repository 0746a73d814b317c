/*
 * Renames a file and its journals to an unused name in the same directory. FreeTarget picks the
 * name first, then MoveAside renames the main file and after it whichever sidecars exist. Success
 * is the new path; an empty path means that some rename failed, with the reason in error.
 */
#include "platform/store/MoveAside.h"

#include <ctime>
#include <fmt/format.h>
#include <system_error>

namespace Store {
namespace {

// Looks at the entry itself without following links, so a dangling symlink still counts as taken.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path Sidecar(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

// A target name whose sidecar names are free too, so no rename below replaces a file.
std::filesystem::path FreeTarget(const std::filesystem::path& file, std::string_view stamp) {
    // With file "save.db" and stamp "S" the candidates run "save.db.corrupt-S", then
    // "save.db.corrupt-S-2", then "-3". One is skipped even if just its "-wal" or "-shm" name is
    // taken.
    std::string base = fmt::format("{}.corrupt-{}", file.string(), stamp);
    for (int n = 1;; ++n) {
        std::filesystem::path candidate(n == 1 ? base : fmt::format("{}-{}", base, n));
        if (!Exists(candidate) && !Exists(Sidecar(candidate, "-wal")) && !Exists(Sidecar(candidate, "-shm")))
            return candidate;
    }
}

} // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view stamp, std::string& error) {
    std::filesystem::path target = FreeTarget(file, stamp);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A missing sidecar is normal and is skipped.
    for (std::string_view suffix : {"-wal", "-shm"}) {
        if (!Exists(Sidecar(file, suffix)))
            continue;
        std::filesystem::rename(Sidecar(file, suffix), Sidecar(target, suffix), ec);
        if (ec) {
            // A journal left behind could be replayed into a fresh file, so report failure.
            error = fmt::format("moved to '{}' but not its journal: {}", target.string(), ec.message());
            return {};
        }
    }
    return target;
}

std::string LocalTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace Store
