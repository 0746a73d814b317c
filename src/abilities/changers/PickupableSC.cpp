#include "abilities/changers/PickupableSC.h"

#include "characters/Character.h"
#include "characters/actions/StatsChanger.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"

namespace Abilities {

void PickupableSC::OnTriggerEnter(Physics::Collider& other) {
    if (!other.IsAlive())
        return;
    auto* character = other.GetGameObject().GetComponent<Characters::Character>();
    StatsChanger* changer = _controlledSC.Get();
    // A pickup without a changer would vanish for nothing, so it stays until it gets one.
    if (!character || !changer)
        return;
    StatsChanger::BuffToCharacter(*changer, *character);
    if (auto* source = character->GetComponent<Media::AudioSource>(); source && !_pickupSound.empty())
        source->PlayOneShot({_pickupSound, 0.0f});
    GetWorld().Destroy(GetGameObject());
}

} // namespace Abilities
