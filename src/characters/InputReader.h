#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/PlayerActions.h"
#include "platform/core/Vector2.h"
#include "platform/ui/InputRelay.h"

#include <functional>
#include <memory>

namespace Characters {

// The shared input relay: a data asset that every scene uses and that outlives scene loads.
// On-screen controls and the keyboard write into it; the player binder reads MoveInput every
// frame and hangs the character's attacks on its events. Each event is absent until its first
// listener is added.
class InputReader : public UI::IInputRelay {
public:
    using Action = std::function<void()>;
    using Event = Core::Event<InputReader>;

    // Wished movement, each axis in [-1, 1]: x is world right, y is world forward.
    Core::Vector2 MoveInput;

    InputReader() = default;
    InputReader(const InputReader&) = delete;
    InputReader& operator=(const InputReader&) = delete;

    void SetInput(Core::Vector2 rawInput) override;

    // Raising an event that was never created does nothing.
    void CallAttack();
    void CallAbility();
    void CallSpell();

    // Null while no listener was ever added.
    const Event* OnAttack() const { return _onAttack.get(); }
    const Event* OnAbility() const { return _onAbility.get(); }
    const Event* OnSpell() const { return _onSpell.get(); }

    // Create the event when absent, then add; the connection takes the listener off again. A
    // listener with an owner is skipped once the owner is destroyed, so a character killed in
    // an earlier scene is never called.
    Core::Connection AddOnAttackListener(Action action);
    Core::Connection AddOnAttackListener(const Core::Object& owner, Action action);
    Core::Connection AddOnAbilityListener(Action action);
    Core::Connection AddOnAbilityListener(const Core::Object& owner, Action action);
    Core::Connection AddOnSpellListener(Action action);
    Core::Connection AddOnSpellListener(const Core::Object& owner, Action action);

    // The asset's edit-time reset.
    void Reset() { MoveInput = Core::Vector2::Zero(); }

private:
    static Event& Ensure(std::unique_ptr<Event>& event);
    static void Raise(const std::unique_ptr<Event>& event);
    static void Call(Core::PlayerAction::Kind what, const std::unique_ptr<Event>& event);

    std::unique_ptr<Event> _onAttack;
    std::unique_ptr<Event> _onAbility;
    std::unique_ptr<Event> _onSpell;
};

} // namespace Characters
