#pragma once

#include <stdexcept>
#include <string>

namespace Content {

// The one error a designer file gives: which file, where in it, and what is wrong, as a single
// line "file: location: problem". The location is a JSON pointer ("/Monsters/3/stats/Health"),
// a text position for malformed JSON ("line 3, column 5"), or empty when the problem concerns
// the whole file.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string location, std::string problem);

    const std::string& File() const noexcept { return _file; }
    const std::string& Location() const noexcept { return _location; }
    const std::string& Problem() const noexcept { return _problem; }

private:
    std::string _file;
    std::string _location;
    std::string _problem;
};

} // namespace Content
