#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace UI {

// The rectangle a widget covers, in reference-canvas units, for widgets whose size the game
// sets (a highlight frame fitted around a slot). Widgets without one keep their default size.
class WidgetRect : public Core::Component {
public:
    Core::Vector2 _size;

    const Core::Vector2& Size() const { return _size; }
    // Negative (and not-a-number) sides count as 0.
    void SetSize(const Core::Vector2& size);

    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;
};

} // namespace UI
