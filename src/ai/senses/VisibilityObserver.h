#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace AI {

class AiInput;

// Sits on the renderer object of a bot's body and tells the bot's controller whether the
// engine's camera sees that body.
class VisibilityObserver : public Core::Component {
public:
    void SetAI(AiInput& ai) { _ai = ai; }
    AiInput* Controller() const { return _ai.Get(); }

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    Core::Ref<AiInput> _ai;
};

} // namespace AI
