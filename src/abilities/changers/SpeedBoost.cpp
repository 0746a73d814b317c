/*
 * Changes the carrier's speed on attach, undoes it on removal, and keeps an optional effect object
 * turned with the body in between.
 */
#include "abilities/changers/SpeedBoost.h"

#include "abilities/changers/ChangerSupport.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/GameObject.h"

namespace Abilities {

void SpeedBoost::OnAdd() {
    float& speed = CurrentCharacter()->Stats().Speed;
    // With Modificator 2, a speed of 4 becomes 8 multiplied or 6 added.
    speed = Multiply ? speed * static_cast<float>(Modificator) : speed + static_cast<float>(Modificator);
    PlayFx(_fx);
    if (Core::GameObject* fx = _bodyConnectedFx.Get()) {
        fx->SetActive(true);
        // Turned at once, so it doesn't wait for LateUpdate to face the right way.
        FollowBody();
    }
}

void SpeedBoost::OnEnd() {
    float& speed = CurrentCharacter()->Stats().Speed;
    // Inverse of OnAdd; Multiply and Modificator must be unchanged since then.
    speed = Multiply ? speed / static_cast<float>(Modificator) : speed - static_cast<float>(Modificator);
    StopFx(_fx);
    if (Core::GameObject* fx = _bodyConnectedFx.Get())
        fx->SetActive(false);
}

// The holder hangs on the character's root, which never turns; the body does.
void SpeedBoost::LateUpdate() {
    if (CurrentCharacter())
        FollowBody();
}

void SpeedBoost::FollowBody() {
    Core::GameObject* fx = _bodyConnectedFx.Get();
    Characters::Character* carrier = CurrentCharacter();
    // An effect that is switched off or a carrier without Control is skipped.
    if (fx && fx->ActiveSelf() && carrier && carrier->Control)
        fx->GetTransform().SetRotation(carrier->Control->CurrentBodyTransf().Rotation());
}

} // namespace Abilities
