#pragma once

#include "client/GlProgram.h"
#include "client/SceneFrame.h"

#include <array>
#include <string>
#include <vector>

namespace Client {

// Draws a SceneFrame with OpenGL 3.3: each primitive's copies in one instanced call, lit by
// a sun and the sky, fogged into the sky colour with distance; the safe zone as a ring on
// the ground with a tint over everything outside it and a faint wall. Opaque copies first,
// then the see-through ones without depth writes. Needs a current context for its whole
// life; buffers grow to the largest frame seen and are then reused.
class SceneRenderer {
public:
    static constexpr float SkyColor[3] = {0.62f, 0.78f, 0.9f};

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False, with the reason in error, when the shaders do not build.
    bool Initialise(std::string& error);
    void Render(const SceneFrame& frame, int drawableWidth, int drawableHeight);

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
        Primitive Shape;
        size_t First;
        size_t Count;
    };

    void UploadMesh(Primitive primitive);
    void UploadInstances(const SceneFrame& frame);
    void DrawBatches(size_t firstBatch, size_t endBatch, bool markGround);
    void BuildZone(const ZoneView& zone);
    void DrawZone(const glm::mat4& viewProjection);
    void AddBand(float inner, float outer, float y, const float innerColor[4], const float outerColor[4],
                 const ZoneView& zone);
    void AddWall(const ZoneView& zone, float height, const float color[4]);

    GlProgram _lit;
    GlProgram _flat;
    std::array<GpuMesh, PrimitiveCount> _meshes{};
    GLuint _instances = 0;
    size_t _instanceCapacity = 0;
    std::vector<DrawInstance> _staging;
    std::vector<Batch> _batches;
    size_t _opaqueBatchCount = 0;
    GLuint _flatVao = 0;
    GLuint _flatVertices = 0;
    size_t _flatCapacity = 0;
    size_t _zoneGroundVertices = 0; // the tint and ring come first, then the wall
    std::vector<FlatVertex> _flatStaging;
    GLint _litViewProjection = -1, _litView = -1;
    GLint _flatViewProjection = -1;
};

} // namespace Client
