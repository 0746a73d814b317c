#pragma once

#include "ai/graph/AiCondition.h"

namespace AI {

// Whether the bot's current health is below the value.
class HpLessThan : public AiCondition {
public:
    HpLessThan(bool desired, int value) : AiCondition(desired), _value(value) {}

    std::string ToString() const override { return Describe("Hp less than", "Hp more than"); }
    bool Check(AiInput& ai) override;

private:
    int _value;
};

} // namespace AI
