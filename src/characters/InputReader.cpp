/*
 * Takes movement and button calls from the controls, reports them as player actions and passes
 * them on. Movement is kept as a value for readers to poll, while attack, ability and spell go out
 * at once through events that share one path, Call. The events are created by the first Add call,
 * so raising one before that reaches nobody.
 */
#include "characters/InputReader.h"

#include "platform/core/PlayerActions.h"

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

void InputReader::SetInput(Core::Vector2 rawInput) {
    const Core::PlayerActions::Span span;
    // Only the report depends on the span and a listener; MoveInput below is written either way.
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

void InputReader::Call(Core::PlayerAction::Kind what, const std::unique_ptr<Event>& event) {
    // The span stays open until the function returns, so the listeners run inside it, after the
    // action has been reported.
    const Core::PlayerActions::Span span;
    Core::PlayerActions::Report(span, what);
    Raise(event);
}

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
