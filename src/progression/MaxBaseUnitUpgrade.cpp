/*
 * Computes price and value from the stored count: at count 3 the next level costs 400 and the
 * value is 53.
 */
#include "progression/MaxBaseUnitUpgrade.h"

#include <fmt/format.h>

namespace Progression {

int MaxBaseUnitUpgrade::Cost() const { return LinearPrice(Count(), 100, 100); }

float MaxBaseUnitUpgrade::Value() const { return static_cast<float>(Count()) + 50.0f; }

std::string MaxBaseUnitUpgrade::UpgradeText() const { return fmt::format("{}", Value()); }

} // namespace Progression
