#pragma once

#include "progression/AbstractUpgrade.h"

namespace Progression {

// More starting units: every level costs 250 more than the one before.
class StartUnitUpgrade : public AbstractUpgrade {
public:
    static constexpr const char* Code = "StartUnit";

    // Count x 250 + 100.
    int Cost() const override;
    // Count + 10.
    float Value() const override;
    // "{value} Units"
    std::string UpgradeText() const override;
    std::string UpgradeCode() const override { return Code; }
};

} // namespace Progression
