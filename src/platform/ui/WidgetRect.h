#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <optional>

namespace UI {

// Where a widget sits on the screen beyond its place on the 1920 x 1080 reference canvas:
// its size, for widgets whose size the game sets (a highlight frame fitted around a slot), and
// its anchor, the point of the screen it and everything below it keep their distance to when
// the window's shape differs from the reference. Widgets without one keep their default size
// and take the anchor of their placed parent, or the nearest edge or centre.
class WidgetRect : public Core::Component {
public:
    // Anchors as shares of the screen's width and height, from the bottom-left corner.
    static constexpr Core::Vector2 BottomLeft{0.0f, 0.0f};
    static constexpr Core::Vector2 Bottom{0.5f, 0.0f};
    static constexpr Core::Vector2 BottomRight{1.0f, 0.0f};
    static constexpr Core::Vector2 Left{0.0f, 0.5f};
    static constexpr Core::Vector2 Center{0.5f, 0.5f};
    static constexpr Core::Vector2 Right{1.0f, 0.5f};
    static constexpr Core::Vector2 TopLeft{0.0f, 1.0f};
    static constexpr Core::Vector2 Top{0.5f, 1.0f};
    static constexpr Core::Vector2 TopRight{1.0f, 1.0f};

    Core::Vector2 _size;
    // False: the rectangle only anchors; the widget keeps its own size (and a plain object its
    // way of covering its parent or stacking).
    bool _sized = true;
    std::optional<Core::Vector2> _anchor;

    const Core::Vector2& Size() const { return _size; }
    bool HasSize() const { return _sized; }
    // Negative (and not-a-number) sides count as 0.
    void SetSize(const Core::Vector2& size);
    const std::optional<Core::Vector2>& Anchor() const { return _anchor; }
    // Each share is kept to 0-1 (not-a-number counts as 0).
    void SetAnchor(const Core::Vector2& anchor);

    // Anchors object (adding its rectangle when it has none) without giving it a size.
    static WidgetRect& AnchorTo(Core::GameObject& object, const Core::Vector2& anchor);

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_size", &WidgetRect::_size), Core::Field("_sized", &WidgetRect::_sized),
                            Core::Field("_anchor", &WidgetRect::_anchor));
    }
};

} // namespace UI
