#pragma once

#include "ai/graph/AiCondition.h"

namespace AI {

// Counts down by one update interval per check (not by elapsed time) and holds once below 0;
// every entry into a state that holds it starts it again. Never share one between
// transitions: each would advance it.
class Timer : public AiCondition {
public:
    Timer(bool desired, float timer) : AiCondition(desired), _timer(timer), _left(timer) {}

    std::string ToString() const override { return Describe("Timer elapsed", "Timer not elapsed"); }
    bool Check(AiInput& ai) override;
    void OnStateEnter(AiInput& /*ai*/) override { _left = _timer; }

    float Left() const { return _left; }

private:
    float _timer;
    float _left;
};

} // namespace AI
