#pragma once

#include "client/SceneFrame.h"
#include "client/TextPainter.h"

#include <optional>

struct ImDrawList;

namespace Core {
class World;
}

namespace Client {

class UiCanvas;

// Points a lost player to safety: while the player stands outside the safe zone and the zone's
// edge nearest to them is off screen, an arrow at the screen's edge points to the zone's centre
// with the distance still to walk.
class ZoneGuide {
public:
    // Where the arrow goes, in window points (y down).
    struct Pointer {
        Core::Vector2 Position;
        // Unit direction on screen, towards the zone.
        Core::Vector2 Direction;
        // Metres to the zone's edge, rounded up.
        int Distance = 0;
    };

    explicit ZoneGuide(const FontSet& fonts) : _text(fonts) {}

    // Null while no arrow is wanted. margin: how far inside the window's edge the arrow stays.
    static std::optional<Pointer> Find(const SceneFrame& scene, const ZoneView& zone, const Core::Vector3& player,
                                       float width, float height, float margin);

    // Draws the arrow for the player character of the scene, if one is wanted.
    void Draw(Core::World& world, ImDrawList& list, const UiCanvas& canvas, const SceneFrame& scene, double seconds);

private:
    TextPainter _text;
};

} // namespace Client
