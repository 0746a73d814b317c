#pragma once

#include "client/MeshBuilder.h"
#include "client/Projection.h"
#include "platform/media/Color.h"

#include <array>
#include <optional>
#include <vector>

namespace Client {

// The safe zone of a battle as the player sees it: a ring on the ground.
struct ZoneView {
    Core::Vector3 Center;
    float Radius = 0.0f;
};

// One copy of a primitive to draw: where (the model matrix) and in which colour. Laid out as
// the GPU reads it.
struct DrawInstance {
    glm::mat4 Model;
    Media::Color Color;
};

// Everything of the world to draw in one frame, gathered from the scene.
struct SceneFrame {
    std::array<std::vector<DrawInstance>, PrimitiveCount> Opaque;
    // Drawn after the opaque ones, without writing depth (ghosts, rings, effects, shadows).
    std::array<std::vector<DrawInstance>, PrimitiveCount> Transparent;
    std::optional<ZoneView> Zone;

    glm::mat4 View;
    glm::mat4 Projection;
    glm::mat4 ViewProjection;
    Core::Vector3 CameraPosition;
    // False when the scene has no camera: the frame then shows the world from a default view.
    bool HasCamera = false;
    bool HasLevelGeometry = false;
    int BodyCount = 0; // animated bodies (characters)
    int RendererCount = 0;

    void Clear();
    void Add(Primitive primitive, const glm::mat4& model, const Media::Color& color);
};

} // namespace Client
