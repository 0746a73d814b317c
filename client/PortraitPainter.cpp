/*
 * Renders each UI portrait as a small 3D scene of its own. Draw turns a portrait's canvas
 * rectangle into drawable pixels, has Frame build the body and a camera fitted to that shape, and
 * passes the result to the renderer as an inset. One SceneFrame is reused for all portraits, so
 * each must be rendered before the next is framed.
 */
#include "client/PortraitPainter.h"

#include "client/BodyDrawer.h"
#include "client/Projection.h"
#include "client/SceneRenderer.h"
#include "client/UiLayout.h"
#include "platform/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Client {

namespace {

constexpr float FieldOfView = 30.0f;
// The body fills this share of the picture's height.
constexpr float Fill = 0.72f;

} // namespace

void PortraitPainter::Frame(const Media::BodyLook& look, float aspect, double seconds, SceneFrame& frame) {
    frame.Clear();
    const Core::Vector3 size{std::abs(look.Scale.x), std::abs(look.Scale.y), std::abs(look.Scale.z)};
    // Horns stand above the body.
    const float height = size.y * (look.Horns > 0 ? 1.3f : 1.0f);
    // Swings 20 degrees to either side, one full swing taking about 4.8 seconds.
    const float yaw = 20.0f * static_cast<float>(std::sin(seconds * 1.3));
    BodyDrawer::Draw(look, ModelMatrix({}, Core::Quaternion::Euler({0.0f, yaw, 0.0f}), Core::Vector3::One()),
                     look.BodyColor, frame);
    // Width is turned into the height it would need: a body 1 wide in a picture of aspect 0.5
    // counts as 2 high. Depth counts as well, because the body turns.
    const float across = std::max({size.x, size.z}) / std::max(aspect, 0.1f);
    const float extent = std::max({height, across, 0.1f});
    const float halfView = std::tan(FieldOfView * 3.14159265f / 360.0f);
    // Half the extent divided by the tangent gives the distance, and half the body's breadth is
    // added because its front stands nearer the camera. A unit cube at aspect 1 gives about 2.59 +
    // 0.5 = 3.09.
    const float distance = extent * 0.5f / (halfView * Fill) + std::max(size.x, size.z) * 0.5f;
    const Core::Vector3 target{0.0f, height * 0.5f, 0.0f};
    // Looks down at the body's middle from about 19 degrees above.
    const Core::Vector3 direction = Core::Vector3{0.0f, 0.35f, 1.0f}.Normalized();
    const Core::Vector3 position = target + direction * distance;
    frame.HasCamera = true;
    frame.CameraPosition = position;
    frame.View = ViewMatrix(position, Core::Quaternion::LookRotation(target - position));
    frame.Projection = PerspectiveMatrix(FieldOfView, aspect, 0.05f, distance * 4.0f);
    frame.ViewProjection = frame.Projection * frame.View;
}

void PortraitPainter::Draw(SceneRenderer& renderer, const UiFrame& ui, int drawableWidth, int drawableHeight,
                           double seconds, MeshLibrary* meshes) {
    _frame.Meshes = meshes;
    const UiCanvas& canvas = ui.Canvas;
    // Guards the divisions below against a window without a size.
    if (canvas.WindowWidth() <= 0 || canvas.WindowHeight() <= 0)
        return;
    // Drawable pixels per window unit: 1600 pixels across a window 800 wide give 2.
    const float sx = static_cast<float>(drawableWidth) / canvas.WindowWidth();
    const float sy = static_cast<float>(drawableHeight) / canvas.WindowHeight();
    for (const UiPortrait& portrait : ui.Portraits) {
        if (!portrait.Look || portrait.Alpha < 0.5f)
            continue; // a picture fading in or out would show its body alone
        const UiCanvas::WindowRect r = canvas.ToWindowRect(portrait.Rect);
        const int x = static_cast<int>(std::lround(r.Left * sx));
        const int width = static_cast<int>(std::lround((r.Right - r.Left) * sx));
        const int height = static_cast<int>(std::lround((r.Bottom - r.Top) * sy));
        // The inset's y counts up from the bottom: with 1200 pixels, a scale of 2 and a rectangle
        // ending at 100, it is 1200 - 200 = 1000.
        const int y = drawableHeight - static_cast<int>(std::lround(r.Bottom * sy));
        Frame(*portrait.Look, static_cast<float>(width) / static_cast<float>(std::max(height, 1)), seconds, _frame);
        renderer.RenderInset(_frame, x, y, width, height);
    }
}

} // namespace Client
