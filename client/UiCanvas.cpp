/*
 * Converts between the fixed reference layout and a window of another size or shape. The
 * constructor derives the scale and canvas size that the conversions then use; FromWindow undoes
 * ToWindow, y flip included.
 */
#include "client/UiCanvas.h"

#include <algorithm>

namespace Client {

namespace {

float NearestShare(float value, float reference) {
    if (value < reference / 3)
        return 0.0f;
    if (value > reference * 2 / 3)
        return 1.0f;
    return 0.5f;
}

} // namespace

UiCanvas::UiCanvas(float windowWidth, float windowHeight)
    : _windowWidth(std::max(windowWidth, 1.0f)), _windowHeight(std::max(windowHeight, 1.0f)) {
    // The tighter axis sets the scale and the other gets the spare units: a 1280 x 960 window
    // scales by 0.667 and gives a canvas of 1920 x 1440, so an anchor of 1 moves a widget up by
    // 360.
    _scale = std::min(_windowWidth / ReferenceWidth, _windowHeight / ReferenceHeight);
    _width = std::max(_windowWidth / _scale, ReferenceWidth);
    _height = std::max(_windowHeight / _scale, ReferenceHeight);
}

Core::Vector2 UiCanvas::NearestAnchor(Core::Vector2 reference) {
    return {NearestShare(reference.x, ReferenceWidth), NearestShare(reference.y, ReferenceHeight)};
}

Core::Vector2 UiCanvas::Offset(Core::Vector2 anchor) const {
    return {anchor.x * (_width - ReferenceWidth), anchor.y * (_height - ReferenceHeight)};
}

Core::Vector2 UiCanvas::ToWindow(Core::Vector2 canvas) const {
    return {canvas.x * _scale, (_height - canvas.y) * _scale};
}

Core::Vector2 UiCanvas::FromWindow(Core::Vector2 window) const {
    return {window.x / _scale, _height - window.y / _scale};
}

UiCanvas::WindowRect UiCanvas::ToWindowRect(const UiRect& rect) const {
    const Core::Vector2 topLeft = ToWindow({rect.Left, rect.Top()});
    const Core::Vector2 bottomRight = ToWindow({rect.Right(), rect.Bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace Client
