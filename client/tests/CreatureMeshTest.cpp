/*
 * Tests the creature modelling in layers, on plain numbers and without a window. The first tests
 * probe the field that blobs add up to: its value at a point, its surface along a ray and its
 * normal. The next ones build whole meshes from a look and measure the vertices for box, facing,
 * colour and the effect of one changed part. The last checks that the library gives equal looks
 * one id. Expected sizes follow from the radii and scales set here, so a change in the modelling
 * shows as a bound out of tolerance.
 */
#include "client/CreatureMesh.h"

#include "client/MeshLibrary.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

using Client::BlobField;
using Client::CreatureMesh;
using Client::MeshData;

namespace {

glm::vec3 PositionOf(const Client::MeshVertex& v) { return {v.Position[0], v.Position[1], v.Position[2]}; }
glm::vec3 NormalOf(const Client::MeshVertex& v) { return {v.Normal[0], v.Normal[1], v.Normal[2]}; }

TEST(BlobField, ALoneBlobIsItsEllipsoid) {
    BlobField field;
    field.Add({{1, 2, 3}, {0.5f, 1.0f, 2.0f}});
    EXPECT_GT(field.Value({1, 2, 3}), BlobField::Threshold);
    // Exactly zero, not just small: a blob's reach ends, and 9 units away is far outside a radius
    // of 0.5.
    EXPECT_EQ(field.Value({10, 2, 3}), 0.0f);
    // Each expected point is the centre plus the direction times the radius on that axis: down
    // from (1, 2, 3) with a y radius of 1 gives (1, 1, 3).
    const struct {
        glm::vec3 Direction, Expected;
    } rays[] = {{{1, 0, 0}, {1.5f, 2, 3}}, {{0, -1, 0}, {1, 1, 3}}, {{0, 0, 1}, {1, 2, 5}}};
    for (const auto& ray : rays) {
        const glm::vec3 at = field.Surface({1, 2, 3}, ray.Direction * 7.0f); // any length
        EXPECT_NEAR(glm::length(at - ray.Expected), 0.0f, 1e-3f);
        EXPECT_NEAR(field.Value(at), BlobField::Threshold, 1e-3f);
        EXPECT_GT(glm::dot(field.Normal(at), ray.Direction), 0.99f) << "the normal points out";
    }
}

TEST(BlobField, NearBlobsMeltIntoOneBodyAndFarOnesStayApart) {
    // With radii of 0.5 the blobs overlap when their centres are less than 1 apart. At 0.8 they
    // share a body around the origin; at 3 the centres lie at -1.5 and 1.5, the origin is empty,
    // and a ray along x must still find the far side at 2.
    for (const float apart : {0.8f, 3.0f}) {
        BlobField field;
        field.Add({{-apart / 2, 0, 0}, glm::vec3(0.5f)});
        field.Add({{apart / 2, 0, 0}, glm::vec3(0.5f)});
        // Between two touching blobs the body bulges beyond either one's own surface.
        const bool joined = field.Value({0, 0, 0}) >= BlobField::Threshold;
        EXPECT_EQ(joined, apart < 1.0f) << apart;
        if (joined) {
            // At x = 0 each sphere alone, its centre 0.4 away, is sqrt(0.25 - 0.16) = 0.3 high, so
            // anything above that comes from the two fields adding up.
            EXPECT_GT(field.Surface({0, 0, 0}, {0, 1, 0}).y, 0.3f) << "a smooth waist, not a pinch";
        }
        // The outermost crossing along x is the far blob's outer side.
        EXPECT_NEAR(field.Surface({0, 0, 0}, {1, 0, 0}).x, apart / 2 + 0.5f, joined ? 0.15f : 1e-3f);
    }
}

Media::BodyLook Creature(const char* shape) {
    Media::BodyLook look;
    look.Shape = shape;
    look.Creature = true;
    look.BodyColor = {0.8f, 0.2f, 0.1f};
    look.AccentColor = {0.1f, 0.3f, 0.9f};
    look.Scale = {1.0f, 0.8f, 1.2f};
    return look;
}

// Starts inside out, so the first vertex sets both corners. A mesh without vertices would keep
// these extremes and fail the size checks.
struct Bounds {
    glm::vec3 Min{1e9f}, Max{-1e9f};
};

Bounds BoundsOf(const MeshData& mesh) {
    Bounds b;
    for (const auto& v : mesh.Vertices) {
        b.Min = glm::min(b.Min, PositionOf(v));
        b.Max = glm::max(b.Max, PositionOf(v));
    }
    return b;
}

class EveryShape : public ::testing::TestWithParam<const char*> {};

// The body fills the look's box standing on the ground, every triangle faces the way its
// vertices' normals say (so lighting and culling agree), and the indices fit the vertices.
TEST_P(EveryShape, TheBodyFillsItsBoxOnTheGroundAndFacesOutwards) {
    const Media::BodyLook look = Creature(GetParam());
    const MeshData mesh = CreatureMesh::Build(look);
    ASSERT_GT(mesh.Indices.size(), 300u);
    const Bounds b = BoundsOf(mesh);
    EXPECT_NEAR(b.Min.y, 0.0f, 0.08f);
    // The tolerances grow with the look's scale, since rounded shapes need not touch their box
    // exactly: a height of 0.8 may come out between 0.64 and 0.96.
    EXPECT_NEAR(b.Max.y, look.Scale.y, 0.2f * look.Scale.y);
    EXPECT_NEAR(b.Max.x - b.Min.x, look.Scale.x, 0.25f * look.Scale.x);
    EXPECT_NEAR(b.Max.z - b.Min.z, look.Scale.z, 0.25f * look.Scale.z);
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        ASSERT_LT(mesh.Indices[i + 2], mesh.Vertices.size());
        const auto& a = mesh.Vertices[mesh.Indices[i]];
        // The cross product points to the side from which the corners run counter-clockwise. Its
        // length doesn't matter, only whether it agrees with the summed vertex normals; a triangle
        // with no area gives zero, which is let through.
        const glm::vec3 face = glm::cross(PositionOf(mesh.Vertices[mesh.Indices[i + 1]]) - PositionOf(a),
                                          PositionOf(mesh.Vertices[mesh.Indices[i + 2]]) - PositionOf(a));
        const glm::vec3 normals =
            NormalOf(a) + NormalOf(mesh.Vertices[mesh.Indices[i + 1]]) + NormalOf(mesh.Vertices[mesh.Indices[i + 2]]);
        ASSERT_GE(glm::dot(face, normals), 0.0f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryShape, ::testing::Values("capsule", "sphere", "box", "cylinder", "cone", "blob"));

TEST(CreatureMesh, PartsAddGeometryInTheirColoursWhereTheyBelong) {
    const Media::BodyLook plain = Creature("capsule");
    const MeshData body = CreatureMesh::Build(plain);
    const Bounds bare = BoundsOf(body);
    // Changes a fresh copy of the plain look, so the parts do not pile up and each difference from
    // the bare body comes from one setting.
    const auto with = [&](auto change) {
        Media::BodyLook look = plain;
        change(look);
        return CreatureMesh::Build(look);
    };
    // Horns rise above the head, in the accent colour.
    const MeshData horned = with([](Media::BodyLook& l) { l.Horns = 2; });
    EXPECT_GT(horned.Vertices.size(), body.Vertices.size());
    EXPECT_GT(BoundsOf(horned).Max.y, bare.Max.y + 0.05f);
    // The accent colour is blue 0.9 and red 0.1, about 229 and 25 out of 255, while the body is
    // red 0.8 and blue 0.1. The two limits therefore tell horn vertices from body vertices.
    bool accent = false;
    for (const auto& v : horned.Vertices)
        accent = accent || (v.Color[2] > 200 && v.Color[0] < 60);
    EXPECT_TRUE(accent);
    // A tail reaches out behind, wings out to the sides, a hover lifts the body off the ground.
    EXPECT_LT(BoundsOf(with([](Media::BodyLook& l) { l.Tail = 1.0f; })).Min.z, bare.Min.z - 0.4f);
    EXPECT_GT(BoundsOf(with([](Media::BodyLook& l) { l.Wings = 1.0f; })).Max.x, bare.Max.x + 0.5f);
    EXPECT_GT(BoundsOf(with([](Media::BodyLook& l) { l.Hover = 0.5f; })).Min.y, 0.3f);
    // Eight legs spread wide and reach the ground.
    const Bounds spider = BoundsOf(with([](Media::BodyLook& l) { l.Legs = 8; }));
    EXPECT_NEAR(spider.Min.y, 0.0f, 0.02f);
    // The legs must add at least 0.5 to the bare body's width, so legs tucked straight under it
    // would fail.
    EXPECT_GT(spider.Max.x - spider.Min.x, bare.Max.x - bare.Min.x + 0.5f);
}

TEST(MeshLibrary, ModelsEachLookOnce) {
    Client::MeshLibrary library;
    const Media::BodyLook look = Creature("sphere");
    const int id = library.ForLook(look);
    EXPECT_GE(id, Client::PrimitiveCount);
    EXPECT_EQ(library.ForLook(look), id);
    // Ids continue after the built-in primitives and count up by one, so the newest id is the
    // count less one. Asking for the same look again must not move the count.
    EXPECT_EQ(library.Count(), id + 1);
    Media::BodyLook grown = look;
    grown.Horns = 1;
    // One changed part makes it another look, with a model of its own under the next id. The first
    // model stays reachable under its old id.
    EXPECT_EQ(library.ForLook(grown), id + 1);
    EXPECT_GT(library.Creature(id + 1).Vertices.size(), library.Creature(id).Vertices.size());
}

} // namespace
