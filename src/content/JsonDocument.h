#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Content {

// A parsed designer file together with the name its errors give.
struct JsonDocument {
    std::string File;
    nlohmann::json Root;

    // Reads and parses a file; errors name it as path.generic_string(). Throws ContentError when
    // the file is missing, unreadable or not well-formed JSON.
    static JsonDocument Read(const std::filesystem::path& path);
    // Parses text that came from `file`. Throws ContentError when it is not well-formed JSON.
    static JsonDocument Parse(std::string_view text, std::string file);
};

} // namespace Content
