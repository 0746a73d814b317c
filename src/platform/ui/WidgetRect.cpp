/*
 * Stores a widget's size, with SetSize keeping both sides from going negative.
 */
#include "platform/ui/WidgetRect.h"

namespace UI {
namespace {

// NaN fails the comparison, so it takes the 0 branch too.
float Side(float value) { return value > 0.0f ? value : 0.0f; }

} // namespace

void WidgetRect::SetSize(const Core::Vector2& size) { _size = {Side(size.x), Side(size.y)}; }

void WidgetRect::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    _size = static_cast<const WidgetRect&>(source)._size;
}

} // namespace UI
