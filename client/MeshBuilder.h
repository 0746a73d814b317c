#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

namespace Client {

// The shapes the client draws everything with. Each fits the unit cube centred on the origin
// ([-0.5, 0.5] on every axis), so a scale is the size in world units: Capsule is a pill
// standing along y, Cone points along +z (so a flat one reads as an arrow on the ground), Disc
// is a flat circle at y = 0 facing up, Dot a coarse sphere for small things (eyes, particles)
// that would not show the finer one's detail.
enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Disc, Dot, Count };

constexpr int PrimitiveCount = static_cast<int>(Primitive::Count);

// A vertex's colour multiplies the copy's colour: white on the primitives, the parts' own
// colours on a modelled body.
struct MeshVertex {
    float Position[3];
    float Normal[3];
    uint8_t Color[4];
};

// Triangles wound so that (b - a) x (c - a) points out of the shape.
struct MeshData {
    std::vector<MeshVertex> Vertices;
    std::vector<uint16_t> Indices;
};

// Collects vertices and triangles, winding each triangle outwards (along its vertices'
// normals) and dropping degenerate ones (the poles of a sphere, the tip of a cone).
class MeshBuilder {
public:
    uint16_t Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color = glm::vec4(1.0f));
    void Triangle(uint16_t a, uint16_t b, uint16_t c);
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d);
    size_t VertexCount() const { return _mesh.Vertices.size(); }
    glm::vec3 Position(uint16_t i) const;
    glm::vec3 Normal(uint16_t i) const;
    MeshData Take() { return std::move(_mesh); }

private:
    MeshData _mesh;
};

MeshData BuildPrimitive(Primitive primitive);

// The primitive for a body look's shape name; unknown names are drawn as a capsule.
Primitive PrimitiveForShape(std::string_view shape);

} // namespace Client
