/*
 * Hashes the name and contents of each regular file the walk finds into one hex digest. Names are
 * relative to the folder, so moving the folder as a whole does not change the result.
 */
#include "replay/ContentDigest.h"

#include "replay/Fnv.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace App {

std::string ContentDigest(const std::filesystem::path& assets) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(assets, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(it->path().lexically_relative(assets));
    // The directory walk promises no order, and the digest depends on it.
    std::sort(files.begin(), files.end());
    Fnv64 digest;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.generic_string();
        digest.Add(name);
        // The zero byte ends the name and the size fixes where the contents end, so bytes cannot
        // shift between neighbours unnoticed.
        digest.AddValue('\0');
        std::ifstream in(assets / file, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        digest.AddValue(static_cast<uint64_t>(content.size()));
        digest.Add(content);
    }
    return digest.Hex();
}

} // namespace App
