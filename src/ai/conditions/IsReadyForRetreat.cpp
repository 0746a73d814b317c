/*
 * The constructor finds the body's stats and subscribes to body swaps to keep them current; Check
 * divides current health by the maximum in those stats.
 */
#include "ai/conditions/IsReadyForRetreat.h"

#include "ai/AiInput.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"

namespace AI {

IsReadyForRetreat::IsReadyForRetreat(bool desired, AiInput& ai, float bravery, bool useRetreatsCounter,
                                     int retreatsCount)
    : AiCondition(desired), _control(ai.Character().Control), _criticalHPPercentage(1.0f - bravery),
      _useRetreatsCounter(useRetreatsCounter), _retreatsCount(retreatsCount) {
    if (Characters::BodyControl* control = _control.Get()) {
        _stats = &control->Stats;
        _swapListener =
            control->OnSwipeBody.AddListener(ai, [this](Characters::BodyControl& swapped) { _stats = &swapped.Stats; });
    }
}

bool IsReadyForRetreat::Check(AiInput& ai) {
    if (_useRetreatsCounter && _retreatsCount <= 0)
        return false;
    // The stats lie inside a body control, so they are read only while _control still exists. A
    // maximum of 0 turns positive health into an infinite share, which is not below the threshold.
    const float maximum = _control && _stats ? static_cast<float>(_stats->Health) : 0.0f;
    const float share = static_cast<float>(ai.Character().Healty()) / maximum;
    // With bravery 0.7 the threshold is 0.3, so 25 of 100 health (0.25) holds and 40 of 100 does
    // not.
    return (share < _criticalHPPercentage) == Desired();
}

} // namespace AI
