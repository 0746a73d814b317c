#include "client/SceneRenderer.h"

#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>

namespace Client {

namespace {

constexpr int ZoneSegments = 160;

// Lit per vertex and fogged by view depth (which interpolates exactly), so the fragments,
// which a software renderer pays for by the million, only blend two colours.
const char* LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec4 vColor;
out float vDepth;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Models are turns of per-axis scales, whose inverse transpose is the model over the
    // squared scales: far cheaper per vertex than a matrix inverse.
    vec3 squared = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(squared, vec3(1e-8))));
    vec3 sun = normalize(vec3(0.35, 0.85, -0.4));
    float diffuse = max(dot(n, sun), 0.0);
    vec3 ambient = mix(vec3(0.32, 0.3, 0.28), vec3(0.55, 0.6, 0.68), n.y * 0.5 + 0.5);
    vColor = vec4(iColor.rgb * (ambient + diffuse * vec3(0.75, 0.72, 0.66)), iColor.a);
    vDepth = -(uView * world).z;
    gl_Position = uViewProjection * world;
}
)";

const char* LitFragment = R"(#version 330 core
in vec4 vColor;
in float vDepth;
uniform vec3 uSky;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor.rgb, uSky, smoothstep(70.0, 220.0, vDepth)), vColor.a);
}
)";

const char* FlatVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* FlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

} // namespace

SceneRenderer::~SceneRenderer() {
    for (GpuMesh& mesh : _meshes) {
        glDeleteVertexArrays(1, &mesh.Vao);
        glDeleteBuffers(1, &mesh.Vertices);
        glDeleteBuffers(1, &mesh.Indices);
    }
    glDeleteBuffers(1, &_instances);
    glDeleteVertexArrays(1, &_flatVao);
    glDeleteBuffers(1, &_flatVertices);
}

bool SceneRenderer::Initialise(std::string& error) {
    if (!_lit.Build(LitVertex, LitFragment, error) || !_flat.Build(FlatVertexSource, FlatFragment, error))
        return false;
    _litViewProjection = _lit.Uniform("uViewProjection");
    _litView = _lit.Uniform("uView");
    _flatViewProjection = _flat.Uniform("uViewProjection");
    _lit.Use();
    glUniform3f(_lit.Uniform("uSky"), SkyColor[0], SkyColor[1], SkyColor[2]);
    glGenBuffers(1, &_instances);
    for (int p = 0; p < PrimitiveCount; ++p)
        UploadMesh(static_cast<Primitive>(p));

    glGenVertexArrays(1, &_flatVao);
    glGenBuffers(1, &_flatVertices);
    glBindVertexArray(_flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, _flatVertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), Offset(offsetof(FlatVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), Offset(offsetof(FlatVertex, Color)));
    glBindVertexArray(0);
    // Three bands of the zone, two triangles per segment each.
    _flatStaging.reserve(static_cast<size_t>(ZoneSegments) * 6 * 3);
    return true;
}

void SceneRenderer::UploadMesh(Primitive primitive) {
    const MeshData data = BuildPrimitive(primitive);
    GpuMesh& mesh = _meshes[static_cast<size_t>(primitive)];
    glGenVertexArrays(1, &mesh.Vao);
    glGenBuffers(1, &mesh.Vertices);
    glGenBuffers(1, &mesh.Indices);
    glBindVertexArray(mesh.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                 data.Vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, Normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(uint16_t)),
                 data.Indices.data(), GL_STATIC_DRAW);
    mesh.IndexCount = static_cast<GLsizei>(data.Indices.size());
    // The copies' matrices and colours come from the shared instance buffer, re-pointed per draw.
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    for (GLuint a = 2; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

void SceneRenderer::UploadInstances(const SceneFrame& frame) {
    _staging.clear();
    _batches.clear();
    // Bodies before the blocks and floors behind them, so hidden ground is never shaded.
    static constexpr Primitive Order[] = {Primitive::Dot,      Primitive::Capsule, Primitive::Sphere, Primitive::Cone,
                                          Primitive::Cylinder, Primitive::Box,     Primitive::Disc};
    static_assert(std::size(Order) == PrimitiveCount);
    for (const auto* batches : {&frame.Opaque, &frame.Transparent}) {
        for (Primitive p : Order) {
            const auto& copies = (*batches)[static_cast<size_t>(p)];
            if (copies.empty())
                continue;
            _batches.push_back({p, _staging.size(), copies.size()});
            _staging.insert(_staging.end(), copies.begin(), copies.end());
        }
        if (batches == &frame.Opaque)
            _opaqueBatchCount = _batches.size();
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const size_t bytes = _staging.size() * sizeof(DrawInstance);
    if (bytes > _instanceCapacity) {
        _instanceCapacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _staging.data());
}

void SceneRenderer::DrawBatches(size_t firstBatch, size_t endBatch, bool markGround) {
    for (size_t b = firstBatch; b < endBatch; ++b) {
        const Batch& batch = _batches[b];
        // Only blocks and floors mark the stencil for the zone's tint; bodies skip its cost.
        if (markGround) {
            if (batch.Shape == Primitive::Box || batch.Shape == Primitive::Disc)
                glEnable(GL_STENCIL_TEST);
            else
                glDisable(GL_STENCIL_TEST);
        }
        const GpuMesh& mesh = _meshes[static_cast<size_t>(batch.Shape)];
        glBindVertexArray(mesh.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instances);
        const size_t base = batch.First * sizeof(DrawInstance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                  Offset(base + offsetof(DrawInstance, Model) + column * 4 * sizeof(float)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              Offset(base + offsetof(DrawInstance, Color)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.Count));
    }
    glBindVertexArray(0);
}

void SceneRenderer::AddBand(float inner, float outer, float y, const float innerColor[4], const float outerColor[4],
                            const ZoneView& zone) {
    for (int s = 0; s < ZoneSegments; ++s) {
        const float a0 = 6.2831853f * static_cast<float>(s) / ZoneSegments;
        const float a1 = 6.2831853f * static_cast<float>(s + 1) / ZoneSegments;
        const auto at = [&](float radius, float angle, const float color[4]) {
            return FlatVertex{{zone.Center.x + radius * std::cos(angle), y, zone.Center.z + radius * std::sin(angle)},
                              {color[0], color[1], color[2], color[3]}};
        };
        const FlatVertex i0 = at(inner, a0, innerColor), i1 = at(inner, a1, innerColor);
        const FlatVertex o0 = at(outer, a0, outerColor), o1 = at(outer, a1, outerColor);
        _flatStaging.insert(_flatStaging.end(), {i0, o0, o1, i0, o1, i1});
    }
}

void SceneRenderer::AddWall(const ZoneView& zone, float height, const float color[4]) {
    const float top[4] = {color[0], color[1], color[2], 0.0f};
    for (int s = 0; s < ZoneSegments; ++s) {
        const float a0 = 6.2831853f * static_cast<float>(s) / ZoneSegments;
        const float a1 = 6.2831853f * static_cast<float>(s + 1) / ZoneSegments;
        const auto at = [&](float angle, float y, const float c[4]) {
            return FlatVertex{
                {zone.Center.x + zone.Radius * std::cos(angle), y, zone.Center.z + zone.Radius * std::sin(angle)},
                {c[0], c[1], c[2], c[3]}};
        };
        const FlatVertex b0 = at(a0, 0.0f, color), b1 = at(a1, 0.0f, color);
        const FlatVertex t0 = at(a0, height, top), t1 = at(a1, height, top);
        _flatStaging.insert(_flatStaging.end(), {b0, t0, t1, b0, t1, b1});
    }
}

void SceneRenderer::BuildZone(const ZoneView& zone) {
    _flatStaging.clear();
    const float radius = std::max(zone.Radius, 0.0f);
    // Outside the zone, everything is tinted; the ring itself is a bright band.
    const float tint[4] = {0.55f, 0.12f, 0.42f, 0.32f};
    AddBand(radius, radius + 250.0f, 0.06f, tint, tint, zone);
    const float ring[4] = {0.8f, 0.96f, 1.0f, 0.95f};
    AddBand(std::max(radius - 0.3f, 0.0f), radius + 0.3f, 0.08f, ring, ring, zone);
    _zoneGroundVertices = _flatStaging.size();
    const float wall[4] = {0.55f, 0.85f, 1.0f, 0.4f};
    AddWall(zone, 3.0f, wall);
}

void SceneRenderer::DrawZone(const glm::mat4& viewProjection) {
    glBindBuffer(GL_ARRAY_BUFFER, _flatVertices);
    const size_t bytes = _flatStaging.size() * sizeof(FlatVertex);
    if (bytes > _flatCapacity) {
        _flatCapacity = bytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _flatStaging.data());
    _flat.Use();
    glUniformMatrix4fv(_flatViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glBindVertexArray(_flatVao);
    // The tint and the ring lie on what was drawn solid (the ground), not on the sky beyond it.
    glStencilFunc(GL_EQUAL, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_zoneGroundVertices));
    glDisable(GL_STENCIL_TEST);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(_zoneGroundVertices),
                 static_cast<GLsizei>(_flatStaging.size() - _zoneGroundVertices));
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::Render(const SceneFrame& frame, int drawableWidth, int drawableHeight) {
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(SkyColor[0], SkyColor[1], SkyColor[2], 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view mirrors z (see ViewMatrix), so outward faces come out clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    UploadInstances(frame);
    _lit.Use();
    glUniformMatrix4fv(_litViewProjection, 1, GL_FALSE, glm::value_ptr(frame.ViewProjection));
    glUniformMatrix4fv(_litView, 1, GL_FALSE, glm::value_ptr(frame.View));
    DrawBatches(0, _opaqueBatchCount, true);
    glDisable(GL_STENCIL_TEST);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (frame.Zone) {
        BuildZone(*frame.Zone);
        DrawZone(frame.ViewProjection);
        _lit.Use();
    }
    DrawBatches(_opaqueBatchCount, _batches.size(), false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
}

} // namespace Client
