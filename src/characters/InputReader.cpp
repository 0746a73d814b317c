#include "characters/InputReader.h"

#include "platform/core/PlayerActions.h"

#include <utility>

namespace Characters {

Core::Event<>& InputReader::Ensure(std::unique_ptr<Core::Event<>>& event) {
    if (!event)
        event = std::make_unique<Core::Event<>>();
    return *event;
}

void InputReader::Raise(const std::unique_ptr<Core::Event<>>& event) {
    if (event)
        event->Invoke();
}

void InputReader::Remove(const std::unique_ptr<Core::Event<>>& event, Core::ListenerHandle handle) {
    if (event)
        event->RemoveListener(handle);
}

void InputReader::SetInput(Core::Vector2 rawInput) {
    const Core::PlayerActions::Span span;
    if (span.Outermost() && Core::PlayerActions::Listener()) {
        Core::PlayerAction action;
        action.What = Core::PlayerAction::Kind::Move;
        action.Point = rawInput;
        Core::PlayerActions::Report(span, action);
    }
    MoveInput = rawInput;
}

void InputReader::CallAttack() { Call(Core::PlayerAction::Kind::Attack, _onAttack); }
void InputReader::CallAbility() { Call(Core::PlayerAction::Kind::Ability, _onAbility); }
void InputReader::CallSpell() { Call(Core::PlayerAction::Kind::Spell, _onSpell); }

void InputReader::Call(Core::PlayerAction::Kind what, const std::unique_ptr<Core::Event<>>& event) {
    const Core::PlayerActions::Span span;
    Core::PlayerActions::Report(span, what);
    Raise(event);
}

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
