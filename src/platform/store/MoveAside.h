#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Store {

// Renames an unreadable save file to "<name>.corrupt-<stamp>" next to it, never over an
// existing file (a "-2", "-3", ... suffix makes the name unique), and takes its journal
// sidecars ("-wal", "-shm") along so they are not replayed into the fresh file. Returns the
// new path, or an empty path with the reason in error; the file is never deleted.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view stamp, std::string& error);

// The local time as "YYYYMMDD-HHMMSS", for MoveAside.
std::string LocalTimeStamp();

} // namespace Store
