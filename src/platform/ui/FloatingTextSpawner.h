#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/media/Color.h"

#include <string>
#include <vector>

namespace UI {

// One text floating up from where something happened (damage and heal numbers).
struct FloatingText {
    std::string Text;
    Core::Vector3 Origin;
    Core::Vector3 Velocity; // world units per second
    float Intensity = 1.0f; // the client scales the text by it
    Media::Color Color;
    double SpawnTime = 0.0; // scaled seconds
    float Lifetime = 1.0f;

    Core::Vector3 PositionAt(double time) const { return Origin + Velocity * static_cast<float>(time - SpawnTime); }
    // 0 when spawned, 1 when it expires.
    float ProgressAt(double time) const;
};

// Shows short texts at world positions that drift along a direction and vanish after the
// spawner's lifetime, in scaled game time (a pause holds them). A switched-off spawner shows
// nothing new.
class FloatingTextSpawner : public Core::Component {
public:
    float _lifetime = 1.0f; // seconds
    float _speed = 1.5f;    // world units per second along the direction
    Media::Color _color = Media::Color::White();

    void Spawn(const std::string& text, const Core::Vector3& position, const Core::Vector3& direction,
               float intensity = 1.0f);
    // The texts still alive now, oldest first; expired ones are dropped here.
    const std::vector<FloatingText>& LiveTexts();
    // The spawner's clock, for PositionAt and ProgressAt.
    double Now() const;

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_lifetime", &FloatingTextSpawner::_lifetime),
                            Core::Field("_speed", &FloatingTextSpawner::_speed),
                            Core::Field("_color", &FloatingTextSpawner::_color));
    }

private:
    void DropExpired();

    std::vector<FloatingText> _texts;
};

} // namespace UI
