#pragma once

#include "platform/media/BodyLook.h"
#include "platform/ui/Image.h"

namespace UI {

// A picture of a body, drawn from its look the way the world draws it (a monster on a reward
// card): the image is the tile behind it, in its colour. Without a look it shows the tile only.
class BodyPortrait : public Image {
public:
    Media::BodyLook _look;
    bool _hasLook = false;

    const Media::BodyLook* Look() const { return _hasLook ? &_look : nullptr; }
    void SetLook(const Media::BodyLook& look);
    void ClearLook() { _hasLook = false; }

    static constexpr auto DesignerFields() {
        return Core::Fields(Image::DesignerFields(), Core::Field("_look", &BodyPortrait::_look),
                            Core::Field("_hasLook", &BodyPortrait::_hasLook));
    }
};

} // namespace UI
