#pragma once

#include "abilities/areas/TrailAbility.h"

namespace Abilities {

class Web;

// A monster ability that leaves a trail of webs for about AbilityDuration wall-clock seconds,
// one every WebSpawnPeriod seconds, from a pool made when it is created. An enemy caught in
// one is slowed and cannot attack while it stands in webs; webs do no damage.
class WebTrail : public TrailAbility {
public:
    // One web area; its collider carries the tag "Web".
    Core::Ref<Disabler> WebTemplate;
    float WebSpawnPeriod = 3.0f;
    Core::Ref<Web> WebDebuff;

    void OnWebTriggered(Physics::Collider& intruder);
    void WebInit(Web& debuff);

    static constexpr auto DesignerFields() {
        return Core::Fields(TrailAbility::DesignerFields(), Core::Field("WebTemplate", &WebTrail::WebTemplate),
                            Core::Field("WebSpawnPeriod", &WebTrail::WebSpawnPeriod),
                            Core::Field("WebDebuff", &WebTrail::WebDebuff));
    }

protected:
    const Disabler* AreaTemplate() const override;
    float SpawnPeriod() const override { return WebSpawnPeriod; }
    std::string PoolName() const override { return "WebPool"; }
    void OnAreaTriggered(Physics::Collider& intruder) override { OnWebTriggered(intruder); }
};

} // namespace Abilities
