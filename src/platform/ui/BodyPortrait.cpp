#include "platform/ui/BodyPortrait.h"

namespace UI {

void BodyPortrait::SetLook(const Media::BodyLook& look) {
    _look = look;
    _hasLook = true;
}

void BodyPortrait::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    Image::CopyDesignerFields(source, context);
    const auto& s = static_cast<const BodyPortrait&>(source);
    _look = s._look;
    _hasLook = s._hasLook;
}

} // namespace UI
