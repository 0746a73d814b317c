#pragma once

#include "client/SceneFrame.h"
#include "platform/media/BodyLook.h"

namespace Client {

class SceneRenderer;
struct UiFrame;

// Draws the UI's body pictures (UiFrame::Portraits) over the drawn UI, each body through the
// same body drawing and renderer as the world, standing in its tile, seen from the front and
// a little above, and turning gently to and fro.
class PortraitPainter {
public:
    // seconds: real time, so a picture still turns while the game is paused. meshes: where the
    // world's creature meshes are kept, so a monster's picture is its modelled body.
    void Draw(SceneRenderer& renderer, const UiFrame& ui, int drawableWidth, int drawableHeight, double seconds,
              MeshLibrary* meshes = nullptr);

    // The view of one portrait: a body of the look's size standing at the origin, framed for
    // a picture of this aspect (width / height).
    static void Frame(const Media::BodyLook& look, float aspect, double seconds, SceneFrame& frame);

private:
    SceneFrame _frame;
};

} // namespace Client
