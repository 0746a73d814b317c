#pragma once

#include "platform/core/Component.h"

namespace Characters {

// Marks the visual part of a monster body; it has no data and no behaviour.
class MonsterVisuals : public Core::Component {};

} // namespace Characters
