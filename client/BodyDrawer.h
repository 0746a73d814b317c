#pragma once

#include "client/MeshBuilder.h"
#include "client/Projection.h"
#include "platform/media/BodyLook.h"

namespace Client {

struct SceneFrame;

// Draws a body look from its description. A creature is its modelled mesh (see CreatureMesh,
// built once per look through the frame's mesh library); anything else is the main shape in
// the body colour, scaled per axis and standing on its object's origin, then horns in the
// accent colour on top and eyes on the front (+z). Scale 1 is a body one world unit across.
class BodyDrawer {
public:
    // base: the object's pose with its motion applied (at the feet). color: the body colour
    // after the material (tint, ghost); a creature's parts keep their colours relative to it,
    // and its alpha carries over to the parts. flash: 0..1, how much a hit lights it up.
    static void Draw(const Media::BodyLook& look, const glm::mat4& base, const Media::Color& color, SceneFrame& frame,
                     float flash = 0.0f);

    // Where the front surface is, in the shape's unit cube ([-0.5, 0.5] across, 0..1 up), at
    // sideways x and height y: the z the eyes sit at.
    static float FrontSurface(Primitive primitive, float x, float y);
    // The height of the top surface above sideways x: where horns grow.
    static float TopSurface(Primitive primitive, float x);
};

} // namespace Client
