#pragma once

#include <string>

namespace Progression {

// Something the player can buy a level of: its level count, the price of the next level, the
// value it gives and the label it is shown with.
class IUpgrade {
public:
    virtual ~IUpgrade() = default;

    virtual int Count() const = 0;
    virtual void SetCount(int value) = 0;
    virtual int Cost() const = 0;
    virtual float Value() const = 0;
    // Whether it can be bought at all just now.
    virtual bool Condition() const = 0;
    virtual std::string UpgradeText() const = 0;
    // Runs after a level was bought (with money or for an ad).
    virtual void OnUpgrade() = 0;
};

} // namespace Progression
