/*
 * Reduces a scene number to a list position, then hands that scene's name to the loader.
 */
#include "menu/MapSwitch.h"

#include "menu/FancyLoad.h"
#include "platform/core/Log.h"

namespace Menu {

int MapSwitch::WrapIndex(int id, int count) {
    const int index = id % count;
    // In C++ -1 % 3 is -1, so adding 3 gives 2.
    return index < 0 ? index + count : index;
}

void MapSwitch::PickScene(int id) {
    if (_scenes.empty()) {
        Core::Log::Error("MapSwitch '{}' has no scenes to pick scene {} from", Name(), id);
        return;
    }
    FancyLoad::LoadScene(GetWorld(), _scenes[static_cast<size_t>(WrapIndex(id, static_cast<int>(_scenes.size())))]);
}

} // namespace Menu
