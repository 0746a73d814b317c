#pragma once

#include <string>
#include <utility>

namespace Services {

// What one ad earned, as the ad analytics report it.
struct AdRevenue {
    AdRevenue(double revenue, std::string currency) : Revenue(revenue), Currency(std::move(currency)) {}

    double Revenue;
    std::string Currency;
};

} // namespace Services
