#pragma once

#include "ai/graph/AiAction.h"
#include "ai/graph/CallTime.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace AI {

// Turns the bot's body to face its top agro (on the ground plane) in the hook its call time
// names; without a top agro nothing happens.
class RotateToTarget : public AiAction {
public:
    explicit RotateToTarget(CallTime callTime) : _callTime(callTime) {}

    void OnStateEnter(AiInput& ai) override;
    void OnState(AiInput& ai) override;
    void OnStateExit(AiInput& ai) override;
    void Rotate(AiInput& ai);

private:
    CallTime _callTime;
    // The last facing computed.
    Core::Vector3 _relativePos;
    Core::Quaternion _rotation;
};

} // namespace AI
