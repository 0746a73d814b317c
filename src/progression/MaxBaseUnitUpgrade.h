#pragma once

#include "progression/AbstractUpgrade.h"

namespace Progression {

// More base units: every level costs 100 more than the one before.
class MaxBaseUnitUpgrade : public AbstractUpgrade {
public:
    static constexpr const char* Code = "MaxBaseUnit";

    // Count x 100 + 100.
    int Cost() const override;
    // Count + 50.
    float Value() const override;
    // The value alone.
    std::string UpgradeText() const override;
    std::string UpgradeCode() const override { return Code; }
};

} // namespace Progression
