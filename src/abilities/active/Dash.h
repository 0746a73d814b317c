#pragma once

#include "characters/actions/ActiveAbility.h"
#include "platform/core/Ref.h"

namespace Physics {
class Collider;
}

namespace Abilities {

class Trigger;

// A monster ability that rushes the user forward along its body's heading for DashTime
// seconds at a multiplied speed, locked out of steering and attacking, and damages every
// enemy the body's dash zone touches (once per entry).
class Dash : public ActiveAbility {
public:
    float DashTime = 1.0f;
    float OnDashSpeedMultiplier = 4.0f;
    float DamageMultiplier = 1.0f;
    bool InvulnerableOnDash = false;
    // The contact volume on the body; switched on only while dashing.
    Core::Ref<Trigger> DashZoneTrigger;

    bool IsActive() const { return _isActive; }

    void PerformAction(Characters::Character& user) override;
    // An enemy targeted beyond the attack radius: priority 5.
    bool TryCastActionFromAI(IAiActionContext& ai, int& priority) override;
    void OnUpdate() override;
    void OnDashZoneEnter(Physics::Collider& other);
    void DashEnds();

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(ActiveAbility::DesignerFields(), Core::Field("DashTime", &Dash::DashTime),
                            Core::Field("OnDashSpeedMultiplier", &Dash::OnDashSpeedMultiplier),
                            Core::Field("DamageMultiplier", &Dash::DamageMultiplier),
                            Core::Field("InvulnerableOnDash", &Dash::InvulnerableOnDash),
                            Core::Field("DashZoneTrigger", &Dash::DashZoneTrigger));
    }

private:
    void SetZoneActive(bool active);
    // Takes the dash's locks, invulnerability and speed off the user.
    void ReleaseUser();

    Core::Ref<Characters::Character> _user;
    float _leftTime = 0.0f;
    bool _isActive = false;
};

} // namespace Abilities
