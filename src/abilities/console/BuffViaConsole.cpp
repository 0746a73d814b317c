/*
 * Offers a list of stat changer templates through one debug console command. Awake registers the
 * command with a text built from the list, and each call then goes to AddBuff, which checks id,
 * template and target in turn before it attaches anything.
 */
#include "abilities/console/BuffViaConsole.h"

#include "characters/Character.h"
#include "characters/actions/StatsChanger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/DebugConsole.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Abilities {

void BuffViaConsole::Awake() {
    SDK::DebugConsole* console = SDK::DebugConsole::Of(GetWorld());
    if (!console) {
        Core::Log::Warning("No debug console; '{}' registers no commands", GetGameObject().Name());
        return;
    }
    // The text is built once, here: later changes to _buffArray do not reach it, while AddBuff
    // reads the list anew on each call.
    console->RegisterCommand(
        Command, Description(), [this](int id) { AddBuff(id); }, this);
}

std::string BuffViaConsole::Description() const {
    std::string text;
    for (std::size_t i = 0; i < _buffArray.size(); ++i) {
        // An empty slot keeps its line, as "missing", so the numbers still match the ids AddBuff
        // takes.
        const StatsChanger* buff = _buffArray[i].Get();
        text += fmt::format("{}-{}\n", i, buff ? buff->ToString() : std::string("missing"));
    }
    return text;
}

void BuffViaConsole::AddBuff(int id) {
    const int count = static_cast<int>(_buffArray.size());
    // With two templates, ids 0 and 1 pass and 2 throws with the range 0 to 1. An empty list has
    // its own message, since count - 1 would be -1.
    if (id < 0 || id >= count)
        throw std::out_of_range(count == 0 ? fmt::format("No buff {}: the list is empty", id)
                                           : fmt::format("No buff {}: the ids run from 0 to {}", id, count - 1));
    const StatsChanger* buff = _buffArray[static_cast<std::size_t>(id)].Get();
    if (!buff)
        throw std::runtime_error(fmt::format("Buff {} of '{}' is missing", id, GetGameObject().Name()));
    Characters::Character* target = _target.Get();
    if (!target)
        throw std::runtime_error(fmt::format("'{}' has no character to buff", GetGameObject().Name()));
    StatsChanger& attached = StatsChanger::BuffToCharacter(*buff, *target);
    Core::Log::Info(attached.ToString());
}

} // namespace Abilities
