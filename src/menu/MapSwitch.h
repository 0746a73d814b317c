#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace Menu {

// Loads one of a list of scenes by number, for map buttons and test menus.
class MapSwitch : public Core::Component {
public:
    // Designer field.
    std::vector<std::string> _scenes;

    // Loads _scenes[id mod count] through the loader. The index wraps both ways, so -1 is the
    // last scene. An empty list is reported and loads nothing.
    void PickScene(int id);

    // The index PickScene uses for id among count scenes (count > 0).
    static int WrapIndex(int id, int count);

    static constexpr auto DesignerFields() { return Core::Fields(Core::Field("_scenes", &MapSwitch::_scenes)); }
};

} // namespace Menu
