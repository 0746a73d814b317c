/*
 * Sends one frame of pad presses and stick to the input relay, the UI focus or the returned
 * requests. An ad is checked first, then the pause menu, and each returns early so that nothing
 * below sees the presses.
 */
#include "client/GamepadRouter.h"

#include "characters/InputReader.h"

namespace Client {

GamepadRouter::Requests GamepadRouter::Apply(const GamepadInput& pad, const Situation& situation, const UiFrame& ui,
                                             UiFocus& focus) {
    const GamepadInput::Frame& p = pad.Pressed();
    Requests requests;
    if (situation.AdShowing) {
        requests.CloseAd = p.South || p.East;
        return requests;
    }
    requests.TogglePause = p.Start;
    if (situation.PauseOpen) {
        // Up wins if both directions were pressed.
        requests.Pause = {p.Up ? -1 : p.Down ? 1 : 0, p.South, p.East};
        return requests;
    }
    Characters::InputReader* relay = situation.Relay;
    // The early returns leave the remembered stick alone, so a change made under an ad or pause
    // menu is delivered once they are gone.
    if (const Core::Vector2 stick = pad.Stick(); !(stick == _stick)) {
        _stick = stick;
        if (relay)
            relay->SetInput(stick);
        if (situation.Battle && !(stick == Core::Vector2{}))
            focus.Hide();
    }
    const std::pair<bool, FocusStep> steps[] = {
        {p.Up, FocusStep::Up}, {p.Down, FocusStep::Down}, {p.Left, FocusStep::Left}, {p.Right, FocusStep::Right}};
    // Steps run before A is handled, so A acts on the focus already moved.
    for (const auto& [pressed, step] : steps)
        if (pressed)
            focus.Step(step, ui);
    if (p.South && !focus.Activate(ui)) {
        if (situation.Battle && relay)
            relay->CallAttack();
        else
            focus.Step(FocusStep::Up, ui); // the first press only shows the focus
    }
    // In a battle with the focus showing, B hides it instead of firing the ability.
    if (p.East) {
        if (situation.Battle && !focus.Visible() && relay)
            relay->CallAbility();
        else if (situation.Battle)
            focus.Hide();
        else
            requests.Back = true;
    }
    if (situation.Battle && relay && p.RightTrigger)
        relay->CallAttack();
    if (situation.Battle && relay && p.LeftTrigger)
        relay->CallAbility();
    return requests;
}

} // namespace Client
