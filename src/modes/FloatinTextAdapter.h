#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/FloatingTextSpawner.h"

#include <string>

namespace Menu {

// The scene's entry point for damage and heal numbers: characters call the static Spawn
// without holding a link to the battle's UI. The world's adapter created last serves.
class FloatinTextAdapter : public Core::Component {
public:
    // The direction every number drifts in: up and away from the camera.
    static constexpr Core::Vector3 Direction{0.0f, 1.0f, 1.0f};

    Core::Ref<UI::FloatingTextSpawner> spawner;

    // Shows value at pos with intensity 1 and the spawner's own lifetime and colours; does
    // nothing while no adapter (or its spawner) is alive, as in a scene without a HUD.
    static void Spawn(Core::World& world, const std::string& value, const Core::Vector3& pos);
    // The world's serving adapter, or null (weak: a destroyed scene's adapter reads as absent).
    static FloatinTextAdapter* Instance(Core::World& world);

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("spawner", &FloatinTextAdapter::spawner));
    }
};

} // namespace Menu
