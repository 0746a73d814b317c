/*
 * Joins file, location and problem into the exception's message and keeps the three parts as well.
 */
#include "content/ContentError.h"

#include <utility>

namespace Content {

namespace {

std::string Compose(const std::string& file, const std::string& location, const std::string& problem) {
    if (location.empty())
        return file + ": " + problem;
    return file + ": " + location + ": " + problem;
}

} // namespace

// The base class is initialised first, so Compose reads the strings before they are moved into the
// fields.
ContentError::ContentError(std::string file, std::string location, std::string problem)
    : std::runtime_error(Compose(file, location, problem)), _file(std::move(file)), _location(std::move(location)),
      _problem(std::move(problem)) {}

} // namespace Content
