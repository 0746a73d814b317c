#pragma once

#include "client/UiLayout.h"
#include "platform/core/Handle.h"

#include <optional>

namespace Client {

// Which way the d-pad points.
enum class FocusStep { Up, Down, Left, Right };

// The control a gamepad works: the d-pad moves the focus to the nearest control that way, A
// clicks it (or flips a toggle), left and right move a slider. Only controls a pointer could
// reach count (not those under a pop-up screen's shade, nor switched off), so the focus stays on
// the screen on top and moves into a screen that opens. Hidden until the d-pad is first used, and
// again once the mouse or the stick takes over.
class UiFocus {
public:
    // How far a slider moves for one press.
    static constexpr float SliderStep = 0.1f;

    // Keeps the focus on a control that can still take it; picks the first one that can when
    // the focused one went away while the focus shows.
    void Sync(const UiFrame& frame);
    void Step(FocusStep step, const UiFrame& frame);
    // Clicks the focused control; false when nothing is focused.
    bool Activate(const UiFrame& frame);
    void Hide() { _visible = false; }
    bool Visible() const { return _visible && !_focused.IsNull(); }
    Core::Handle Focused() const { return _focused; }
    // The focused control's place on the canvas, while the focus shows.
    std::optional<UiRect> Rect(const UiFrame& frame) const;

    // Whether a node's control can take the focus now.
    static bool Focusable(const UiFrame& frame, int index);

private:
    int IndexOf(const UiFrame& frame) const;
    int First(const UiFrame& frame) const;

    Core::Handle _focused;
    bool _visible = false;
};

} // namespace Client
