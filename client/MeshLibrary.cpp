/*
 * Finds a look by comparing values one by one; a new look adds to _creatures and _shadows
 * together, so one id indexes both.
 */
#include "client/MeshLibrary.h"

#include "client/CreatureMesh.h"

namespace Client {

int MeshLibrary::ForLook(const Media::BodyLook& look) {
    for (const auto& [known, id] : _looks)
        if (known == look)
            return id;
    _creatures.push_back(CreatureMesh::Build(look));
    _shadows.push_back(CreatureMesh::Build(look, CreatureMesh::Detail::Shadow));
    // Count already includes the creature just pushed.
    _looks.emplace_back(look, Count() - 1);
    return Count() - 1;
}

} // namespace Client
