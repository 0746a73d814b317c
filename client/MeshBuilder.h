#pragma once

#include <cstdint>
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

struct MeshVertex {
    float Position[3];
    float Normal[3];
};

// Triangles wound so that (b - a) x (c - a) points out of the shape.
struct MeshData {
    std::vector<MeshVertex> Vertices;
    std::vector<uint16_t> Indices;
};

MeshData BuildPrimitive(Primitive primitive);

// The primitive for a body look's shape name; unknown names are drawn as a capsule.
Primitive PrimitiveForShape(std::string_view shape);

} // namespace Client
