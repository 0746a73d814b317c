#include "characters/InputReader.h"

#include <utility>

namespace Characters {

InputReader::Event& InputReader::Ensure(std::unique_ptr<Event>& event) {
    if (!event)
        event = std::make_unique<Event>();
    return *event;
}

void InputReader::Raise(const std::unique_ptr<Event>& event) {
    if (event)
        event->Invoke();
}

void InputReader::CallAttack() { Raise(_onAttack); }
void InputReader::CallAbility() { Raise(_onAbility); }
void InputReader::CallSpell() { Raise(_onSpell); }

Core::Connection InputReader::AddOnAttackListener(Action action) {
    return Ensure(_onAttack).AddListener(std::move(action));
}
Core::Connection InputReader::AddOnAttackListener(const Core::Object& owner, Action action) {
    return Ensure(_onAttack).AddListener(owner, std::move(action));
}
Core::Connection InputReader::AddOnAbilityListener(Action action) {
    return Ensure(_onAbility).AddListener(std::move(action));
}
Core::Connection InputReader::AddOnAbilityListener(const Core::Object& owner, Action action) {
    return Ensure(_onAbility).AddListener(owner, std::move(action));
}
Core::Connection InputReader::AddOnSpellListener(Action action) {
    return Ensure(_onSpell).AddListener(std::move(action));
}
Core::Connection InputReader::AddOnSpellListener(const Core::Object& owner, Action action) {
    return Ensure(_onSpell).AddListener(owner, std::move(action));
}

} // namespace Characters
