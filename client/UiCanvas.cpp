/*
 * Derives one scale from the window's height and uses it to map canvas units to window points and
 * back, flipping y on the way.
 */
#include "client/UiCanvas.h"

#include <algorithm>

namespace Client {

UiCanvas::UiCanvas(float windowWidth, float windowHeight)
    : _windowWidth(std::max(windowWidth, 1.0f)), _windowHeight(std::max(windowHeight, 1.0f)) {
    // Both sides were clamped to at least 1, so the scale is above zero and can be divided by.
    _scale = _windowHeight / ReferenceHeight;
    _width = _windowWidth / _scale;
}

float UiCanvas::AnchorX(float referenceX) const {
    if (referenceX < ReferenceWidth / 3)
        return referenceX;
    if (referenceX > ReferenceWidth * 2 / 3)
        return _width - (ReferenceWidth - referenceX);
    // On a canvas 2400 wide, 960 lands at 1200, while 1820 above lands at 2300.
    return _width / 2 + (referenceX - ReferenceWidth / 2);
}

Core::Vector2 UiCanvas::ToWindow(Core::Vector2 canvas) const {
    return {canvas.x * _scale, (ReferenceHeight - canvas.y) * _scale};
}

Core::Vector2 UiCanvas::FromWindow(Core::Vector2 window) const {
    return {window.x / _scale, ReferenceHeight - window.y / _scale};
}

UiCanvas::WindowRect UiCanvas::ToWindowRect(const UiRect& rect) const {
    const Core::Vector2 topLeft = ToWindow({rect.Left, rect.Top()});
    const Core::Vector2 bottomRight = ToWindow({rect.Right(), rect.Bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace Client
