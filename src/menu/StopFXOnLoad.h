#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/media/ParticleEffect.h"

#include <string>

namespace Menu {

// Stops an effect when a scene goes away and, if asked, plays it again shortly after the next
// scene is in (so an effect on a kept object does not run on through the loading screen).
class StopFXOnLoad : public Core::Component {
public:
    static constexpr float PlayDelaySeconds = 0.5f;

    // Designer fields.
    Core::Ref<Media::ParticleEffect> _fx;
    bool _enableOnLoad = false;

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_fx", &StopFXOnLoad::_fx),
                            Core::Field("_enableOnLoad", &StopFXOnLoad::_enableOnLoad));
    }

private:
    void OnSceneUnloaded();
    void OnSceneLoaded();
    Core::Routine PlayLater();

    Core::ScopedConnection _loadedListener;
    Core::ScopedConnection _unloadedListener;
    // The pending play; a scene that goes away before it runs cancels it.
    Core::RoutineHandle _playR;
};

} // namespace Menu
