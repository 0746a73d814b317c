/*
 * Draws a SceneFrame with OpenGL: a depth map seen from the sun, then creatures, blocks, sunlit
 * floors, the shadows on those floors, the zone, and last the see-through copies. Initialise must
 * succeed first, as it makes the programs, buffers and shadow map that Render and RenderInset use.
 * Both call UploadInstances before drawing; it fills _staging and _batches and leaves the three
 * ranges the passes walk. The stencil links passes: solid blocks and floors mark where the zone's
 * tint may lie, and floor shadows mark pixels already darkened. Footprints and zone share one
 * vertex buffer, each filling it just before its draw.
 */
#include "client/SceneRenderer.h"

#include "client/MeshLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>
#include <string>

namespace Client {

namespace {

// Each segment spans 2.25 degrees of the circle.
constexpr int ZoneSegments = 160;
// Towards the sun: from the back right, high, so a body's shadow is most of its height long
// and falls towards the camera, where it shows.
const glm::vec3 Sun = glm::normalize(glm::vec3(0.4f, 0.78f, -0.48f));
const glm::vec3 SunColor{0.8f, 0.76f, 0.68f};
// The ambient light from the sky above and the ground below.
const glm::vec3 SkyLight{0.5f, 0.56f, 0.66f}, GroundLight{0.3f, 0.28f, 0.25f};

// Lit and fogged per vertex, so the fragments, which a software renderer pays for by the
// million, only look up the shadow and blend the sunlit and shaded colours. The light's
// transform is affine, so its coordinates interpolate exactly.
// Without PER_VERTEX the shadow is looked up per pixel; with it, per vertex, which is plenty
// for a creature's small triangles and spares the pixels the lookup.
const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 iEffect;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform mat4 uLight;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uSun;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
out vec4 vSunlit;
out vec3 vShaded;
out vec3 vShadow;
#ifdef PER_VERTEX
uniform sampler2DShadow uShadowMap;
#endif
// Floors drawn twice (sunlit, then shadowed) must land on the very same depth.
invariant gl_Position;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Models are turns of per-axis scales, whose inverse transpose is the model over the
    // squared scales: far cheaper per vertex than a matrix inverse.
    vec3 squared = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(squared, vec3(1e-8))));
    vec3 base = mix(aColor.rgb * iColor.rgb, vec3(1.0, 0.93, 0.86), 0.8 * iEffect.x);
    float diffuse = max(dot(n, uSun), 0.0);
    vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
    // A cool light from behind the outline, so bodies stand out from the ground; only on
    // sides, as floors and roofs seen at a slant would wash out.
    float facing = max(dot(n, normalize(uEye - world.xyz)), 0.0);
    vec3 rim = vec3(0.3, 0.36, 0.46) * pow(1.0 - facing, 3.0) * (1.0 - n.y * n.y);
    vec3 shaded = base * ambient + rim;
    vec3 sunlit = shaded + base * diffuse * uSunColor;
    // Fogged here: the fragment's colour is a blend of the two, which the fog mixes alike.
    float fog = smoothstep(70.0, 220.0, -(uView * world).z);
    vShaded = mix(shaded, uSky, fog);
    vSunlit = vec4(mix(sunlit, uSky, fog), iColor.a * aColor.a);
    vShadow = (uLight * world).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, 0.002);
#ifdef PER_VERTEX
    vSunlit.rgb = mix(vShaded, vSunlit.rgb, texture(uShadowMap, vShadow));
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* LitFragment = R"(#version 330 core
in vec4 vSunlit;
in vec3 vShaded;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() { fragColor = vec4(mix(vShaded, vSunlit.rgb, texture(uShadowMap, vShadow)), vSunlit.a); }
)";

// Serves two programs. Floors use it plain and get their shadows in a later pass; creatures use it
// with PER_VERTEX, where the vertex shader has already blended the shadow into vSunlit.
const char* SunlitFragment = R"(#version 330 core
in vec4 vSunlit;
out vec4 fragColor;
void main() { fragColor = vSunlit; }
)";

// Stencil bits: the ground the zone's tint may lie on, and where a shadow may fall.
constexpr GLuint GroundBit = 1, ShadowBit = 2;

// The attribute numbers match LitVertex, so the vertex arrays UploadMesh makes serve both passes.
const char* ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLight;
void main() { gl_Position = uLight * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0)); }
)";

// Nothing to output: the depth is written without the shader's help, and the shadow framebuffer
// has no colour.
const char* ShadowFragment = R"(#version 330 core
void main() {}
)";

// A shadow laid over floors already drawn sunlit: it multiplies what is there by the share
// of the light that shade leaves a floor.
const char* GroundShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uLight;
out vec3 vShadow;
void main() {
    vShadow = (uLight * vec4(aPosition, 1.0)).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, 0.002);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The output is a factor, not a colour: 1 leaves the floor as it is and uShade darkens it, through
// the blend function set in DrawGroundShadows.
const char* GroundShadowFragment = R"(#version 330 core
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShade;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uShade, vec3(1.0), texture(uShadowMap, vShadow)), 1.0); }
)";

// The positions are already in world space, so no model matrix is applied.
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

// With a buffer bound, OpenGL reads an attribute's pointer argument as a byte offset into it.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Where the camera looks on the ground, and how far that is.
glm::vec3 GroundFocus(const SceneFrame& frame) {
    // The view ray meets y = 0 at -eye.y / forward.y: a height of 14 and a slope of -0.7 give 20
    // units. The cap of 150 stops a shallow view from running off to the horizon; a capped point
    // lies above the ground. Level and upward views take a point 20 forward vectors ahead at
    // height 0.
    const glm::vec3 eye = ToGlm(frame.CameraPosition);
    const glm::vec3 forward = ToGlm(frame.CameraForward);
    if (forward.y < -0.05f)
        return eye + forward * std::min(-eye.y / forward.y, 150.0f);
    return glm::vec3(eye.x + forward.x * 20.0f, 0.0f, eye.z + forward.z * 20.0f);
}

} // namespace

// The OpenGL context that made these names must still be current. The delete calls ignore a name
// of 0.
SceneRenderer::~SceneRenderer() {
    for (const auto* meshes : {&_meshes, &_shadowMeshes})
        for (const GpuMesh& mesh : *meshes) {
            glDeleteVertexArrays(1, &mesh.Vao);
            glDeleteBuffers(1, &mesh.Vertices);
            glDeleteBuffers(1, &mesh.Indices);
        }
    glDeleteBuffers(1, &_instances);
    glDeleteVertexArrays(1, &_flatVao);
    glDeleteBuffers(1, &_flatVertices);
    glDeleteFramebuffers(1, &_shadowFramebuffer);
    glDeleteTextures(1, &_shadowMap);
}

bool SceneRenderer::LitProgram::Build(const char* fragment, bool perVertex, std::string& error) {
    // GLSL wants #version ahead of everything else, so it and the define are put in front here and
    // LitVertex carries no version of its own.
    const std::string vertex =
        std::string("#version 330 core\n") + (perVertex ? "#define PER_VERTEX 1\n" : "") + LitVertex;
    if (!Program.Build(vertex.c_str(), fragment, error))
        return false;
    ViewProjection = Program.Uniform("uViewProjection");
    View = Program.Uniform("uView");
    Light = Program.Uniform("uLight");
    Eye = Program.Uniform("uEye");
    // glUniform writes to the program in use, so this comes before the constants. They stay in the
    // program afterwards, which leaves Use only the four values that change with the frame.
    Program.Use();
    glUniform3f(Program.Uniform("uSky"), SkyColor[0], SkyColor[1], SkyColor[2]);
    glUniform3fv(Program.Uniform("uSun"), 1, glm::value_ptr(Sun));
    glUniform3fv(Program.Uniform("uSunColor"), 1, glm::value_ptr(SunColor));
    glUniform3fv(Program.Uniform("uSkyLight"), 1, glm::value_ptr(SkyLight));
    glUniform3fv(Program.Uniform("uGroundLight"), 1, glm::value_ptr(GroundLight));
    glUniform1i(Program.Uniform("uShadowMap"), 0);
    return true;
}

void SceneRenderer::LitProgram::Use(const SceneFrame& frame, const glm::mat4& light) const {
    Program.Use();
    glUniformMatrix4fv(ViewProjection, 1, GL_FALSE, glm::value_ptr(frame.ViewProjection));
    glUniformMatrix4fv(View, 1, GL_FALSE, glm::value_ptr(frame.View));
    glUniformMatrix4fv(Light, 1, GL_FALSE, glm::value_ptr(light));
    glUniform3f(Eye, frame.CameraPosition.x, frame.CameraPosition.y, frame.CameraPosition.z);
}

bool SceneRenderer::Initialise(std::string& error) {
    // The chain stops at the first program that fails to build.
    if (!_lit.Build(LitFragment, false, error) || !_sunlit.Build(SunlitFragment, false, error) ||
        !_vertexShadowed.Build(SunlitFragment, true, error) || !_flat.Build(FlatVertexSource, FlatFragment, error) ||
        !_shadow.Build(ShadowVertex, ShadowFragment, error) ||
        !_groundShadow.Build(GroundShadowVertex, GroundShadowFragment, error))
        return false;
    _groundShadowViewProjection = _groundShadow.Uniform("uViewProjection");
    _groundShadowLight = _groundShadow.Uniform("uLight");
    _groundShadow.Use();
    glUniform1i(_groundShadow.Uniform("uShadowMap"), 0);
    // A floor faces the sky: in shade it keeps its ambient light and loses the sun's.
    const glm::vec3 sunlitFloor = SkyLight + SunColor * Sun.y;
    // The share left in shade, per channel: red is 0.5 / (0.5 + 0.8 * 0.78), about 0.44, green
    // about 0.49 and blue about 0.55, so shadows turn slightly blue. It follows the light
    // constants; the rim light adds nothing on a floor, whose normal points straight up.
    glUniform3fv(_groundShadow.Uniform("uShade"), 1, glm::value_ptr(SkyLight / sunlitFloor));
    _flatViewProjection = _flat.Uniform("uViewProjection");
    _shadowLight = _shadow.Uniform("uLight");
    // Made before the meshes, because UploadMesh binds it while setting up each vertex array.
    glGenBuffers(1, &_instances);
    // Pushed in enum order, so a primitive's value is its index in _meshes and creature meshes
    // follow from PrimitiveCount on.
    for (int p = 0; p < PrimitiveCount; ++p)
        _meshes.push_back(UploadMesh(BuildPrimitive(static_cast<Primitive>(p))));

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

    // Depth only, compared in the lookup with the four nearest texels blended (soft edges, and
    // few pixels pay for it: the floors look it up only under casters); beyond its edge
    // everything counts as lit.
    glGenTextures(1, &_shadowMap);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMapSize, ShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Depth 1 is the farthest there is, so the less-or-equal comparison passes for every lookup
    // outside the map.
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    // A sampler2DShadow needs the comparison switched on; without it the lookup's result is
    // undefined.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    // In OpenGL 3.3 a framebuffer without a colour attachment counts as complete only when no
    // colour buffer is named for drawing or reading.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        error = "the shadow map cannot be drawn into on this OpenGL context";
        return false;
    }
    return true;
}

// Puts one mesh on the GPU and measures its bounding box, which BuildFootprints needs later.
// Indices are 16 bits wide, so a mesh can address at most 65536 vertices.
SceneRenderer::GpuMesh SceneRenderer::UploadMesh(const MeshData& data) {
    GpuMesh mesh;
    if (!data.Vertices.empty()) {
        // Starts inside out, so the first vertex sets both corners. An empty mesh keeps the
        // default box.
        mesh.Low = glm::vec3(1e30f);
        mesh.High = glm::vec3(-1e30f);
    }
    for (const MeshVertex& v : data.Vertices) {
        const glm::vec3 p{v.Position[0], v.Position[1], v.Position[2]};
        mesh.Low = glm::min(mesh.Low, p);
        mesh.High = glm::max(mesh.High, p);
    }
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
    glEnableVertexAttribArray(7);
    // The colour bytes are normalised: 255 reaches the shader as 1.0.
    glVertexAttribPointer(7, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, Color)));
    // The vertex array remembers the index buffer, so this has to happen while it is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Indices.size() * sizeof(uint16_t)),
                 data.Indices.data(), GL_STATIC_DRAW);
    mesh.IndexCount = static_cast<GLsizei>(data.Indices.size());
    // The copies' matrices, colours and flashes come from the shared instance buffer,
    // re-pointed per draw.
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    // A divisor of 1 moves these on once per copy instead of once per vertex. Number 7 is left out
    // because it is the mesh's own vertex colour.
    for (GLuint a : {2u, 3u, 4u, 5u, 6u, 8u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

// Appends one batch for each mesh that has copies and returns the half-open range of batches
// added. Batch.First counts copies in _staging from its very start, across all three lists, so
// every list must be staged before the one upload. Ids with no uploaded mesh are skipped.
SceneRenderer::BatchRange SceneRenderer::Stage(const SceneFrame::Batches& batches) {
    BatchRange range{_batches.size(), _batches.size()};
    const auto add = [&](int mesh) {
        if (static_cast<size_t>(mesh) >= batches.size() || mesh >= static_cast<int>(_meshes.size()))
            return;
        const auto& copies = batches[static_cast<size_t>(mesh)];
        if (copies.empty())
            return;
        _batches.push_back({mesh, _staging.size(), copies.size()});
        _staging.insert(_staging.end(), copies.begin(), copies.end());
    };
    // Bodies before the blocks and floors behind them, so hidden ground is never shaded.
    for (int mesh = PrimitiveCount; mesh < static_cast<int>(batches.size()); ++mesh)
        add(mesh);
    static constexpr Primitive Order[] = {Primitive::Dot,      Primitive::Capsule, Primitive::Sphere, Primitive::Cone,
                                          Primitive::Cylinder, Primitive::Box,     Primitive::Disc};
    // A new primitive missing from Order stops the build here instead of silently never being
    // drawn.
    static_assert(std::size(Order) == PrimitiveCount);
    for (Primitive p : Order)
        add(static_cast<int>(p));
    range.End = _batches.size();
    return range;
}

void SceneRenderer::UploadInstances(const SceneFrame& frame) {
    // Uploads only creatures not seen before: _meshes.size() is the next id to fetch. The two
    // vectors grow together, which keeps creature id at _shadowMeshes[id - PrimitiveCount].
    // Uploaded meshes are never replaced, so an id must mean the same creature in every frame
    // given to this renderer.
    if (frame.Meshes)
        for (int id = static_cast<int>(_meshes.size()); id < frame.Meshes->Count(); ++id) {
            _meshes.push_back(UploadMesh(frame.Meshes->Creature(id)));
            _shadowMeshes.push_back(UploadMesh(frame.Meshes->CreatureShadow(id)));
        }
    _staging.clear();
    _batches.clear();
    _opaque = Stage(frame.Opaque);
    _ground = Stage(frame.Ground);
    _transparent = Stage(frame.Transparent);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    const size_t bytes = _staging.size() * sizeof(DrawInstance);
    // Grows with half as much again to spare: a need of 1000 bytes reserves 1500, so a slowly
    // filling scene does not reallocate each frame.
    if (bytes > _instanceCapacity) {
        _instanceCapacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _staging.data());
}

// Draws a range with whatever program and state the caller has set. Shadow swaps in the creatures'
// shadow meshes, All and BlocksAndFloors switch the stencil test per batch, and None leaves the
// stencil alone. After a marking pass the test may be on or off, so the caller has to set it
// again.
void SceneRenderer::DrawBatches(const BatchRange& range, Marking marking) {
    for (size_t b = range.First; b < range.End; ++b) {
        const Batch& batch = _batches[b];
        const bool shadow = marking == Marking::Shadow;
        // Sparks and eyes are too small to cast a shadow worth its triangles.
        if (shadow && batch.Mesh == static_cast<int>(Primitive::Dot))
            continue;
        // Only blocks and floors mark the stencil for the zone's tint; bodies skip its cost.
        if (marking == Marking::BlocksAndFloors || marking == Marking::All) {
            if (marking == Marking::All || batch.Mesh == static_cast<int>(Primitive::Box) ||
                batch.Mesh == static_cast<int>(Primitive::Disc))
                glEnable(GL_STENCIL_TEST);
            else
                glDisable(GL_STENCIL_TEST);
        }
        const GpuMesh& mesh = shadow && batch.Mesh >= PrimitiveCount
                                  ? _shadowMeshes[static_cast<size_t>(batch.Mesh - PrimitiveCount)]
                                  : _meshes[static_cast<size_t>(batch.Mesh)];
        glBindVertexArray(mesh.Vao);
        glBindBuffer(GL_ARRAY_BUFFER, _instances);
        // OpenGL 3.3 has no draw call that starts at a given copy, so the pointers themselves move
        // to the batch's first one. At 96 bytes a copy, a batch that starts at copy 10 begins at
        // byte 960.
        const size_t base = batch.First * sizeof(DrawInstance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                  Offset(base + offsetof(DrawInstance, Model) + column * 4 * sizeof(float)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              Offset(base + offsetof(DrawInstance, Color)));
        // Reads Flash and the three unused floats after it as one vec4; the shader looks at x
        // only.
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              Offset(base + offsetof(DrawInstance, Flash)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.Count));
    }
    glBindVertexArray(0);
}

float SceneRenderer::ShadowReach(const SceneFrame& frame) {
    // Half the width the shadow map covers. A focus 20 units away with a 60 degree view at 16:9
    // gives 20 * 0.577 * 1.78 * 1.2, about 24.6. A smaller reach means sharper shadows, and the
    // clamp bounds both ends.
    const float distance = glm::length(ToGlm(frame.CameraPosition) - GroundFocus(frame));
    // The footprint of the view on the ground, with room for a tilted camera's far side.
    return std::clamp(distance * std::tan(glm::radians(frame.FieldOfView) * 0.5f) * std::max(frame.Aspect, 1.0f) * 1.2f,
                      6.0f, 55.0f);
}

glm::mat4 SceneRenderer::LightViewProjection(const SceneFrame& frame) {
    const glm::vec3 focus = GroundFocus(frame);
    const float half = ShadowReach(frame);
    // The eye sits half + 30 from the focus, so the focus falls in the middle of the depth range:
    // with half at 20 the eye is 50 away and the range runs to 100. Casters between the sun and
    // the focus need that room.
    const float depth = 2.0f * half + 60.0f;
    const glm::mat4 view = glm::lookAt(focus + Sun * (half + 30.0f), focus, glm::vec3(0, 1, 0));
    glm::mat4 light = glm::ortho(-half, half, -half, half, 0.0f, depth) * view;
    // Moved by whole texels only, so shadow edges stay put while the camera glides.
    const glm::vec4 origin = light * glm::vec4(0, 0, 0, 1);
    // Clip space is 2 wide, so one unit holds half the map's texels.
    const float texels = static_cast<float>(ShadowMapSize) / 2.0f;
    // Rounds where the world's origin lands and shifts the whole view by the difference. On a 1024
    // map 0.1234 is 63.18 texels, which becomes 63. This steadies the edges only while the reach
    // stays the same, as a new reach changes the size of a texel.
    const glm::vec2 snapped = glm::round(glm::vec2(origin) * texels) / texels;
    light = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * light;
    return light;
}

void SceneRenderer::DrawShadows(const glm::mat4& light) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, ShadowMapSize, ShadowMapSize);
    // glClear obeys the depth mask and the scissor test, so Render and RenderInset have to end
    // with the mask on and the scissor off.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both sides: a wing's skin or a body open underneath still casts.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the sun, more on slanted faces, so that lit
    // surfaces do not shade themselves.
    glPolygonOffset(1.5f, 4.0f);
    _shadow.Use();
    glUniformMatrix4fv(_shadowLight, 1, GL_FALSE, glm::value_ptr(light));
    // Only the opaque list casts: floors and see-through copies never reach the map.
    DrawBatches(_opaque, Marking::Shadow);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Works out, for each solid copy, a floor polygon that covers the object's box and the shadow it
// throws, so the shadow map is looked up only there and not over the whole ground. Reads _staging
// and the batches, so UploadInstances must have run for this frame.
void SceneRenderer::BuildFootprints(const glm::mat4& light) {
    _footprints.clear();
    constexpr float Margin = 0.2f;
    for (size_t b = _opaque.First; b < _opaque.End; ++b) {
        const Batch& batch = _batches[b];
        if (batch.Mesh == static_cast<int>(Primitive::Dot))
            continue; // casts no shadow
        const GpuMesh& mesh = _meshes[static_cast<size_t>(batch.Mesh)];
        for (size_t i = batch.First; i < batch.First + batch.Count; ++i) {
            const glm::mat4& model = _staging[i].Model;
            // The box's corners and where the sun throws them on the plane of its lowest one.
            std::array<glm::vec3, 16> points;
            float floor = 1e30f;
            // The bits of c choose the corner: c = 5 takes High.x, Low.y and High.z.
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 local{c & 1 ? mesh.High.x : mesh.Low.x, c & 2 ? mesh.High.y : mesh.Low.y,
                                      c & 4 ? mesh.High.z : mesh.Low.z};
                points[static_cast<size_t>(c)] = glm::vec3(model * glm::vec4(local, 1.0f));
                floor = std::min(floor, points[static_cast<size_t>(c)].y);
            }
            // A creature stands on its origin, even one that floats above it.
            if (batch.Mesh >= PrimitiveCount)
                floor = std::min(floor, model[3].y);
            glm::vec2 lightLow(1e30f), lightHigh(-1e30f);
            for (size_t c = 0; c < 8; ++c) {
                const glm::vec3& corner = points[c];
                // Slides the corner away from the sun until it reaches the floor height. A corner
                // 2 above the floor moves about -1.02 in x and 1.23 in z.
                points[c + 8] = corner - Sun * ((corner.y - floor) / Sun.y);
                // The light's projection is orthographic, so w stays 1 and x and y need no divide.
                const glm::vec2 seen(light * glm::vec4(corner, 1.0f));
                lightLow = glm::min(lightLow, seen);
                lightHigh = glm::max(lightHigh, seen);
            }
            // Beyond the map's edge nothing is in shade.
            if (lightHigh.x < -1.0f || lightHigh.y < -1.0f || lightLow.x > 1.0f || lightLow.y > 1.0f)
                continue;
            AddFootprint(points, floor, Margin);
        }
    }
}

void SceneRenderer::AddFootprint(const std::array<glm::vec3, 16>& points, float floor, float margin) {
    // The convex hull of the points seen from above (a monotone chain), a fan of triangles.
    std::array<glm::vec2, 16> flat;
    // Seen from above, the world's z becomes the flat y.
    for (size_t i = 0; i < points.size(); ++i)
        flat[i] = {points[i].x, points[i].z};
    std::sort(flat.begin(), flat.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when b lies to the left of the line from o to a: (0,0), (1,0), (1,1) gives 1.
    // Popping on zero as well drops duplicates and points along an edge.
    const auto turn = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::array<glm::vec2, 33> hull;
    size_t k = 0;
    for (size_t i = 0; i < flat.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], flat[i]) <= 0)
            --k;
        hull[k++] = flat[i];
    }
    // The way back starts at the last point but one, as the last already ends the first chain. The
    // lower limit protects that chain from being popped.
    for (size_t i = flat.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], flat[i]) <= 0)
            --k;
        hull[k++] = flat[i];
    }
    const size_t corners = k > 0 ? k - 1 : 0; // the last point is the first again
    // Points that all fall on one line or one spot cover no area.
    if (corners < 3)
        return;
    glm::vec2 middle(0.0f);
    for (size_t i = 0; i < corners; ++i)
        middle += hull[i];
    middle /= static_cast<float>(corners);
    const auto at = [&](const glm::vec2& p) {
        const glm::vec2 away = p - middle;
        const float length = glm::length(away);
        // Pushes each corner out from the middle, so one 2 units away ends up 2.2 away. A corner
        // on the middle itself has no direction and stays, which also avoids a division by zero.
        const glm::vec2 grown = length > 1e-6f ? p + away * (margin / length) : p;
        // The colour is filler for the shared vertex layout; the ground shadow shader takes only
        // the position.
        return FlatVertex{{grown.x, floor, grown.y}, {0, 0, 0, 0}};
    };
    const FlatVertex first = at(hull[0]);
    // Six corners give four triangles, twelve vertices.
    for (size_t i = 1; i + 1 < corners; ++i)
        _footprints.insert(_footprints.end(), {first, at(hull[i]), at(hull[i + 1])});
}

void SceneRenderer::DrawGroundShadows(const SceneFrame& frame, const glm::mat4& light) {
    // Without floors in the frame there is nothing to darken, so the footprints are not even
    // built.
    if (_ground.First == _ground.End)
        return;
    BuildFootprints(light);
    if (_footprints.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, _flatVertices);
    const size_t bytes = _footprints.size() * sizeof(FlatVertex);
    // The capacity belongs to the buffer shared with DrawZone, so whichever of the two needs more
    // sets its size.
    if (bytes > _flatCapacity) {
        _flatCapacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_flatCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _footprints.data());
    _groundShadow.Use();
    glUniformMatrix4fv(_groundShadowViewProjection, 1, GL_FALSE, glm::value_ptr(frame.ViewProjection));
    glUniformMatrix4fv(_groundShadowLight, 1, GL_FALSE, glm::value_ptr(light));
    // Only on the floor itself (a body or block in front hides it), and once per pixel where
    // footprints overlap.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A negative offset pulls the footprints towards the camera, so they win the depth test
    // against the floor they lie on.
    glPolygonOffset(-1.0f, -4.0f);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(ShadowBit);
    // Passes only where the shadow bit is still clear and sets it when the depth test passes too.
    // Otherwise two overlapping footprints would darken twice, leaving about 0.2 of the red
    // instead of 0.44.
    glStencilFunc(GL_NOTEQUAL, ShadowBit, ShadowBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glEnable(GL_BLEND);
    // The result is the colour already there times the shader's output.
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    glBindVertexArray(_flatVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_footprints.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // glClear obeys the stencil mask too; left at ShadowBit, the next frame's clear would miss the
    // ground bit.
    glStencilMask(0xff);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Appends a flat ring of two triangles per segment at height y. Angle 0 points along +x and grows
// towards +z, so segment 40 starts at 90 degrees, on the centre's +z side. The last segment ends
// at a full turn and closes the ring.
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

void SceneRenderer::AddWall(const ZoneView& zone, float height, double time) {
    // Bright and dark bands that drift round the wall, so it reads as a barrier from afar and
    // shows it is alive; it fades out upwards.
    const int drift = static_cast<int>(std::floor(time * 6.0));
    for (int s = 0; s < ZoneSegments; ++s) {
        const float a0 = 6.2831853f * static_cast<float>(s) / ZoneSegments;
        const float a1 = 6.2831853f * static_cast<float>(s + 1) / ZoneSegments;
        // Four bright segments, then four dark. The pattern repeats every 8 and 160 is a multiple
        // of that, so it meets itself without a seam. The drift is six segments a second, 13.5
        // degrees.
        const bool bright = ((s + drift) / 4) % 2 == 0;
        const float bottom[4] = {0.55f, 0.86f, 1.0f, bright ? 0.62f : 0.38f};
        // Alpha 0 at the upper edge makes the fade, blended across the triangles.
        const float top[4] = {0.7f, 0.92f, 1.0f, 0.0f};
        const auto at = [&](float angle, float y, const float c[4]) {
            return FlatVertex{
                {zone.Center.x + zone.Radius * std::cos(angle), y, zone.Center.z + zone.Radius * std::sin(angle)},
                {c[0], c[1], c[2], c[3]}};
        };
        const FlatVertex b0 = at(a0, 0.0f, bottom), b1 = at(a1, 0.0f, bottom);
        const FlatVertex t0 = at(a0, height, top), t1 = at(a1, height, top);
        _flatStaging.insert(_flatStaging.end(), {b0, t0, t1, b0, t1, b1});
    }
}

void SceneRenderer::BuildZone(const ZoneView& zone, const SceneFrame& frame) {
    _flatStaging.clear();
    // A negative radius counts as zero, so the tint then covers everything from the centre
    // outwards.
    const float radius = std::max(zone.Radius, 0.0f);
    // Outside the zone, everything is tinted; the ring itself is a bright band, wider the
    // farther the camera is, so it keeps a few pixels on screen.
    const float tint[4] = {0.55f, 0.12f, 0.42f, 0.32f};
    // The tint lies a little above y = 0 and the ring a little above the tint, which keeps them
    // from fighting the floor for depth.
    AddBand(radius, radius + 250.0f, 0.06f, tint, tint, zone);
    const float far = glm::length(ToGlm(frame.CameraPosition) - GroundFocus(frame));
    // Half the ring's width: a focus 50 units away gives 0.6.
    const float half = std::clamp(0.012f * far, 0.3f, 1.5f);
    const float ring[4] = {0.85f, 0.97f, 1.0f, 0.95f};
    AddBand(std::max(radius - half, 0.0f), radius + half, 0.08f, ring, ring, zone);
    // Splits the list for DrawZone: the tint and ring come before this point and the wall after
    // it. Here it is 2 * 160 * 6 = 1920.
    _zoneGroundVertices = _flatStaging.size();
    AddWall(zone, 6.0f, frame.Time);
}

// Draws what BuildZone left in _flatStaging, so that has to run first. Blending on and depth
// writes off are Render's to set.
void SceneRenderer::DrawZone(const glm::mat4& viewProjection) {
    glBindBuffer(GL_ARRAY_BUFFER, _flatVertices);
    const size_t bytes = _flatStaging.size() * sizeof(FlatVertex);
    if (bytes > _flatCapacity) {
        // No spare room is needed: a zone always takes 2880 vertices, whatever its radius.
        _flatCapacity = bytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _flatStaging.data());
    _flat.Use();
    glUniformMatrix4fv(_flatViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The wall is seen from inside and outside, so neither side may be culled.
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glBindVertexArray(_flatVao);
    // The tint and the ring lie on what was drawn solid (the ground), not on the sky beyond it.
    glStencilFunc(GL_EQUAL, GroundBit, GroundBit);
    // Keeps the ground bits as they are: this pass only reads them.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_zoneGroundVertices));
    glDisable(GL_STENCIL_TEST);
    // The wall stands upright and may show against the sky, so it is drawn with the stencil test
    // off.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(_zoneGroundVertices),
                 static_cast<GLsizei>(_flatStaging.size() - _zoneGroundVertices));
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

// Depth on, back faces culled, no blending: the solid passes of the world and of an inset.
void SceneRenderer::SetOpaqueState() {
    // Sets everything anew, because DrawShadows leaves culling off and a strict depth comparison
    // behind.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view mirrors z (see ViewMatrix), so outward faces come out clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Render(const SceneFrame& frame, int drawableWidth, int drawableHeight) {
    UploadInstances(frame);
    // The map is drawn every other frame and read with the view it was drawn from: shadows a
    // thirtieth of a second behind their casters do not show, and the pass is a good part of
    // a software renderer's frame.
    if (_shadowAge != 1) {
        // Kept in a member, since the frame after this one reads the same map and must look it up
        // with the same matrix.
        _light = LightViewProjection(frame);
        DrawShadows(_light);
        _shadowAge = 1;
    } else {
        // Any age but 1 redraws the map, so frames alternate between drawing it and reusing it.
        _shadowAge = 0;
    }
    const glm::mat4& light = _light;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);

    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(SkyColor[0], SkyColor[1], SkyColor[2], 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // A solid pixel that passes the depth test writes GroundBit. DrawBatches then only switches
    // the test on and off to choose which meshes mark.
    glStencilFunc(GL_ALWAYS, GroundBit, GroundBit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    SetOpaqueState();

    // Set after the clear, which needs the full mask to wipe both bits.
    glStencilMask(GroundBit);
    // The creatures come first in the solid batches.
    BatchRange creatures{_opaque.First, _opaque.First}, rest = _opaque;
    // Stage puts creature meshes ahead of the primitives, so the first primitive found ends the
    // creatures. That order must hold, or some creatures would be drawn with the block program.
    while (creatures.End < _opaque.End && _batches[creatures.End].Mesh >= PrimitiveCount)
        ++creatures.End;
    rest.First = creatures.End;
    _vertexShadowed.Use(frame, light);
    DrawBatches(creatures, Marking::BlocksAndFloors);
    _lit.Use(frame, light);
    DrawBatches(rest, Marking::BlocksAndFloors);
    _sunlit.Use(frame, light);
    // Floors go down fully lit here; DrawGroundShadows then darkens them, so it has to follow
    // directly, before anything is blended on top.
    DrawBatches(_ground, Marking::All);
    glStencilMask(0xff);
    glDisable(GL_STENCIL_TEST);
    DrawGroundShadows(frame, light);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (frame.Zone) {
        BuildZone(*frame.Zone, frame);
        DrawZone(frame.ViewProjection);
    }
    // Comes after the zone, so ghosts and effects blend over its tint and wall.
    _lit.Use(frame, light);
    DrawBatches(_transparent, Marking::None);
    // The next shadow pass renders into this texture, which must not be bound for reading at the
    // same time.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
}

// Draws a second frame into a rectangle of the window over the colours already there. It replaces
// the staged copies and ranges, so it must not run between another frame's upload and its draws.
void SceneRenderer::RenderInset(const SceneFrame& frame, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    glViewport(x, y, width, height);
    // glClear ignores the viewport; without the scissor it would wipe the depth of the whole
    // window.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_STENCIL_TEST);
    SetOpaqueState();

    UploadInstances(frame);
    // A picture has no shadows: its light coordinates all fall beyond the map's edge, lit.
    const glm::mat4 beyond =
        glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, 4.0f, 0.0f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.0f));
    // The zero scale folds every point onto one spot, which the shift moves to (4, 4). Halved and
    // moved by 0.5 that is 2.5, well outside the map's 0..1, so the lookup returns the lit border.
    _lit.Use(frame, beyond);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    // None leaves the stencil test off, as set above: an inset has no zone to mark ground for.
    DrawBatches(_opaque, Marking::None);
    DrawBatches(_ground, Marking::None);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(_transparent, Marking::None);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace Client
