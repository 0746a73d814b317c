/*
 * Builds the primitive meshes from a few generators that all feed a MeshBuilder. Round shapes turn
 * a profile of points about the y axis with Revolve, flat ends come from FlatCap, and the box is
 * made face by face. The generators need not care about winding: Triangle orients each face by its
 * vertices' normals, so those normals must point outwards. BuildPrimitive picks the generator, and
 * the finished data is moved out of the builder by Take.
 */
#include "client/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Client {

namespace {

constexpr float Pi = 3.14159265358979f;
// Enough for a round look at the battle camera's distance; a software renderer pays per triangle.
constexpr int Segments = 20; // a multiple of 4, so shapes reach their box on both axes

using V3 = glm::vec3;

// One point of a profile turned around the y axis: its distance from the axis, its height and
// the normal's (radial, vertical) parts.
struct ProfilePoint {
    float Radius, Y, NormalRadial, NormalY;
};

// Adds one ring of vertices per profile point and joins neighbouring rings with quads, so the
// profile must run in order along the outline. Each ring repeats its first position at the end: 11
// rows of 20 segments take 11 * 21 = 231 vertices. Normals may have any length, since Add
// normalises them.
void Revolve(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments = Segments) {
    const int rows = static_cast<int>(profile.size());
    std::vector<uint16_t> ring(static_cast<size_t>(rows * (segments + 1)));
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * Pi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            const ProfilePoint& p = profile[static_cast<size_t>(r)];
            ring[static_cast<size_t>(r * (segments + 1) + s)] =
                b.Add({p.Radius * c, p.Y, p.Radius * sn}, {p.NormalRadial * c, p.NormalY, p.NormalRadial * sn});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto at = [&](int rr, int ss) { return ring[static_cast<size_t>(rr * (segments + 1) + ss)]; };
            b.Quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
        }
}

// The cap has its own rim vertices, because a side wall's vertices at the same places carry
// normals that point outwards instead of along y.
void FlatCap(MeshBuilder& b, float y, float radius, float normalY) {
    const uint16_t centre = b.Add({0, y, 0}, {0, normalY, 0});
    uint16_t previous = 0;
    for (int s = 0; s <= Segments; ++s) {
        const float a = 2 * Pi * static_cast<float>(s) / Segments;
        const uint16_t edge = b.Add({radius * std::cos(a), y, radius * std::sin(a)}, {0, normalY, 0});
        // The first pass only records a rim vertex, as there is no previous one to join it to.
        if (s > 0)
            b.Triangle(centre, previous, edge);
        previous = edge;
    }
}

// Half an ellipsoid cap from the rim at baseY to the pole at baseY + sign * height.
void AddCapRows(std::vector<ProfilePoint>& profile, float baseY, float height, float sign, bool rimFirst) {
    constexpr int Rows = 4;
    for (int i = 0; i <= Rows; ++i) {
        // A bottom cap runs from pole to rim and a top cap from rim to pole, which keeps the whole
        // profile going upwards.
        const int k = rimFirst ? i : Rows - i;
        const float t = 0.5f * Pi * static_cast<float>(k) / Rows;
        // At the rim (t = 0) this gives radius 0.5 and rise 0; at the pole (a quarter turn) radius
        // 0 and the full height.
        const float radial = 0.5f * std::cos(t), up = height * std::sin(t);
        // The ellipsoid's normal: gradient of (r/a)^2 + (y/b)^2.
        profile.push_back({radial, baseY + sign * up, radial / 0.25f, sign * up / (height * height)});
    }
}

MeshData Box() {
    MeshBuilder b;
    const V3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const V3& n : normals) {
        // Two axes across the face.
        const V3 u = std::abs(n.y) > 0.5f ? V3{1, 0, 0} : V3{0, 1, 0};
        const V3 v = glm::cross(n, u);
        uint16_t corner[4];
        // The signs walk around the face's edge, as Quad expects. For the +x face the first corner
        // is (0.5, -0.5, -0.5). Corners are not shared between faces, which keeps the edges hard.
        const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i)
            corner[i] = b.Add({0.5f * (n.x + su[i] * u.x + sv[i] * v.x), 0.5f * (n.y + su[i] * u.y + sv[i] * v.y),
                               0.5f * (n.z + su[i] * u.z + sv[i] * v.z)},
                              n);
        b.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
    return b.Take();
}

MeshData Sphere(int rows, int segments) {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rows; ++i) {
        // The angle goes from -90 to 90 degrees, from the bottom pole to the top one.
        const float t = Pi * static_cast<float>(i) / static_cast<float>(rows) - 0.5f * Pi;
        profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t)});
    }
    Revolve(b, profile, segments);
    return b.Take();
}

MeshData Capsule() {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    // The caps' rims lie at y = -0.25 and 0.25 with level normals, so the quads Revolve puts
    // between them form the straight side.
    AddCapRows(profile, -0.25f, 0.25f, -1.0f, false);
    AddCapRows(profile, 0.25f, 0.25f, 1.0f, true);
    Revolve(b, profile);
    return b.Take();
}

MeshData Cylinder() {
    MeshBuilder b;
    Revolve(b, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
    FlatCap(b, 0.5f, 0.5f, 1);
    FlatCap(b, -0.5f, 0.5f, -1);
    return b.Take();
}

// Built along +y, then turned a quarter about x so the tip points along +z.
MeshData Cone() {
    MeshBuilder b;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const float slope = 0.5f;
    // The tip is a whole ring of vertices at one point, each with the normal of its own side. One
    // half of each quad has no area there and is dropped.
    Revolve(b, {{0.5f, -0.5f, 1, slope}, {0.0f, 0.5f, 1, slope}});
    FlatCap(b, -0.5f, 0.5f, -1);
    MeshData mesh = b.Take();
    // (y, z) becomes (-z, y), which takes the tip from (0, 0.5, 0) to (0, 0, 0.5). This is a pure
    // rotation, so the winding in the indices stays right.
    for (MeshVertex& v : mesh.Vertices) {
        const float py = v.Position[1], pz = v.Position[2];
        v.Position[1] = -pz;
        v.Position[2] = py;
        const float ny = v.Normal[1], nz = v.Normal[2];
        v.Normal[1] = -nz;
        v.Normal[2] = ny;
    }
    return mesh;
}

MeshData Disc() {
    MeshBuilder b;
    FlatCap(b, 0.0f, 0.5f, 1);
    return b.Take();
}

} // namespace

// A normal too short to normalise becomes straight up. Colour channels are clamped and rounded to
// bytes, so 0.5 is stored as 128. The returned index has 16 bits, so a mesh must stay within
// 65,536 vertices.
uint16_t MeshBuilder::Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color) {
    const float length = glm::length(normal);
    const glm::vec3 n = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
    const auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    _mesh.Vertices.push_back({{position.x, position.y, position.z},
                              {n.x, n.y, n.z},
                              {channel(color.r), channel(color.g), channel(color.b), channel(color.a)}});
    return static_cast<uint16_t>(_mesh.Vertices.size() - 1);
}

glm::vec3 MeshBuilder::Position(uint16_t i) const {
    const auto& v = _mesh.Vertices[i].Position;
    return {v[0], v[1], v[2]};
}

glm::vec3 MeshBuilder::Normal(uint16_t i) const {
    const auto& v = _mesh.Vertices[i].Normal;
    return {v[0], v[1], v[2]};
}

// The cross product's squared length shows whether the triangle has any area. With a at the
// origin, b at (1, 0, 0) and c at (0, 0, 1) the face points down; if the normals point up, b and c
// are swapped.
void MeshBuilder::Triangle(uint16_t a, uint16_t b, uint16_t c) {
    const glm::vec3 pa = Position(a);
    const glm::vec3 face = glm::cross(Position(b) - pa, Position(c) - pa);
    if (glm::dot(face, face) < 1e-14f)
        return;
    if (glm::dot(face, Normal(a) + Normal(b) + Normal(c)) < 0)
        std::swap(b, c);
    _mesh.Indices.insert(_mesh.Indices.end(), {a, b, c});
}

// The corners must follow the outline, since the split runs along a to c. Each half is wound, or
// dropped, on its own.
void MeshBuilder::Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

MeshData BuildPrimitive(Primitive primitive) {
    switch (primitive) {
    case Primitive::Box:
        return Box();
    case Primitive::Sphere:
        return Sphere(10, Segments);
    case Primitive::Dot:
        // 5 rings of 9 make 45 vertices, against 231 for the full sphere.
        return Sphere(4, 8);
    case Primitive::Capsule:
        return Capsule();
    case Primitive::Cylinder:
        return Cylinder();
    case Primitive::Cone:
        return Cone();
    case Primitive::Disc:
    // Count is no shape, but it shares the disc's path so that it also yields a mesh.
    case Primitive::Count:
        break;
    }
    return Disc();
}

// The match is exact and case-sensitive, and "capsule" itself is met by the fallback.
Primitive PrimitiveForShape(std::string_view shape) {
    if (shape == "box")
        return Primitive::Box;
    if (shape == "sphere")
        return Primitive::Sphere;
    if (shape == "cylinder")
        return Primitive::Cylinder;
    if (shape == "cone")
        return Primitive::Cone;
    return Primitive::Capsule;
}

} // namespace Client
