/*
 * Registers one console command that hands an experience amount to a level system.
 */
#include "abilities/console/ExpViaConsole.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/DebugConsole.h"
#include "progression/LevelSystem.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Abilities {

void ExpViaConsole::Awake() {
    SDK::DebugConsole* console = SDK::DebugConsole::Of(GetWorld());
    if (!console) {
        Core::Log::Warning("No debug console; '{}' registers no commands", GetGameObject().Name());
        return;
    }
    // Registration does not look at _target, so a component without one still offers the command
    // and fails only when it is called.
    console->RegisterCommand(
        Command, Description, [this](int exp) { AddExp(exp); }, this);
}

void ExpViaConsole::AddExp(int exp) {
    Progression::LevelSystem* target = _target.Get();
    if (!target)
        throw std::runtime_error(fmt::format("'{}' has no level system to add experience to", GetGameObject().Name()));
    // The amount goes on unchanged, zero and negative values included.
    target->AddExp(exp);
}

} // namespace Abilities
