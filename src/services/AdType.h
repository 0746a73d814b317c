#pragma once

#include <string_view>

namespace Services {

// The kind of an ad. The names are also the analytics texts, hence lower case.
enum class AdType { interstitial = 0, rewarded = 1, banner = 2 };

constexpr std::string_view ToString(AdType type) {
    switch (type) {
    case AdType::interstitial:
        return "interstitial";
    case AdType::rewarded:
        return "rewarded";
    case AdType::banner:
        return "banner";
    }
    return "";
}

} // namespace Services
