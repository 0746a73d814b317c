#pragma once

#include "client/GlProgram.h"
#include "client/SceneFrame.h"

#include <array>
#include <string>
#include <vector>

namespace Client {

// Draws a SceneFrame with OpenGL 3.3. A shadow pass first renders what casts shadows (bodies,
// obstacles) into a depth map seen from the sun, over the part of the world in view; then each
// mesh's copies go in one instanced call, lit per vertex by the sun, a sky-and-ground ambient
// and a rim light towards the camera, shadowed per pixel from the map and fogged into the sky
// colour with distance. Floors come after the solid bodies, sunlit; then over each caster's
// footprint (its box swept along the sun onto the plane it stands on) the map is looked up and
// the floor darkened where it is in shade, so most of the screen's ground skips the lookup.
// Then the safe zone (a tint over the ground outside it, a bright ring and a striped wall),
// then the see-through copies without depth writes. Needs a current context for its whole life; buffers grow to the
// largest frame seen and are then reused; creature meshes are uploaded the first frame they appear.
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
        glm::vec3 Low{0.0f}, High{0.0f}; // its bounding box
    };
    // The lit shader's program and where its uniforms are.
    struct LitProgram {
        GlProgram Program;
        GLint ViewProjection = -1, View = -1, Light = -1, Eye = -1;
        bool Build(const char* fragment, bool perVertex, std::string& error);
        void Use(const SceneFrame& frame, const glm::mat4& light) const;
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

    GpuMesh UploadMesh(const MeshData& data);
    void UploadInstances(const SceneFrame& frame);
    void SetOpaqueState();
    BatchRange Stage(const SceneFrame::Batches& batches);
    // Which batches mark the stencil where the zone's tint may lie; Shadow draws the casters'
    // outlines into the shadow map.
    enum class Marking { None, BlocksAndFloors, All, Shadow };
    void DrawBatches(const BatchRange& range, Marking marking);
    void DrawShadows(const glm::mat4& light);
    // The ground a caster's shadow may fall on, as quads on the plane it stands on, and the
    // shadows laid over the floors there.
    void BuildFootprints(const glm::mat4& light);
    void AddFootprint(const std::array<glm::vec3, 16>& points, float floor, float margin);
    void DrawGroundShadows(const SceneFrame& frame, const glm::mat4& light);
    void BuildZone(const ZoneView& zone, const SceneFrame& frame);
    void DrawZone(const glm::mat4& viewProjection);
    void AddBand(float inner, float outer, float y, const float innerColor[4], const float outerColor[4],
                 const ZoneView& zone);
    void AddWall(const ZoneView& zone, float height, double time);

    LitProgram _lit;            // with the shadow looked up
    LitProgram _sunlit;         // without: floors beyond every shadow's reach
    LitProgram _vertexShadowed; // looked up per vertex: creatures
    GlProgram _flat;
    GlProgram _shadow;
    GlProgram _groundShadow;
    std::vector<GpuMesh> _meshes;
    std::vector<GpuMesh> _shadowMeshes; // the creatures' outlines, from PrimitiveCount on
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
    std::vector<FlatVertex> _footprints;
    GLuint _shadowMap = 0;
    GLuint _shadowFramebuffer = 0;
    glm::mat4 _light{1.0f}; // the view the shadow map was drawn from
    int _shadowAge = -1;    // frames since it was drawn; -1 before the first
    GLint _flatViewProjection = -1;
    GLint _shadowLight = -1;
    GLint _groundShadowViewProjection = -1, _groundShadowLight = -1;
};

} // namespace Client
