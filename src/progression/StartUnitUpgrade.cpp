/*
 * Derives price and value from the count alone: at count 2, 2 x 250 + 100 = 600 and 12.
 */
#include "progression/StartUnitUpgrade.h"

#include <fmt/format.h>

namespace Progression {

int StartUnitUpgrade::Cost() const { return LinearPrice(Count(), 250, 100); }

float StartUnitUpgrade::Value() const { return static_cast<float>(Count()) + 10.0f; }

std::string StartUnitUpgrade::UpgradeText() const { return fmt::format("{} Units", Value()); }

} // namespace Progression
