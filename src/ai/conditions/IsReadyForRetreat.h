#pragma once

#include "ai/graph/AiCondition.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"

namespace Characters {
class BodyControl;
struct CharacterStats;
} // namespace Characters

namespace AI {

// Whether the bot's health share has dropped below 1 - bravery. With the retreat counter in use
// and no retreats left it never holds, whatever Desired says.
class IsReadyForRetreat : public AiCondition {
public:
    // The controller is used only to find the bot's body holder.
    IsReadyForRetreat(bool desired, AiInput& ai, float bravery, bool useRetreatsCounter, int retreatsCount);

    std::string ToString() const override { return Describe("Ready for retreat", "Not ready for retreat"); }
    bool Check(AiInput& ai) override;

    // The retreat action takes one on each retreat.
    int RetreatsCount() const { return _retreatsCount; }
    void SetRetreatsCount(int value) { _retreatsCount = value; }
    float CriticalHPPercentage() const { return _criticalHPPercentage; }

private:
    Core::Ref<Characters::BodyControl> _control;
    // The stats of the current body, replaced on every body swap.
    const Characters::CharacterStats* _stats = nullptr;
    float _criticalHPPercentage;
    bool _useRetreatsCounter;
    int _retreatsCount;
    Core::ScopedConnection _swapListener;
};

} // namespace AI
