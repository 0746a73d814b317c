/*
 * Grants experience once, on attach; a carrier without a LevelSystem gains nothing, yet the effect
 * still plays until removal.
 */
#include "abilities/changers/Experience.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/Character.h"
#include "progression/LevelSystem.h"
#include "progression/ValuesBalancer.h"

namespace Abilities {

void Experience::OnAdd() {
    if (auto* levels = CurrentCharacter()->GetComponent<Progression::LevelSystem>())
        levels->AddExp(ValuesBalancer ? ValuesBalancer->ExpForMapSphere() : ExpDelta);
    PlayFx(_fx);
}

void Experience::OnEnd() { StopFx(_fx); }

} // namespace Abilities
