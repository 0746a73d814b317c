/*
 * Builds a mask by OR-ing in one bit per valid layer, so duplicates change nothing.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Log.h"

namespace Physics {

LayerMask LayerMask::Of(std::initializer_list<int> layers) {
    unsigned bits = 0;
    for (int layer : layers) {
        if (layer < 0 || layer >= LayerCount) {
            Core::Log::Error("Layer {} is outside 0-31 and was left out of the mask", layer);
            continue;
        }
        // Unsigned, as layer 31 lands on the int's sign bit.
        bits |= 1u << layer;
    }
    return {static_cast<int>(bits)};
}

} // namespace Physics
