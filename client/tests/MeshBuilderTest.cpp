/*
 * Builds every primitive and checks it as a triangle list: unit normals, bounds that fill a unit
 * cube about the origin, and faces that wind outwards. These checks run once per primitive through
 * a parameterised suite, with the disc as the flat exception in both the bounds and the winding. A
 * separate test fixes which way the cone points and how shape names map to primitives.
 */
#include "client/MeshBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

using Client::MeshData;
using Client::Primitive;

namespace {

// Starts inverted, with the minimum far above the maximum, so the first vertex replaces both on
// each axis.
struct Extent {
    float Min[3] = {1e9f, 1e9f, 1e9f};
    float Max[3] = {-1e9f, -1e9f, -1e9f};
};

class EveryPrimitive : public ::testing::TestWithParam<Primitive> {};

TEST_P(EveryPrimitive, FitsTheUnitCubeAndFacesOutwards) {
    const MeshData mesh = Client::BuildPrimitive(GetParam());
    ASSERT_FALSE(mesh.Indices.empty());
    ASSERT_EQ(mesh.Indices.size() % 3, 0u);
    Extent e;
    for (const auto& v : mesh.Vertices) {
        const float length =
            std::sqrt(v.Normal[0] * v.Normal[0] + v.Normal[1] * v.Normal[1] + v.Normal[2] * v.Normal[2]);
        EXPECT_NEAR(length, 1.0f, 1e-4f);
        for (int a = 0; a < 3; ++a) {
            e.Min[a] = std::min(e.Min[a], v.Position[a]);
            e.Max[a] = std::max(e.Max[a], v.Position[a]);
        }
    }
    for (int a = 0; a < 3; ++a) {
        // The disc lies in the plane y = 0, so on axis 1 both bounds must be 0.
        const bool flat = GetParam() == Primitive::Disc && a == 1;
        EXPECT_NEAR(e.Min[a], flat ? 0.0f : -0.5f, 1e-4f) << "axis " << a;
        EXPECT_NEAR(e.Max[a], flat ? 0.0f : 0.5f, 1e-4f) << "axis " << a;
    }
    // Every shape is convex and centred, so an outward face points away from the centre.
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        ASSERT_LT(mesh.Indices[i + 2], mesh.Vertices.size());
        const float* a = mesh.Vertices[mesh.Indices[i]].Position;
        const float* b = mesh.Vertices[mesh.Indices[i + 1]].Position;
        const float* c = mesh.Vertices[mesh.Indices[i + 2]].Position;
        const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // Cross product of the edges a to b and a to c, whose direction follows the winding. With
        // a = (0,0,0), b = (0,0,1) and c = (1,0,0) it is (0,1,0), facing up.
        const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        float centroid[3];
        for (int k = 0; k < 3; ++k)
            centroid[k] = (a[k] + b[k] + c[k]) / 3;
        // The disc's centroids lie in its own plane, at right angles to the normal, so the dot
        // product would be 0 whichever way it faced.
        if (GetParam() == Primitive::Disc)
            EXPECT_GT(n[1], 0.0f);
        else
            EXPECT_GT(n[0] * centroid[0] + n[1] * centroid[1] + n[2] * centroid[2], 0.0f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryPrimitive,
                         ::testing::Values(Primitive::Box, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder,
                                           Primitive::Cone, Primitive::Disc, Primitive::Dot));

TEST(MeshBuilder, TheConePointsForwardAndUnknownShapesAreCapsules) {
    const MeshData cone = Client::BuildPrimitive(Primitive::Cone);
    int tips = 0;
    for (const auto& v : cone.Vertices)
        if (std::abs(v.Position[2] - 0.5f) < 1e-4f) {
            EXPECT_NEAR(v.Position[0], 0.0f, 1e-4f);
            EXPECT_NEAR(v.Position[1], 0.0f, 1e-4f);
            ++tips;
        }
    // Without this the loop would also pass when no vertex lies at z = 0.5.
    EXPECT_GT(tips, 0);
    EXPECT_EQ(Client::PrimitiveForShape("cone"), Primitive::Cone);
    EXPECT_EQ(Client::PrimitiveForShape("box"), Primitive::Box);
    EXPECT_EQ(Client::PrimitiveForShape("blob"), Primitive::Capsule);
}

} // namespace
