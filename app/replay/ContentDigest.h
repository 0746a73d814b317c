#pragma once

#include <filesystem>
#include <string>

namespace App {

// A digest of every file under the designer data folder, names and contents, in name order: a
// replay keeps the one it was recorded with and is refused by data that differ.
std::string ContentDigest(const std::filesystem::path& assets);

} // namespace App
