#pragma once

#include "client/MeshBuilder.h"
#include "platform/media/BodyLook.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Client {

// A metaball field: each blob is an ellipsoid whose influence falls smoothly to nothing at
// its edge, and the body is where the summed influence reaches Threshold. A lone blob's
// surface is the ellipsoid of its radii; blobs near each other melt into one smooth body.
class BlobField {
public:
    static constexpr float Threshold = 0.3f;

    struct Blob {
        glm::vec3 Center;
        glm::vec3 Radius; // where a lone blob's surface is, per axis
    };

    void Add(const Blob& blob);
    const std::vector<Blob>& Blobs() const { return _blobs; }
    float Value(const glm::vec3& p) const;
    glm::vec3 Gradient(const glm::vec3& p) const;
    // The outward unit normal of the level surface through p.
    glm::vec3 Normal(const glm::vec3& p) const;
    // The outermost surface point on the ray from origin along direction (any length). The
    // origin is expected inside the body; from outside every blob it is the origin itself.
    glm::vec3 Surface(const glm::vec3& origin, const glm::vec3& direction) const;
    // The mean of the blobs' centres: a point inside the body to cast rays from.
    glm::vec3 Middle() const;

private:
    std::vector<Blob> _blobs;
};

// Models a creature from its body look, in world units at scale 1: a smooth body of blobs
// laid out by the look's shape (a beast, a chunky block, a runner tapering to its snout, an
// upright wyrm, a ball) inside the box of its Scale, standing on y = 0 and facing +z, with
// eyes and a mouth on the head, horns and ears on top of it, spikes down the back, a tail,
// wings, legs and a shell as the look asks for. Colours are baked into the vertices (body,
// accent, eyes), so the copy's colour only tints it.
class CreatureMesh {
public:
    // Shadow: the outline alone, coarser and without the face, for the shadow map.
    enum class Detail { Full, Shadow };

    static MeshData Build(const Media::BodyLook& look, Detail detail = Detail::Full);
    // The blobs of the body alone, for a look (in world units, as Build places them).
    static BlobField BodyField(const Media::BodyLook& look);
};

} // namespace Client
