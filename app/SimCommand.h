#pragma once

#include "SimOptions.h"

#include <string>

namespace App {

// `monster-royale sim`: plays a battle headless with the autopilot at the controls, on the
// simulated wall clock, and prints what happened.
int RunSim(const SimOptions& options, const std::string& dataDir);

} // namespace App
