#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Core {
class GameObject;
}

namespace Characters {

// May leave a heal pickup where its character died; designers bind DropHeal to the death.
class DropHealAfterDeath : public Core::Component {
public:
    // Seconds from DropHeal to the pickup appearing.
    static constexpr float SpawnDelay = 1.0f;

    // Designer fields.
    Core::Ref<Core::GameObject> _healTemplate;
    // Chance in [0, 1] that DropHeal leaves a pickup.
    float _spawnProbability = 1.0f;

    void DropHeal();
    // Creates the pickup at this component's position.
    void Spawn();

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_healTemplate", &DropHealAfterDeath::_healTemplate),
                            Core::Field("_spawnProbability", &DropHealAfterDeath::_spawnProbability));
    }

private:
    Core::Routine SpawnLater();
};

} // namespace Characters
