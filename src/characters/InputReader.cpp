/*
 * Creates the attack, ability and spell events on demand and routes adding, raising and removing
 * through three small helpers. Adding a listener is the step that allocates an event; raising and
 * removing accept an absent one.
 */
#include "characters/InputReader.h"

#include <utility>

namespace Characters {

// Takes the pointer by reference so that the new event lands in the member itself. The reader
// never replaces an event once made, so its listeners and their handles stay with it.
Core::Event<>& InputReader::Ensure(std::unique_ptr<Core::Event<>>& event) {
    if (!event)
        event = std::make_unique<Core::Event<>>();
    return *event;
}

void InputReader::Raise(const std::unique_ptr<Core::Event<>>& event) {
    if (event)
        event->Invoke();
}

// A handle belongs to the event that issued it, so hand it back through the Remove method of that
// same event.
void InputReader::Remove(const std::unique_ptr<Core::Event<>>& event, Core::ListenerHandle handle) {
    if (event)
        event->RemoveListener(handle);
}

void InputReader::CallAttack() { Raise(_onAttack); }
void InputReader::CallAbility() { Raise(_onAbility); }
void InputReader::CallSpell() { Raise(_onSpell); }

Core::ListenerHandle InputReader::AddOnAttackListener(Action action) {
    return Ensure(_onAttack).AddListener(std::move(action));
}
Core::ListenerHandle InputReader::AddOnAttackListener(const Core::Object& owner, Action action) {
    return Ensure(_onAttack).AddListener(owner, std::move(action));
}
Core::ListenerHandle InputReader::AddOnAbilityListener(Action action) {
    return Ensure(_onAbility).AddListener(std::move(action));
}
Core::ListenerHandle InputReader::AddOnAbilityListener(const Core::Object& owner, Action action) {
    return Ensure(_onAbility).AddListener(owner, std::move(action));
}
Core::ListenerHandle InputReader::AddOnSpellListener(Action action) {
    return Ensure(_onSpell).AddListener(std::move(action));
}
Core::ListenerHandle InputReader::AddOnSpellListener(const Core::Object& owner, Action action) {
    return Ensure(_onSpell).AddListener(owner, std::move(action));
}

void InputReader::RemoveOnAttackListener(Core::ListenerHandle handle) { Remove(_onAttack, handle); }
void InputReader::RemoveOnAbilityListener(Core::ListenerHandle handle) { Remove(_onAbility, handle); }
void InputReader::RemoveOnSpellListener(Core::ListenerHandle handle) { Remove(_onSpell, handle); }

} // namespace Characters
