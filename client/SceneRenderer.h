#pragma once

#include "client/GlProgram.h"
#include "client/SceneFrame.h"

#include <string>
#include <vector>

namespace Client {

// Draws a SceneFrame with OpenGL 3.3. A shadow pass first renders what casts shadows (bodies,
// obstacles) into a depth map seen from the sun, over the part of the world in view; then each
// mesh's copies go in one instanced call, lit per vertex by the sun, a sky-and-ground ambient
// and a rim light towards the camera, shadowed per pixel from the map and fogged into the sky
// colour with distance. Floors after the solid bodies, then the safe zone (a tint over the
// ground outside it, a bright ring and a striped wall), then the see-through copies without
// depth writes. Needs a current context for its whole life; buffers grow to the largest frame
// seen and are then reused; creature meshes are uploaded the first frame they appear.
class SceneRenderer {
public:
    static constexpr float SkyColor[3] = {0.62f, 0.78f, 0.9f};
    static constexpr int ShadowMapSize = 512;

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False, with the reason in error, when the shaders or the shadow map do not build.
    bool Initialise(std::string& error);
    void Render(const SceneFrame& frame, int drawableWidth, int drawableHeight);
    // Draws the frame's bodies into a rectangle of what is already on screen (a picture on a
    // card), without the sky, the ground's marks or the zone: only depth is cleared there.
    // x and y are the rectangle's bottom-left corner in drawable pixels.
    void RenderInset(const SceneFrame& frame, int x, int y, int width, int height);

    // From the world into the shadow map's clip space: the sun's view over the ground the
    // camera looks at, wide enough for what it shows.
    static glm::mat4 LightViewProjection(const SceneFrame& frame);
    // Half the width of the ground the shadow map covers, in world units.
    static float ShadowReach(const SceneFrame& frame);

private:
    struct GpuMesh {
        GLuint Vao = 0;
        GLuint Vertices = 0;
        GLuint Indices = 0;
        GLsizei IndexCount = 0;
    };
    struct FlatVertex {
        float Position[3];
        float Color[4];
    };
    struct Batch {
        int Mesh;
        size_t First;
        size_t Count;
    };
    // Where each kind of copy's batches are in _batches.
    struct BatchRange {
        size_t First = 0, End = 0;
    };

    void UploadMesh(const MeshData& data);
    void UploadInstances(const SceneFrame& frame);
    BatchRange Stage(const SceneFrame::Batches& batches);
    // Which batches mark the stencil where the zone's tint may lie.
    enum class Marking { None, BlocksAndFloors, All };
    void DrawBatches(const BatchRange& range, Marking marking);
    void DrawShadows(const glm::mat4& light);
    void BuildZone(const ZoneView& zone, const SceneFrame& frame);
    void DrawZone(const glm::mat4& viewProjection);
    void AddBand(float inner, float outer, float y, const float innerColor[4], const float outerColor[4],
                 const ZoneView& zone);
    void AddWall(const ZoneView& zone, float height, double time);

    GlProgram _lit;
    GlProgram _flat;
    GlProgram _shadow;
    std::vector<GpuMesh> _meshes;
    GLuint _instances = 0;
    size_t _instanceCapacity = 0;
    std::vector<DrawInstance> _staging;
    std::vector<Batch> _batches;
    BatchRange _opaque, _ground, _transparent;
    GLuint _flatVao = 0;
    GLuint _flatVertices = 0;
    size_t _flatCapacity = 0;
    size_t _zoneGroundVertices = 0; // the tint and ring come first, then the wall
    std::vector<FlatVertex> _flatStaging;
    GLuint _shadowMap = 0;
    GLuint _shadowFramebuffer = 0;
    GLint _shadowFilter = GL_NEAREST;
    GLint _litViewProjection = -1, _litView = -1, _litLight = -1, _litEye = -1;
    GLint _flatViewProjection = -1;
    GLint _shadowLight = -1;
};

} // namespace Client
