#pragma once

#include "client/MeshBuilder.h"
#include "platform/media/BodyLook.h"

#include <utility>
#include <vector>

namespace Client {

// The meshes a frame can draw, by id: the primitives first (an id is the Primitive's value),
// then every creature look seen so far, each modelled once, the first time it is asked for,
// and kept for the run (a battle shows a few dozen looks). A creature comes with a coarser
// copy of its outline for the shadow map.
class MeshLibrary {
public:
    // The id of the look's creature mesh, modelled now if this look is new.
    int ForLook(const Media::BodyLook& look);
    // One past the largest id handed out.
    int Count() const { return PrimitiveCount + static_cast<int>(_creatures.size()); }
    // The mesh of a creature id (PrimitiveCount and up).
    const MeshData& Creature(int id) const { return _creatures[static_cast<size_t>(id - PrimitiveCount)]; }
    const MeshData& CreatureShadow(int id) const { return _shadows[static_cast<size_t>(id - PrimitiveCount)]; }

private:
    std::vector<MeshData> _creatures;
    std::vector<MeshData> _shadows;
    std::vector<std::pair<Media::BodyLook, int>> _looks;
};

} // namespace Client
