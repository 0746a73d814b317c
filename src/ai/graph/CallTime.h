#pragma once

namespace AI {

// For actions whose one effect belongs to exactly one of a state's three hooks.
enum class CallTime { OnEnterState = 0, OnState = 1, OnExitState = 2 };

} // namespace AI
