/*
 * Copies the look and marks it present, so Look() returns it.
 */
#include "platform/ui/BodyPortrait.h"

namespace UI {

void BodyPortrait::SetLook(const Media::BodyLook& look) {
    _look = look;
    _hasLook = true;
}

} // namespace UI
