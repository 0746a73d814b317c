#pragma once

#include <string>

namespace AI {

class AiInput;

// What a bot does while a state is active. One action object may sit in several states, so an
// action keeps only state that stays valid across such sharing.
class AiAction {
public:
    virtual ~AiAction() = default;

    // Only some actions describe themselves; the rest give an empty text.
    virtual std::string ToString() const { return {}; }
    virtual void OnState(AiInput& ai) = 0;
    virtual void OnStateEnter(AiInput& /*ai*/) {}
    virtual void OnStateExit(AiInput& /*ai*/) {}
};

} // namespace AI
