#pragma once

#include "platform/core/Component.h"
#include "progression/IUpgrade.h"

#include <string>

namespace Progression {

class SavedValues;

// An upgrade component whose level count is kept in the save store under its code followed by
// "_Upgrade". The count is read on first use and kept; a full clear of the saved values leaves it.
class AbstractUpgrade : public Core::Component, public IUpgrade {
public:
    static constexpr const char* CountKeySuffix = "_Upgrade";
    static constexpr const char* RewardedPlacementPrefix = "ad_reward_";

    // Designer field: the saved values whose store keeps the count. Not owned.
    SavedValues* _savedValues = nullptr;

    // 0 (with an error, not kept) when no saved values are linked.
    int Count() const override;
    void SetCount(int value) override;
    bool Condition() const override { return true; }
    void OnUpgrade() override {}

    virtual std::string UpgradeCode() const = 0;
    // UpgradeCode + "_Upgrade".
    std::string CountKey() const;
    // "ad_reward_" + UpgradeCode in lower case: the rewarded ad this upgrade may be had for.
    std::string RewardedPlacement() const;

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_savedValues", &AbstractUpgrade::_savedValues));
    }

protected:
    // count x step + base, saturated at the int range (a damaged save may hold any count).
    static int LinearPrice(int count, int step, int base);

private:
    // -1 until loaded.
    mutable int _count = -1;
};

} // namespace Progression
