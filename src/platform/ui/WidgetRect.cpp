/*
 * Stores a widget's size and anchor after forcing them into range.
 */
#include "platform/ui/WidgetRect.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace UI {
namespace {

// Written as "greater than 0" because that test is false for NaN, which therefore becomes 0.
float Side(float value) { return value > 0.0f ? value : 0.0f; }
float Share(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

} // namespace

void WidgetRect::SetSize(const Core::Vector2& size) {
    _size = {Side(size.x), Side(size.y)};
    _sized = true;
}

void WidgetRect::SetAnchor(const Core::Vector2& anchor) { _anchor = Core::Vector2{Share(anchor.x), Share(anchor.y)}; }

WidgetRect& WidgetRect::AnchorTo(Core::GameObject& object, const Core::Vector2& anchor) {
    WidgetRect* rect = object.GetComponent<WidgetRect>();
    if (!rect) {
        rect = &object.AddComponent<WidgetRect>();
        // A new rectangle counts as sized by default, which would impose its size on the widget.
        // An existing one keeps its setting.
        rect->_sized = false;
    }
    rect->SetAnchor(anchor);
    return *rect;
}

} // namespace UI
