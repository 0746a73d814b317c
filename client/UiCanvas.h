#pragma once

#include "platform/core/Vector2.h"

namespace Client {

// A rectangle on the UI canvas: canvas units, y up.
struct UiRect {
    float Left = 0.0f;
    float Bottom = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    static UiRect Centered(Core::Vector2 center, float width, float height) {
        return {center.x - width / 2, center.y - height / 2, width, height};
    }
    Core::Vector2 Center() const { return {Left + Width / 2, Bottom + Height / 2}; }
    float Right() const { return Left + Width; }
    float Top() const { return Bottom + Height; }
    bool Contains(Core::Vector2 p) const { return p.x >= Left && p.x <= Right() && p.y >= Bottom && p.y <= Top(); }
};

// The canvas the UI is laid out on. Designers place widgets on a reference canvas of
// 1920 x 1080 units with the origin at the bottom-left corner and y up, the same screen
// units the joystick takes. The reference canvas is scaled to fit the window whole (so
// nothing placed on it falls outside), and the window's spare room, across or up, widens or
// heightens the canvas. Each widget keeps its distance to its anchor: a point of the canvas
// given as shares of its width and height ((0, 0) bottom-left, (0.5, 0.5) the centre, (1, 1)
// top-right). Without an anchor of its own (UI::WidgetRect) a widget takes its placed
// ancestor's, or the nearest of edge and centre on each axis, by thirds of the reference.
class UiCanvas {
public:
    static constexpr float ReferenceWidth = 1920.0f;
    static constexpr float ReferenceHeight = 1080.0f;

    UiCanvas() = default;
    // The window's size in its own points (y down from the top-left corner).
    UiCanvas(float windowWidth, float windowHeight);

    float WindowWidth() const { return _windowWidth; }
    float WindowHeight() const { return _windowHeight; }
    // Window points per canvas unit.
    float Scale() const { return _scale; }
    // Canvas units across and up the window (at least the reference's).
    float Width() const { return _width; }
    float Height() const { return _height; }
    UiRect Bounds() const { return {0, 0, _width, _height}; }

    // The anchor a widget at this reference point takes when it has none of its own: 0, 0.5
    // or 1 on each axis, by the third of the reference it lies in.
    static Core::Vector2 NearestAnchor(Core::Vector2 reference);
    // How far a widget with this anchor moves from its reference place.
    Core::Vector2 Offset(Core::Vector2 anchor) const;
    // Where a reference point lands with its nearest anchor.
    Core::Vector2 Anchor(Core::Vector2 reference) const { return reference + Offset(NearestAnchor(reference)); }

    // Canvas units to window points and back.
    Core::Vector2 ToWindow(Core::Vector2 canvas) const;
    Core::Vector2 FromWindow(Core::Vector2 window) const;
    // The window rectangle as (left, top, right, bottom) in window points.
    struct WindowRect {
        float Left, Top, Right, Bottom;
    };
    WindowRect ToWindowRect(const UiRect& rect) const;

private:
    float _windowWidth = ReferenceWidth;
    float _windowHeight = ReferenceHeight;
    float _scale = 1.0f;
    float _width = ReferenceWidth;
    float _height = ReferenceHeight;
};

} // namespace Client
