#pragma once

#include <string_view>

namespace Services {

// What became of one step of an ad. The names are also the analytics texts, hence lower case.
enum class AdResult {
    empty = 0,
    success = 1,
    not_available = 2,
    waited = 3,
    start = 4,
    watched = 5,
    clicked = 6,
    canceled = 7,
};

constexpr std::string_view ToString(AdResult result) {
    switch (result) {
    case AdResult::empty:
        return "empty";
    case AdResult::success:
        return "success";
    case AdResult::not_available:
        return "not_available";
    case AdResult::waited:
        return "waited";
    case AdResult::start:
        return "start";
    case AdResult::watched:
        return "watched";
    case AdResult::clicked:
        return "clicked";
    case AdResult::canceled:
        return "canceled";
    }
    return "";
}

} // namespace Services
