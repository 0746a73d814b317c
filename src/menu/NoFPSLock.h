#pragma once

#include "platform/core/Component.h"

namespace Menu {

// Sets the frame-rate target of the scene it sits in (the lobby sets its own, 60).
class NoFPSLock : public Core::Component {
public:
    static constexpr int TargetFrameRate = 50;

    void Start() override;
};

} // namespace Menu
