#pragma once

#include "characters/actions/ActiveAbility.h"
#include "platform/core/Ref.h"
#include "platform/media/Material.h"

namespace Media {
class Renderer;
}

namespace Abilities {

class FixedAttackShield;

// A monster ability that makes the user an untouchable ghost for _abilityDuration seconds:
// an indestructible hit shield, a see-through material, and no attacking. When the shield
// leaves, the look and the attack lock return to what they were at use.
class ImmortalGhost : public ActiveAbility {
public:
    // The chance per readiness check that a bot with nobody to fight fades out anyway.
    static constexpr float _noEnemiesPerformChance = 0.01f;

    int _abilityDuration = 0;
    Core::Ref<FixedAttackShield> _shield;
    Media::Material _ghostMaterialReference;

    void PerformAction(Characters::Character& user) override;
    // Hurt below half health with an enemy targeted: priority 5; alone, rarely: priority 0.
    bool TryCastActionFromAI(IAiActionContext& ai, int& priority) override;
    // The initialiser of the attached shield.
    void Init(FixedAttackShield& shield);
    void ShieldExpired();

    const Media::Material& GhostMaterial() const { return _ghostMat; }

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(ActiveAbility::DesignerFields(),
                            Core::Field("_abilityDuration", &ImmortalGhost::_abilityDuration),
                            Core::Field("_shield", &ImmortalGhost::_shield),
                            Core::Field("_ghostMaterialReference", &ImmortalGhost::_ghostMaterialReference));
    }

private:
    Core::Ref<Characters::Character> _user;
    Core::Ref<Media::Renderer> _renderer;
    Media::Material _oldMat;
    Media::Material _ghostMat;
    bool _wasAttackLocked = false;
};

} // namespace Abilities
