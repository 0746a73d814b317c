#pragma once

#include "client/MeshBuilder.h"
#include "client/Projection.h"
#include "platform/media/Color.h"

#include <optional>
#include <vector>

namespace Client {

class MeshLibrary;

// The safe zone of a battle as the player sees it: a ring on the ground.
struct ZoneView {
    Core::Vector3 Center;
    float Radius = 0.0f;
};

// One copy of a mesh to draw: where (the model matrix), in which colour (it multiplies the
// mesh's vertex colours) and how much it flashes (0..1, a hit). Laid out as the GPU reads it.
struct DrawInstance {
    glm::mat4 Model;
    Media::Color Color;
    float Flash = 0.0f;
    float Unused[3] = {};
};

// Everything of the world to draw in one frame, gathered from the scene. Copies are grouped by
// mesh id: a Primitive's value, or a creature mesh of Meshes.
struct SceneFrame {
    using Batches = std::vector<std::vector<DrawInstance>>;
    // Solid, and casting shadows.
    Batches Opaque;
    // Solid floors: they catch shadows and cast none.
    Batches Ground;
    // Drawn after the solid ones, without writing depth (ghosts, rings, effects).
    Batches Transparent;
    std::optional<ZoneView> Zone;
    // Where the creature meshes come from; none when the frame has none.
    MeshLibrary* Meshes = nullptr;

    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::mat4 ViewProjection{1.0f};
    Core::Vector3 CameraPosition;
    Core::Vector3 CameraForward{0, 0, 1};
    float FieldOfView = 60.0f;
    float Aspect = 16.0f / 9.0f;
    // Scaled game seconds, for what moves on its own (the zone's wall).
    double Time = 0.0;
    // False when the scene has no camera: the frame then shows the world from a default view.
    bool HasCamera = false;
    bool HasLevelGeometry = false;
    int BodyCount = 0; // animated bodies (characters)
    int RendererCount = 0;

    void Clear();
    void Add(Primitive primitive, const glm::mat4& model, const Media::Color& color, float flash = 0.0f) {
        Add(static_cast<int>(primitive), model, color, flash);
    }
    void Add(int mesh, const glm::mat4& model, const Media::Color& color, float flash = 0.0f);
    void AddGround(Primitive primitive, const glm::mat4& model, const Media::Color& color);
};

} // namespace Client
