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
// units the joystick takes. The window shows the canvas's full height; its width follows
// the window's shape, and a widget placed in the left, middle or right third of the
// reference keeps its distance from the left edge, the centre or the right edge.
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
    // Canvas units across the window.
    float Width() const { return _width; }
    float Height() const { return ReferenceHeight; }
    UiRect Bounds() const { return {0, 0, _width, ReferenceHeight}; }

    // Where a reference x lands on this canvas (see the class comment).
    float AnchorX(float referenceX) const;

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
};

} // namespace Client
