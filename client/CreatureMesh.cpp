/*
 * Turns a body look into a triangle mesh: a soft body made from overlapping blobs, with eyes,
 * horns, ears, shell, spikes, tail, wings and legs attached to it. Build picks a blob layout by
 * shape name, and BodyField stretches those blobs to fill the look's box. Creature then shoots
 * rays through the resulting field to place the body's vertices and find where each part is
 * rooted, so parts follow the stretched body. Everything goes into one shared MeshBuilder. The
 * shell has to come before the spikes, because it returns the dome they stand on.
 */
#include "client/CreatureMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <utility>

namespace Client {

namespace {

using glm::vec3;
using glm::vec4;

constexpr float Pi = 3.14159265358979f;
// A lone blob's influence (1 - q)^3, q its scaled squared distance, reaches the threshold at
// q = 1 - cbrt(Threshold): its influence reaches this much farther than its surface.
const float Spread = 1.0f / std::sqrt(1.0f - std::cbrt(BlobField::Threshold));

// ---- Colours -------------------------------------------------------------------------------

vec4 ToVec(const Media::Color& c) { return {c.r, c.g, c.b, 1.0f}; }
vec4 Shade(const vec4& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
vec4 Mix(const vec4& a, const vec4& b, float t) { return a + (b - a) * t; }
const vec4 EyeWhite{0.97f, 0.97f, 0.95f, 1.0f};
const vec4 Pupil{0.06f, 0.06f, 0.09f, 1.0f};
const vec4 MouthColor{0.22f, 0.05f, 0.08f, 1.0f};

// ---- The body's layout ---------------------------------------------------------------------

// Blobs in the look's unit box (x and z in [-0.5, 0.5], y in [0, 1]); Head is the blob the
// face, horns and ears sit on.
struct Layout {
    std::vector<BlobField::Blob> Blobs;
    // An index into Blobs. BodyField adds the stretched blobs in the same order, so Build can use
    // this index on the finished field too; reordering a layout's blobs means changing its index
    // as well.
    size_t Head = 0;
};

// The blobs need not fill the unit box exactly, since BodyField measures the melted surface and
// stretches it to fit. What matters here is their proportions, their overlap and which one is the
// head.
Layout LayoutFor(const std::string& shape) {
    if (shape == "sphere") // a ball, its face on its front
        return {{{{0, 0.5f, 0}, {0.48f, 0.48f, 0.48f}}}, 0};
    if (shape == "box") // a chunky block of rounded corners, the head sunk into its front
        return {{{{0, 0.5f, 0}, {0.4f, 0.34f, 0.4f}},
                 {{-0.24f, 0.3f, -0.24f}, {0.22f, 0.22f, 0.22f}},
                 {{0.24f, 0.3f, -0.24f}, {0.22f, 0.22f, 0.22f}},
                 {{-0.24f, 0.3f, 0.24f}, {0.22f, 0.22f, 0.22f}},
                 {{0.24f, 0.3f, 0.24f}, {0.22f, 0.22f, 0.22f}},
                 {{-0.24f, 0.7f, -0.2f}, {0.22f, 0.22f, 0.22f}},
                 {{0.24f, 0.7f, -0.2f}, {0.22f, 0.22f, 0.22f}},
                 {{0, 0.58f, 0.36f}, {0.22f, 0.2f, 0.16f}}},
                7};
    if (shape == "cone") // a runner: broad haunches tapering to a pointed snout
        return {{{{0, 0.45f, -0.2f}, {0.3f, 0.3f, 0.3f}},
                 {{0, 0.5f, 0.05f}, {0.25f, 0.26f, 0.26f}},
                 {{0, 0.7f, 0.27f}, {0.22f, 0.2f, 0.2f}},
                 {{0, 0.63f, 0.45f}, {0.09f, 0.08f, 0.1f}}},
                2};
    if (shape == "cylinder") // upright, a neck and a head on top
        return {{{{0, 0.28f, 0}, {0.36f, 0.28f, 0.36f}},
                 {{0, 0.52f, 0.03f}, {0.3f, 0.24f, 0.3f}},
                 {{0, 0.72f, 0.08f}, {0.19f, 0.18f, 0.19f}},
                 {{0, 0.86f, 0.14f}, {0.23f, 0.15f, 0.22f}},
                 {{0, 0.84f, 0.33f}, {0.1f, 0.07f, 0.1f}}},
                3};
    // A beast on all fours (also any shape the client does not know).
    return {{{{0, 0.5f, -0.05f}, {0.34f, 0.28f, 0.36f}},
             {{0, 0.55f, 0.17f}, {0.3f, 0.28f, 0.25f}},
             {{0, 0.48f, -0.28f}, {0.3f, 0.27f, 0.22f}},
             {{0, 0.72f, 0.32f}, {0.25f, 0.24f, 0.22f}},
             {{0, 0.64f, 0.47f}, {0.13f, 0.1f, 0.08f}}},
            3};
}

// How far up the body is lifted for its legs, as a share of its height.
float LegLift(const Media::BodyLook& look) {
    // A hovering body gets no lift even if it asks for legs, in step with Legs, which draws none
    // for it.
    if (look.Legs <= 0 || look.Hover > 0)
        return 0.0f;
    return look.Legs > 4 ? 0.26f : 0.2f;
}

// Where the body's parts are in the world, once the layout is placed into the look's box.
struct Frame {
    // Positive on every axis, at least 0.05, once FrameFor has filled it.
    vec3 Scale;
    float Lift = 0.0f;  // share of the height under the body, for the legs
    float Hover = 0.0f; // world units
    // The lift squeezes the body upwards without raising its top. With Lift 0.2, Scale.y 2 and no
    // hover, unit height 0 lands at 0.4 and unit height 1 still lands at 2.
    vec3 Point(const vec3& unit) const {
        return {unit.x * Scale.x, (Lift + unit.y * (1.0f - Lift)) * Scale.y + Hover, unit.z * Scale.z};
    }
};

Frame FrameFor(const Media::BodyLook& look) {
    Frame frame;
    // Negative scales count by their size, and the floor keeps a flat or zero axis from giving
    // zero radii, which are divided by later.
    frame.Scale = {std::max(std::abs(look.Scale.x), 0.05f), std::max(std::abs(look.Scale.y), 0.05f),
                   std::max(std::abs(look.Scale.z), 0.05f)};
    frame.Lift = LegLift(look);
    // Hover is given as a share of the body's height: 0.5 on a body 2 units tall floats it 1 unit
    // up. Negative values count as none.
    frame.Hover = std::max(look.Hover, 0.0f) * frame.Scale.y;
    return frame;
}

// ---- Geometry helpers ----------------------------------------------------------------------

// An icosahedron split three times: evenly spread directions for the body's vertices.
struct Sphere {
    std::vector<vec3> Directions;
    std::vector<std::array<uint16_t, 3>> Triangles;
};

// Each level cuts every triangle into four and adds one vertex per edge: 20 triangles and 12
// vertices become 80 and 42, then 320 and 162. The 16-bit indices hold up to level 6 (40962
// vertices); level 7 would overflow them.
Sphere Subdivided(int levels) {
    {
        Sphere s;
        const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
        for (const vec3& v :
             {vec3{-1, t, 0}, vec3{1, t, 0}, vec3{-1, -t, 0}, vec3{1, -t, 0}, vec3{0, -1, t}, vec3{0, 1, t},
              vec3{0, -1, -t}, vec3{0, 1, -t}, vec3{t, 0, -1}, vec3{t, 0, 1}, vec3{-t, 0, -1}, vec3{-t, 0, 1}})
            s.Directions.push_back(glm::normalize(v));
        s.Triangles = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                       {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                       {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
        for (int level = 0; level < levels; ++level) {
            // Remembers the middle vertex of each edge, so the two triangles sharing an edge also
            // share its vertex and the surface stays closed.
            std::map<std::pair<uint16_t, uint16_t>, uint16_t> middles;
            const auto middle = [&](uint16_t a, uint16_t b) {
                // Neighbouring triangles walk their common edge in opposite directions; sorting
                // the ends gives both the same key.
                const auto key = std::minmax(a, b);
                // The stored index is the size before the push, so a fresh middle has to be
                // appended right here, before another one is looked up.
                auto [at, fresh] = middles.try_emplace(key, static_cast<uint16_t>(s.Directions.size()));
                if (fresh)
                    s.Directions.push_back(glm::normalize(s.Directions[a] + s.Directions[b]));
                return at->second;
            };
            std::vector<std::array<uint16_t, 3>> finer;
            for (const auto& [a, b, c] : s.Triangles) {
                const uint16_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
                // Three corner triangles and the central one, each keeping the winding of the
                // triangle it came from.
                finer.insert(finer.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
            }
            s.Triangles = std::move(finer);
        }
        return s;
    }
}

// Twice split for a body on screen (320 triangles), once for its shadow.
const Sphere& UnitSphere(bool coarse = false) {
    // Both spheres are built on the first call and kept for the life of the program, so the
    // returned reference stays valid.
    static const Sphere fine = Subdivided(2), rough = Subdivided(1);
    return coarse ? rough : fine;
}

// Two unit vectors across a direction, the first as close to reference as the direction allows.
std::pair<vec3, vec3> Across(const vec3& direction, const vec3& reference) {
    // Takes away the part of reference that lies along direction, leaving the part across it. This
    // needs direction to be of unit length.
    vec3 side = reference - direction * glm::dot(reference, direction);
    // When reference runs along the direction almost nothing is left to normalize, so another axis
    // is used. Up serves unless the direction is itself nearly vertical, then x does, so the
    // second try cannot come out near zero.
    if (glm::dot(side, side) < 1e-6f) {
        const vec3 other = std::abs(direction.y) < 0.9f ? vec3{0, 1, 0} : vec3{1, 0, 0};
        side = other - direction * glm::dot(other, direction);
    }
    side = glm::normalize(side);
    return {side, glm::cross(direction, side)};
}

// Builds rings from the bottom pole to the top one. No radius may be zero, because the normals
// divide by them.
void Ellipsoid(MeshBuilder& b, const vec3& center, const vec3& radii, const vec4& color, int rows = 4,
               int segments = 8) {
    std::vector<uint16_t> ring;
    for (int r = 0; r <= rows; ++r) {
        const float phi = Pi * static_cast<float>(r) / static_cast<float>(rows) - 0.5f * Pi;
        // The last point of a ring repeats the first, so a ring has segments + 1 vertices; the
        // lookup below depends on that stride.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * Pi * static_cast<float>(s) / static_cast<float>(segments);
            const vec3 unit{std::cos(phi) * std::cos(a), std::sin(phi), std::cos(phi) * std::sin(a)};
            // Dividing by the radii tilts the normal the way a stretched sphere needs: on a flat
            // disc the upper side faces mostly up. The result has the right direction but not unit
            // length.
            ring.push_back(b.Add(center + unit * radii, unit / radii, color));
        }
    }
    const auto at = [&](int r, int s) { return ring[static_cast<size_t>(r * (segments + 1) + s)]; };
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s)
            b.Quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
}

// One ring of a tube: where its centre is, how thick it is there and its colour.
struct Ring {
    vec3 At;
    float Radius;
    vec4 Color;
};

// A tube along its rings, closed where the last ring's radius is zero (a horn's tip). Its
// cross-section is flattened across by flat (1 round, less: a blade lying along reference).
void Tube(MeshBuilder& b, const std::vector<Ring>& rings, int sides, const vec3& reference = {1, 0, 0},
          float flat = 1.0f) {
    // A single ring has no direction and nothing to join to.
    if (rings.size() < 2)
        return;
    std::vector<uint16_t> indices;
    for (size_t i = 0; i < rings.size(); ++i) {
        // The direction at an inner ring runs from the ring before it to the one after, which
        // smooths the bends; the first and last ring use their one neighbour.
        const vec3 ahead = rings[std::min(i + 1, rings.size() - 1)].At - rings[i == 0 ? 0 : i - 1].At;
        // Rings at the same spot give no direction, so up stands in and normalize is spared a zero
        // vector.
        const vec3 direction = glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : vec3{0, 1, 0};
        const auto [side, up] = Across(direction, reference);
        // The sides lean back along the tube as it narrows, so a cone's light is right.
        const float narrowing =
            i + 1 < rings.size() ? (rings[i].Radius - rings[i + 1].Radius) / std::max(glm::length(ahead), 1e-4f) : 0.0f;
        for (int s = 0; s <= sides; ++s) {
            const float a = 2 * Pi * static_cast<float>(s) / static_cast<float>(sides);
            const vec3 out = side * std::cos(a) + up * (std::sin(a) * flat);
            // A flattened ellipse's normal leans towards its thin axis, so the sine is divided by
            // flat where the position multiplies by it. The floor of 0.05 keeps a flat of zero
            // from dividing by zero.
            const vec3 normal = side * std::cos(a) + up * (std::sin(a) / std::max(flat, 0.05f)) + direction * narrowing;
            indices.push_back(b.Add(rings[i].At + out * rings[i].Radius, normal, rings[i].Color));
        }
    }
    // Rings lie one after another with sides + 1 vertices each, the seam vertex being stored
    // twice.
    const auto at = [&](size_t r, int s) {
        return indices[r * static_cast<size_t>(sides + 1) + static_cast<size_t>(s)];
    };
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < sides; ++s)
            b.Quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
}

// A flat piece seen from both sides (a wing's skin): a fan from the first point round the rest.
void Membrane(MeshBuilder& b, const std::vector<vec3>& outline, const vec4& color) {
    if (outline.size() < 3)
        return;
    // The first, second and last points must not lie on one line, or the cross product is zero and
    // the normal is not a number.
    const vec3 normal = glm::normalize(glm::cross(outline[1] - outline[0], outline.back() - outline[0]));
    for (float facing : {1.0f, -1.0f}) {
        const vec3 n = normal * facing;
        const vec3 lift = n * 0.004f; // the two faces apart, so neither flickers through the other
        std::vector<uint16_t> points;
        for (const vec3& p : outline)
            points.push_back(b.Add(p + lift, n, color));
        // A fan of n points gives n - 2 triangles per face, so a six-point wing takes four on each
        // side.
        for (size_t i = 1; i + 1 < points.size(); ++i)
            b.Triangle(points[0], points[i], points[i + 1]);
    }
}

// ---- The parts -----------------------------------------------------------------------------

struct Creature {
    // Build fills this struct by position, so the order of the fields must match the list there.
    // Look and Out only refer to objects that belong to Build or its caller.
    const Media::BodyLook& Look;
    bool Coarse; // for the shadow map: the outline without the face's detail
    Frame Place;
    BlobField Field;
    // The mean of the blob centres, from which most rays start; it needs to lie within the body
    // for those rays to spread over the whole surface.
    vec3 Middle;
    vec3 HeadCenter;
    // The head blob's own radii after stretching, not the measured surface, which swells where
    // neighbouring blobs melt into it.
    vec3 HeadRadius;
    vec4 Body, Accent;
    MeshBuilder& Out;

    // Three is the fewest sides that enclose a volume: in the shadow mesh 7 sides become 3, and so
    // do 5, where halving alone would give 2.
    int Sides(int sides) const { return Coarse ? std::max(3, sides / 2) : sides; }
    // The smallest radius, so that features sized by it do not outgrow a head that is squashed
    // along one axis.
    float HeadSize() const { return std::min({HeadRadius.x, HeadRadius.y, HeadRadius.z}); }
    // The geometric mean of the three scales, so a body of 1 by 1 by 8 counts as size 2 and long
    // bodies do not get oversized parts.
    float Size() const { return std::cbrt(Place.Scale.x * Place.Scale.y * Place.Scale.z); }
    // A point on the head's surface, pitch up and yaw to the side from straight ahead (radians).
    vec3 OnHead(float yaw, float pitch) const {
        const vec3 d{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
        // The angles are stretched with the head, so the same yaw and pitch suit a wide head and a
        // narrow one. The ray stops at the outermost surface, so where a snout covers the head the
        // point lies on the snout.
        return Field.Surface(HeadCenter, d * HeadRadius);
    }

    void BodySurface() {
        const Sphere& sphere = UnitSphere(Coarse);
        // The sphere's triangles count from 0, so they are shifted by the vertices already in the
        // mesh. This must be read before the loop adds any.
        const uint16_t first = static_cast<uint16_t>(Out.VertexCount());
        const vec4 belly = Mix(Body, vec4(1.0f), 0.35f);
        for (const vec3& d : sphere.Directions) {
            // One vertex per direction, at the outermost crossing. A hollow that a ray from the
            // middle passes twice is therefore bridged over.
            const vec3 p = Field.Surface(Middle, d * Place.Scale);
            const vec3 n = Field.Normal(p);
            // Lighter underneath, as most animals are.
            const float under = std::clamp(-n.y * 1.4f - 0.1f, 0.0f, 1.0f);
            // Sides and top stay in the body colour; the lightening starts once the normal points
            // slightly down (n.y below about -0.07) and is complete from about -0.79.
            Out.Add(p, n, Mix(Body, belly, under));
        }
        for (const auto& [a, b, c] : sphere.Triangles)
            Out.Triangle(static_cast<uint16_t>(first + a), static_cast<uint16_t>(first + b),
                         static_cast<uint16_t>(first + c));
    }

    void Face() {
        const int eyes = std::clamp(Look.Eyes, 0, 8);
        // From four eyes on there are two rows, which keeps a row from wrapping round to the sides
        // of the head.
        const int rows = eyes > 3 ? 2 : 1;
        const float size = HeadSize() * (eyes <= 2 ? 0.32f : eyes <= 4 ? 0.24f : 0.19f);
        int placed = 0;
        for (int row = 0; row < rows; ++row) {
            // The upper row takes the odd eye: five eyes make three above and two below.
            const int inRow = row == 0 ? (eyes + rows - 1) / rows : eyes - placed;
            const float pitch = rows == 1 ? 0.22f : (row == 0 ? 0.42f : 0.12f);
            // An angle in radians: an arc of 2.5 eye radii over the head's half width, which
            // leaves roughly half a radius between neighbouring eyes.
            const float spacing = 2.5f * size / HeadRadius.x;
            for (int k = 0; k < inRow; ++k, ++placed) {
                // Centres the row on straight ahead: two eyes sit at -0.5 and 0.5 spacings, three
                // at -1, 0 and 1.
                const float yaw = (static_cast<float>(k) - static_cast<float>(inRow - 1) / 2) * spacing;
                const vec3 at = OnHead(yaw, pitch);
                // Leans the gaze forward, so eyes on the sides of the head still look partly
                // ahead. The normal has length 1 and the push only 0.6, so the sum cannot vanish.
                const vec3 out = glm::normalize(Field.Normal(at) + vec3{0, 0, 0.6f});
                Ellipsoid(Out, at - out * (0.25f * size), vec3(size), EyeWhite, 3, 7);
                // The white's front lies 0.75 of size out from the head and the pupil reaches
                // 1.05, so the pupil stands clear of the white instead of being hidden in it.
                Ellipsoid(Out, at + out * (0.5f * size), vec3(0.55f * size), Pupil, 2, 6);
            }
        }
        if (eyes > 0) {
            const vec3 at = OnHead(0.0f, rows == 1 ? -0.18f : -0.2f);
            Ellipsoid(Out, at, {0.42f * HeadRadius.x, 0.06f * HeadRadius.y, 0.1f * HeadRadius.z}, MouthColor, 2, 8);
        }
    }

    void Horns() {
        const int horns = std::clamp(Look.Horns, 0, 8);
        // More horns grow longer: one is 0.98 of the head's vertical radius, eight are 1.54 of it.
        const float length = HeadRadius.y * (0.9f + 0.08f * static_cast<float>(horns));
        const float width = HeadSize() * (horns > 2 ? 0.2f : 0.26f);
        for (int k = 0; k < horns; ++k) {
            // Runs from -1 at one side to 1 at the other, with three horns at -1, 0 and 1. A lone
            // horn is put in the centre, which also avoids dividing by zero.
            const float u = horns == 1 ? 0.0f : -1.0f + 2.0f * static_cast<float>(k) / static_cast<float>(horns - 1);
            // Outer horns sit lower on the head and lean out farther.
            const vec3 root = OnHead(u * 1.0f, 1.25f - 0.3f * std::abs(u));
            const vec3 out = glm::normalize(vec3{u * 0.7f, 1.0f, 0.15f});
            std::vector<Ring> rings;
            for (int i = 0; i <= 4; ++i) {
                const float t = static_cast<float>(i) / 4.0f;
                // The backward term grows with t squared, so a horn leaves the head straight and
                // curves back towards its tip. The whole horn is sunk by 0.3 of its width to keep
                // its open base inside the head.
                const vec3 at = root + (out * t + vec3{0, 0, -0.55f} * t * t) * length - out * (0.3f * width);
                rings.push_back({at, width * (1.0f - t), Mix(Accent, vec4(1.0f), 0.35f * t)});
            }
            Tube(Out, rings, Sides(6));
        }
    }

    void Ears() {
        const int ears = std::clamp(Look.Ears, 0, 4);
        for (int k = 0; k < ears; ++k) {
            // Ears alternate sides, starting at -x, so an odd count leaves the last one without a
            // partner.
            const float side = k % 2 == 0 ? -1.0f : 1.0f;
            const float pair = static_cast<float>(k / 2); // a second pair sits lower and smaller
            const vec3 root = OnHead(side * (0.95f + 0.35f * pair), 0.9f - 0.4f * pair);
            const vec3 up = glm::normalize(vec3{side * 0.55f, 1.0f, -0.25f});
            const float length = HeadRadius.y * (1.0f - 0.3f * pair);
            const float width = HeadSize() * 0.45f;
            std::vector<Ring> rings;
            for (int i = 0; i <= 3; ++i) {
                const float t = static_cast<float>(i) / 3.0f;
                rings.push_back({root + up * (length * t - 0.2f * width), width * (1.0f - t), Shade(Body, 0.9f)});
            }
            // With x as the reference the ear stays broad from side to side and is thinned to 0.35
            // from front to back.
            Tube(Out, rings, Sides(6), {1, 0, 0}, 0.35f);
        }
    }

    // Where the spikes grow: the shell's top when the body has one, else the back.
    struct Ridge {
        vec3 Center{0.0f}, Radius{1.0f};
        // While this is false Spikes ignores Center and Radius and finds its roots on the body's
        // field.
        bool OnShell = false;
    };

    void Spikes(const Ridge& ridge) {
        const int spikes = std::clamp(Look.Spikes, 0, 12);
        const float base = 0.08f * Size();
        for (int k = 0; k < spikes; ++k) {
            // Spreads the spikes evenly from 0 to 1; a single one goes to the middle and skips the
            // division by zero.
            const float f = spikes == 1 ? 0.5f : static_cast<float>(k) / static_cast<float>(spikes - 1);
            // The angle is measured from straight up, positive towards the front. On a shell the
            // row runs evenly from 0.9 to -0.9; on a bare back it starts at 0.35 and goes down to
            // -1.2, staying off the head end.
            const float theta = ridge.OnShell ? 0.9f - 1.8f * f : 0.35f - 1.55f * f;
            const vec3 d{0.0f, std::cos(theta), std::sin(theta)};
            vec3 root, normal;
            if (ridge.OnShell) {
                root = ridge.Center + d * ridge.Radius;
                normal = glm::normalize(d / ridge.Radius);
            } else {
                root = Field.Surface(Middle, d * Place.Scale);
                normal = Field.Normal(root);
            }
            const vec3 out = glm::normalize(normal + vec3{0, 0.6f, -0.2f});
            // The row is arched: the end spikes are 2.6 times the base radius long and the middle
            // one 3.8 times.
            const float length = base * (2.6f + 1.2f * std::sin(Pi * f));
            Tube(Out,
                 {{root - out * base * 0.5f, base, Accent}, {root + out * length, 0.0f, Mix(Accent, vec4(1.0f), 0.3f)}},
                 Sides(5));
        }
    }

    void Tail() {
        if (Look.Tail <= 0.0f)
            return;
        const bool floating = Look.Hover > 0.0f;
        // A floating body grows its tail from low behind, a standing one from nearly straight
        // behind.
        const vec3 root = Field.Surface(Middle, (floating ? vec3{0, -0.8f, -0.6f} : vec3{0, -0.1f, -1}) * Place.Scale);
        const float length = Look.Tail * Place.Scale.z;
        const float thick = 0.14f * std::min(Place.Scale.x, Place.Scale.y);
        std::vector<Ring> rings;
        constexpr int Steps = 6;
        for (int i = 0; i <= Steps; ++i) {
            const float t = static_cast<float>(i) / Steps;
            // A beast's tail curls up behind it; a floating body trails a wisp below.
            const vec3 bend =
                floating ? vec3{0.15f * std::sin(t * Pi * 1.5f), -0.55f * t, -0.7f * t} : vec3{0, 0.45f * t * t, -t};
            // Thins to about 0.38 of the thickness at the ring before the last, then drops to
            // zero, which closes the tip.
            const float radius = thick * (1.0f - 0.75f * t) * (i == Steps ? 0.0f : 1.0f);
            // The tail starts half a thickness forward, inside the body, so no gap shows at the
            // root. With six steps, the last three rings take the accent colour.
            rings.push_back({root + bend * length + vec3{0, 0, thick * 0.5f}, floating ? radius * 1.8f : radius,
                             t > 0.65f ? Accent : Body});
        }
        Tube(Out, rings, Sides(7));
    }

    void Wings() {
        if (Look.Wings <= 0.0f)
            return;
        const float span = Look.Wings * Place.Scale.x;
        const vec4 skin = Mix(Body, Accent, 0.45f);
        for (float side : {-1.0f, 1.0f}) {
            // Rooting each wing by its own ray keeps it on the surface however wide the body is.
            const vec3 root = Field.Surface(Middle, vec3{side, 0.55f, -0.05f} * Place.Scale);
            const vec3 tip = root + vec3{side * span, 0.6f * span, -0.25f * span};
            const vec3 front = root + vec3{0, 0.05f, 0.12f * Place.Scale.z};
            const vec3 back = root + vec3{0, -0.05f, -0.22f * Place.Scale.z};
            // The points go round the edge in order, out along the front and back along the
            // trailing edge. The skin is a fan from the first, so changing the order would fold
            // it.
            Membrane(Out,
                     {root, front, tip, root + vec3{side * 0.7f * span, 0.2f * span, -0.5f * span},
                      root + vec3{side * 0.35f * span, 0.02f * span, -0.45f * span}, back},
                     skin);
            const float bone = 0.035f * Size();
            Tube(Out, {{front, bone, Accent}, {tip, bone * 0.3f, Accent}}, Sides(5));
        }
    }

    void Legs() {
        const int legs = Look.Hover > 0.0f ? 0 : std::clamp(Look.Legs, 0, 8);
        if (legs == 0)
            return;
        const vec4 color = Shade(Body, 0.8f);
        if (legs > 4) {
            // An odd count loses a leg: seven gives three on each side.
            SpiderLegs(legs / 2, color);
            return;
        }
        const float thick = (legs <= 2 ? 0.16f : 0.12f) * std::min(Place.Scale.x, Place.Scale.z);
        for (int k = 0; k < legs; ++k) {
            const float x = (k % 2 == 0 ? -0.24f : 0.24f) * Place.Scale.x;
            // Up to two legs stand under the middle. With more, the first two go to the front and
            // the rest to the back, so three legs leave one at the back on the -x side.
            const float z = legs <= 2 ? 0.0f : (k < 2 ? 0.22f : -0.24f) * Place.Scale.z;
            // Looks straight down for the belly above the foot. If the body has no surface there,
            // Surface returns the start point and the leg begins at the middle's height.
            const vec3 hip = Field.Surface({x, Middle.y, z}, {0, -1, 0});
            // The foot's centre is as high as the foot ellipsoid's vertical radius, so its sole
            // just touches the ground at y = 0.
            const vec3 foot{x * 1.08f, 0.6f * thick, z};
            Tube(Out, {{hip + vec3{0, thick, 0}, thick, color}, {foot, thick * 0.9f, color}}, Sides(6));
            if (!Coarse)
                Ellipsoid(Out, foot + vec3{0, 0, 0.3f * thick}, {1.15f * thick, 0.6f * thick, 1.4f * thick}, color, 3,
                          8);
        }
    }

    void SpiderLegs(int perSide, const vec4& color) {
        const float reach = 0.8f * std::max(Place.Scale.x, Place.Scale.z);
        const float thick = 0.045f * Size() + 0.01f;
        for (float side : {-1.0f, 1.0f})
            for (int k = 0; k < perSide; ++k) {
                // Spreads the legs from front to back: four on a side get 0.75, 0.25, -0.25 and
                // -0.75. The value both moves the hip and fans the leg out.
                const float f =
                    perSide == 1 ? 0.0f : 0.75f - 1.5f * static_cast<float>(k) / static_cast<float>(perSide - 1);
                const vec3 hip = Field.Surface(Middle, vec3{side, -0.2f, f} * Place.Scale);
                const vec3 out = glm::normalize(vec3{side, 0.0f, 1.3f * f});
                // The knee rises above the hip before the leg comes down, which gives the bent
                // outline.
                const vec3 knee = hip + out * (0.45f * reach) + vec3{0, 0.35f * reach, 0};
                const vec3 foot{hip.x + out.x * reach, 0.0f, hip.z + out.z * reach};
                Tube(Out,
                     {{hip - out * thick, thick * 1.3f, color}, {knee, thick, color}, {foot, thick * 0.4f, Accent}},
                     Sides(5));
            }
    }

    // A dome over the back: a turtle's shell, or a mushroom's cap when it overhangs the body.
    Ridge Shell() {
        // The dome is sized from the body's measured extents along each axis, so it fits however
        // the blobs melted together. Its centre and radii are returned for Spikes to stand on.
        const vec3 top = Field.Surface(Middle, {0, 1, 0});
        const float height = top.y - Middle.y;
        const float halfX = Field.Surface(Middle, {1, 0, 0}).x - Middle.x;
        const float halfZ = Field.Surface(Middle, {0, 0, 1}).z - Middle.z;
        // How much the shell is a cap: 0 up to a Shell of 1, 0.5 at 1.2 and 1 from 1.4 on. As it
        // grows, the dome becomes flatter and its centre moves from 0.1 to 0.75 of the way up to
        // the body's top.
        const float cap = std::clamp((Look.Shell - 1.0f) / 0.4f, 0.0f, 1.0f);
        const vec3 radius{Look.Shell * halfX, height * (0.75f - 0.15f * cap) + 0.05f * Place.Scale.y,
                          Look.Shell * halfZ * (0.95f - 0.1f * (1.0f - cap))};
        const vec3 center{Middle.x, Middle.y + height * (0.1f + 0.65f * cap), Middle.z - 0.05f * Place.Scale.z};
        const vec4 shell = Shade(Body, 0.78f);
        const vec4 spot = Mix(Accent, shell, 0.15f);
        const int Rows = Coarse ? 3 : 7, Segments = Coarse ? 10 : 24;
        std::vector<uint16_t> ring;
        for (int r = 0; r <= Rows; ++r) {
            // Only the upper half of an ellipsoid: ring 0 is the rim and the last ring the top.
            const float phi = 0.5f * Pi * static_cast<float>(r) / Rows;
            for (int s = 0; s <= Segments; ++s) {
                const float a = 2 * Pi * static_cast<float>(s) / Segments;
                const vec3 unit{std::cos(phi) * std::cos(a), std::sin(phi), std::cos(phi) * std::sin(a)};
                // Spots, or plates: a pattern over the dome in the accent colour.
                const float pattern = std::sin(5.0f * a) * std::sin(5.5f * phi + 0.6f);
                const vec4 color = r == 0 ? Shade(shell, 0.8f) : (pattern > 0.45f ? spot : shell);
                ring.push_back(Out.Add(center + unit * radius, unit / radius, color));
            }
        }
        const auto at = [&](int r, int s) { return ring[static_cast<size_t>(r * (Segments + 1) + s)]; };
        for (int r = 0; r < Rows; ++r)
            for (int s = 0; s < Segments; ++s)
                Out.Quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
        // Closed underneath, where an overhanging cap shows its underside.
        const uint16_t middle = Out.Add(center, {0, -1, 0}, Mix(Body, vec4(1.0f), 0.5f));
        // The rim's vertices are added again with normals facing down. Sharing the dome's would
        // blend the light across the edge and lose its crispness.
        std::vector<uint16_t> rim;
        for (int s = 0; s <= Segments; ++s)
            rim.push_back(Out.Add(Out.Position(at(0, s)), {0, -1, 0}, Shade(shell, 0.7f)));
        for (int s = 0; s < Segments; ++s)
            Out.Triangle(middle, rim[static_cast<size_t>(s)], rim[static_cast<size_t>(s + 1)]);
        return {center, radius, true};
    }
};

} // namespace

void BlobField::Add(const Blob& blob) { _blobs.push_back(blob); }

// A blob adds 1 at its centre and fades smoothly to 0 at Spread times its radius; halfway in q it
// adds 0.125. Sums of neighbours pass the threshold where neither would alone, which is what melts
// them together.
float BlobField::Value(const glm::vec3& p) const {
    float sum = 0.0f;
    for (const Blob& blob : _blobs) {
        const vec3 d = (p - blob.Center) / (blob.Radius * Spread);
        const float q = glm::dot(d, d);
        // Past its reach a blob must add nothing: the cube would turn negative there and eat into
        // other blobs.
        if (q < 1.0f)
            sum += (1.0f - q) * (1.0f - q) * (1.0f - q);
    }
    return sum;
}

// The exact derivative of Value, by the chain rule through q, so it must change along with the
// falloff there. It points towards higher values, which is into the body.
glm::vec3 BlobField::Gradient(const glm::vec3& p) const {
    vec3 sum(0.0f);
    for (const Blob& blob : _blobs) {
        const vec3 reach = blob.Radius * Spread;
        const vec3 d = (p - blob.Center) / reach;
        const float q = glm::dot(d, d);
        if (q < 1.0f)
            sum += -3.0f * (1.0f - q) * (1.0f - q) * 2.0f * d / reach;
    }
    return sum;
}

glm::vec3 BlobField::Normal(const glm::vec3& p) const {
    const vec3 g = Gradient(p);
    const float length = glm::length(g);
    // The field falls off outwards, hence the minus sign. Where it is flat, as outside every
    // blob's reach, up is returned instead of dividing by zero.
    return length > 1e-9f ? -g / length : vec3{0, 1, 0};
}

// Finds the outermost point where the ray leaves the body. Only the direction's heading counts,
// not its length, and a zero direction or an empty field gives back the origin.
glm::vec3 BlobField::Surface(const glm::vec3& origin, const glm::vec3& direction) const {
    const float length = glm::length(direction);
    if (length < 1e-9f || _blobs.empty())
        return origin;
    const vec3 u = direction / length;
    float reach = 0.0f;
    // No blob has influence farther away than this, so the ray's end at reach is sure to be
    // outside.
    for (const Blob& blob : _blobs)
        reach = std::max(reach, glm::length(blob.Center - origin) +
                                    Spread * std::max({blob.Radius.x, blob.Radius.y, blob.Radius.z}));
    // March in from outside everything to the first point inside, then halve the gap.
    constexpr int Steps = 64;
    const float step = reach / Steps;
    // Goes inwards, so the first hit is the outermost surface. Parts of the body thinner than a
    // step, 1/64 of the reach, can be passed over.
    for (int i = Steps; i > 0; --i) {
        const float t = step * static_cast<float>(i - 1);
        if (Value(origin + u * t) < Threshold)
            continue;
        // The sample one step farther out was already found outside, or is the end of the reach,
        // so the surface lies between these two. Fourteen halvings narrow the gap to 1/16384 of a
        // step.
        float inside = t, outside = t + step;
        for (int k = 0; k < 14; ++k) {
            const float mid = 0.5f * (inside + outside);
            (Value(origin + u * mid) >= Threshold ? inside : outside) = mid;
        }
        return origin + u * (0.5f * (inside + outside));
    }
    // The ray met nothing inside, so callers get their start point back rather than an error.
    return origin;
}

// Each blob counts the same whatever its size; an empty field gives the zero point.
glm::vec3 BlobField::Middle() const {
    vec3 sum(0.0f);
    for (const Blob& blob : _blobs)
        sum += blob.Center;
    return _blobs.empty() ? sum : sum / static_cast<float>(_blobs.size());
}

BlobField CreatureMesh::BodyField(const Media::BodyLook& look) {
    // The layout's blobs melt into a body a little unlike their sum: measured, then stretched
    // per axis (which stretches the surface alike) to fill the look's box exactly.
    BlobField unit;
    for (const BlobField::Blob& blob : LayoutFor(look.Shape).Blobs)
        unit.Add(blob);
    vec3 low(1e9f), high(-1e9f);
    // The fine sphere is used even for a shadow mesh, so both details get the same field and the
    // shadow matches the body.
    for (const vec3& d : UnitSphere().Directions) {
        const vec3 p = unit.Surface(unit.Middle(), d);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Frame frame = FrameFor(look);
    const vec3 bottom = frame.Point({-0.5f, 0.0f, -0.5f}), top = frame.Point({0.5f, 1.0f, 0.5f});
    // If the melted surface spans 0.1 to 0.9 in height and the box 0 to 2, the stretch is 2.5 and
    // a blob centred at 0.5 moves to 1. The floor guards against dividing by a zero extent.
    const vec3 stretch = (top - bottom) / glm::max(high - low, vec3(1e-4f));
    BlobField field;
    for (const BlobField::Blob& blob : unit.Blobs())
        field.Add({bottom + (blob.Center - low) * stretch, blob.Radius * stretch});
    return field;
}

MeshData CreatureMesh::Build(const Media::BodyLook& look, Detail detail) {
    MeshBuilder out;
    const Layout layout = LayoutFor(look.Shape);
    const BlobField field = BodyField(look);
    // A reference into field's blobs, so field has to stay unchanged while it is used.
    const BlobField::Blob& head = field.Blobs()[layout.Head];
    Creature creature{
        look,        detail == Detail::Shadow, FrameFor(look),          field, field.Middle(), head.Center,
        head.Radius, ToVec(look.BodyColor),    ToVec(look.AccentColor), out};
    creature.BodySurface();
    // Keeps its defaults when there is no shell, which sends the spikes to the body's back.
    Creature::Ridge ridge;
    if (look.Shell > 0.0f)
        ridge = creature.Shell();
    // The face adds nothing to the outline, so the shadow mesh goes without it.
    if (detail == Detail::Full)
        creature.Face();
    creature.Horns();
    creature.Ears();
    creature.Spikes(ridge);
    creature.Tail();
    creature.Wings();
    creature.Legs();
    return out.Take();
}

} // namespace Client
