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
    const Core::Event<>* OnAttack() const { return _onAttack.get(); }
    const Core::Event<>* OnAbility() const { return _onAbility.get(); }
    const Core::Event<>* OnSpell() const { return _onSpell.get(); }

    // Create the event when absent, then add. A listener with an owner is skipped once the
    // owner is destroyed, so a character killed in an earlier scene is never called.
    Core::ListenerHandle AddOnAttackListener(Action action);
    Core::ListenerHandle AddOnAttackListener(const Core::Object& owner, Action action);
    Core::ListenerHandle AddOnAbilityListener(Action action);
    Core::ListenerHandle AddOnAbilityListener(const Core::Object& owner, Action action);
    Core::ListenerHandle AddOnSpellListener(Action action);
    Core::ListenerHandle AddOnSpellListener(const Core::Object& owner, Action action);

    // Nothing happens while the event is absent.
    void RemoveOnAttackListener(Core::ListenerHandle handle);
    void RemoveOnAbilityListener(Core::ListenerHandle handle);
    void RemoveOnSpellListener(Core::ListenerHandle handle);

    // The asset's edit-time reset.
    void Reset() { MoveInput = Core::Vector2::Zero(); }

private:
    static Core::Event<>& Ensure(std::unique_ptr<Core::Event<>>& event);
    static void Raise(const std::unique_ptr<Core::Event<>>& event);
    static void Call(Core::PlayerAction::Kind what, const std::unique_ptr<Core::Event<>>& event);
    static void Remove(const std::unique_ptr<Core::Event<>>& event, Core::ListenerHandle handle);

    std::unique_ptr<Core::Event<>> _onAttack;
    std::unique_ptr<Core::Event<>> _onAbility;
    std::unique_ptr<Core::Event<>> _onSpell;
};

} // namespace Characters
