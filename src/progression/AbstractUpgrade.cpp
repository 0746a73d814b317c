/*
 * Caches an upgrade's count in front of the save store and builds the keys and prices derived from
 * it. Count loads lazily, while SetCount writes the store and the cache together. Both need the
 * saved values to be linked.
 */
#include "progression/AbstractUpgrade.h"

#include "platform/core/Log.h"
#include "progression/SavedValues.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

namespace Progression {

int AbstractUpgrade::Count() const {
    if (_count != -1)
        return _count;
    if (!_savedValues) {
        Core::Log::Error("Upgrade '{}': _savedValues is not set, its count reads 0", UpgradeCode());
        return 0;
    }
    _count = _savedValues->GetStore().LoadInt(CountKey(), 0);
    return _count;
}

void AbstractUpgrade::SetCount(int value) {
    if (!_savedValues) {
        Core::Log::Error("Upgrade '{}': _savedValues is not set, its count is not stored", UpgradeCode());
        return;
    }
    _savedValues->GetStore().SaveInt(CountKey(), value);
    _count = value;
}

std::string AbstractUpgrade::CountKey() const { return UpgradeCode() + CountKeySuffix; }

std::string AbstractUpgrade::RewardedPlacement() const {
    std::string code = UpgradeCode();
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return RewardedPlacementPrefix + code;
}

int AbstractUpgrade::LinearPrice(int count, int step, int base) {
    // Widening count first keeps the product from overflowing int: count 2147483647 with step 2
    // and base 0 gives 4294967294, which is clamped to 2147483647.
    return static_cast<int>(std::clamp<int64_t>(int64_t{count} * step + base, INT_MIN, INT_MAX));
}

} // namespace Progression
