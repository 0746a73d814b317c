/*
 * Tests a number against optional limits and words those limits for error messages; a limit that
 * is not set is not checked.
 */
#include "content/NumberRange.h"

#include <cmath>
#include <fmt/format.h>

namespace Content {

bool NumberRange::Contains(double value) const {
    // Without this, NaN would pass a range with no upper limit, because comparisons with it are
    // false.
    if (!std::isfinite(value))
        return false;
    if (_min && (_minExclusive ? value <= *_min : value < *_min))
        return false;
    return !_max || value <= *_max;
}

std::string NumberRange::Describe() const {
    if (_min && _max)
        return _minExclusive ? fmt::format("> {} and <= {}", *_min, *_max) : fmt::format("from {} to {}", *_min, *_max);
    if (_min)
        return fmt::format("{} {}", _minExclusive ? ">" : ">=", *_min);
    return {};
}

} // namespace Content
