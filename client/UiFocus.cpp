/*
 * Moves a gamepad's focus among the controls of the laid-out frame and works the focused one. The
 * focus is kept as a handle because node indices hold for one built frame only, so Step, Activate
 * and Rect look the index up again through IndexOf. Sync drops a focus that can no longer be
 * reached, and Step runs it first so that a move starts from a reachable control.
 */
#include "client/UiFocus.h"

#include "client/UiPointerRouter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <cmath>
#include <limits>

namespace Client {

namespace {

// The canvas has y up, so Up is +1.
Core::Vector2 Direction(FocusStep step) {
    switch (step) {
    case FocusStep::Up:
        return {0, 1};
    case FocusStep::Down:
        return {0, -1};
    case FocusStep::Left:
        return {-1, 0};
    case FocusStep::Right:
        return {1, 0};
    }
    return {};
}

// The node the point's press reaches belongs to the control when it is the control or lies on it.
bool Reaches(const UiFrame& frame, int hit, int index) {
    // Walks up from the hit node, since a press on a button's middle may land on its caption. A
    // negative hit skips the loop.
    for (int n = hit; n >= 0; n = frame.Nodes[static_cast<size_t>(n)].Parent)
        if (n == index)
            return true;
    return false;
}

} // namespace

bool UiFocus::Focusable(const UiFrame& frame, int index) {
    const UiNode& node = frame.Nodes[static_cast<size_t>(index)];
    if (node.Kind != UiKind::Button && node.Kind != UiKind::Toggle && node.Kind != UiKind::Slider)
        return false;
    UI::Selectable* control = UiPointerRouter::ControlOf(node);
    if (!control || !control->IsInteractable() || (node.Slider && UiLayout::IsGauge(*node.Slider)))
        return false;
    if (!node.Object || !node.Object->IsAlive() || node.Rect.Width <= 0 || node.Rect.Height <= 0)
        return false;
    return Reaches(frame, UiPointerRouter::HitTest(node.Rect.Center(), frame), index);
}

int UiFocus::IndexOf(const UiFrame& frame) const {
    if (!!_focused.IsNull())
        return -1;
    for (size_t i = 0; i < frame.Nodes.size(); ++i)
        if (UI::Selectable* control = UiPointerRouter::ControlOf(frame.Nodes[i]);
            control && control->GetHandle() == _focused)
            return static_cast<int>(i);
    return -1;
}

// The top-left control: where a reader starts.
int UiFocus::First(const UiFrame& frame) const {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(frame.Nodes.size()); ++i) {
        if (!Focusable(frame, i))
            continue;
        const Core::Vector2 c = frame.Nodes[static_cast<size_t>(i)].Rect.Center();
        // The lowest score wins and height counts double: (200, 900) scores -1600 and beats (100,
        // 500) at -900.
        const float score = c.x - 2.0f * c.y;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

void UiFocus::Sync(const UiFrame& frame) {
    const int index = IndexOf(frame);
    if (index >= 0 && Focusable(frame, index))
        return;
    // While the focus is hidden it is just cleared; a new control is picked only when it shows.
    _focused = {};
    if (_visible)
        if (const int first = First(frame); first >= 0)
            _focused = UiPointerRouter::ControlOf(frame.Nodes[static_cast<size_t>(first)])->GetHandle();
}

void UiFocus::Step(FocusStep step, const UiFrame& frame) {
    // Read before _visible is set and Sync picks a control, or the first press would already move
    // the focus.
    const bool wasVisible = Visible();
    _visible = true;
    Sync(frame);
    const int from = IndexOf(frame);
    // The first press only shows where the focus is.
    if (from < 0 || !wasVisible)
        return;
    const UiNode& node = frame.Nodes[static_cast<size_t>(from)];
    if (node.Slider && (step == FocusStep::Left || step == FocusStep::Right)) {
        // With a range of 0 to 50 one press changes the value by 5. Left and right end here, so
        // only up and down lead off a slider.
        const float range = node.Slider->MaxValue() - node.Slider->MinValue();
        node.Slider->SetValue(node.Slider->Value() + (step == FocusStep::Right ? 1.0f : -1.0f) * SliderStep * range);
        return;
    }
    const Core::Vector2 way = Direction(step);
    const Core::Vector2 origin = node.Rect.Center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(frame.Nodes.size()); ++i) {
        if (i == from || !Focusable(frame, i))
            continue;
        const Core::Vector2 offset = frame.Nodes[static_cast<size_t>(i)].Rect.Center() - origin;
        // The distance in the pressed direction; the score adds the distance off to the side.
        // Pressing Right, a control 300 straight ahead scores 300 and beats one at offset (100,
        // 100), which scores 100 + 2.5 * 100 = 350.
        const float along = offset.x * way.x + offset.y * way.y;
        // Skips controls behind or level with the focused one.
        if (along <= 1.0f)
            continue;
        // Straight ahead beats off to the side.
        const float score = along + 2.5f * std::abs(offset.x * way.y - offset.y * way.x);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    if (best >= 0)
        _focused = UiPointerRouter::ControlOf(frame.Nodes[static_cast<size_t>(best)])->GetHandle();
}

bool UiFocus::Activate(const UiFrame& frame) {
    if (!Visible())
        return false;
    const int index = IndexOf(frame);
    if (index < 0)
        return false;
    const UiNode& node = frame.Nodes[static_cast<size_t>(index)];
    // A focused slider is neither, so nothing is clicked, yet the result is still true.
    if (node.Button)
        node.Button->Click();
    else if (node.Toggle)
        node.Toggle->Click();
    return true;
}

std::optional<UiRect> UiFocus::Rect(const UiFrame& frame) const {
    const int index = Visible() ? IndexOf(frame) : -1;
    if (index < 0)
        return std::nullopt;
    return frame.Nodes[static_cast<size_t>(index)].Rect;
}

} // namespace Client
