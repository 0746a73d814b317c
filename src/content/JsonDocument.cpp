#include "content/JsonDocument.h"

#include "content/ContentError.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace Content {

namespace {

// nlohmann reports "[json.exception.parse_error.101] parse error at line 3, column 5: detail";
// the position becomes the error's location and the detail its problem.
[[noreturn]] void ThrowMalformed(const std::string& file, const nlohmann::json::parse_error& error) {
    std::string text = error.what();
    if (const auto close = text.find("] "); text.starts_with("[json.exception.") && close != std::string::npos)
        text.erase(0, close + 2);
    constexpr std::string_view positionPrefix = "parse error at ";
    if (text.starts_with(positionPrefix)) {
        const auto colon = text.find(": ", positionPrefix.size());
        if (colon != std::string::npos)
            throw ContentError(file, text.substr(positionPrefix.size(), colon - positionPrefix.size()),
                               "malformed JSON: " + text.substr(colon + 2));
    }
    throw ContentError(file, "", "malformed JSON: " + text);
}

} // namespace

JsonDocument JsonDocument::Read(const std::filesystem::path& path) {
    std::string file = path.generic_string();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        throw ContentError(file, "", "file not found");
    if (!std::filesystem::is_regular_file(path, error))
        throw ContentError(file, "", "not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentError(file, "", "cannot be opened");
    // In one read of the size the folder gives rather than a character at a time; then whatever
    // is left, should the file have grown meanwhile.
    std::string text;
    if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(size));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (!in.bad()) {
        in.clear();
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad())
        throw ContentError(file, "", "cannot be read");
    return Parse(text, std::move(file));
}

JsonDocument JsonDocument::Parse(std::string_view text, std::string file) {
    JsonDocument document;
    try {
        document.Root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        ThrowMalformed(file, error);
    } catch (const nlohmann::json::out_of_range& error) {
        // A number too large for a double (1e400) is refused by the parser this way.
        std::string text = error.what();
        if (const auto close = text.find("] "); close != std::string::npos)
            text.erase(0, close + 2);
        throw ContentError(file, "", "malformed JSON: " + text);
    }
    document.File = std::move(file);
    return document;
}

} // namespace Content
