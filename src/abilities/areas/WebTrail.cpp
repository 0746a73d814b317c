/*
 * Supplies the web template and debuff to the shared trail logic; a contact runs through
 * OnWebTriggered, and WebInit then sets up the attached debuff.
 */
#include "abilities/areas/WebTrail.h"

#include "abilities/areas/AreaContact.h"
#include "abilities/areas/Disabler.h"
#include "abilities/changers/Web.h"
#include "characters/Character.h"

namespace Abilities {

const Disabler* WebTrail::AreaTemplate() const { return WebTemplate.Get(); }

void WebTrail::OnWebTriggered(Physics::Collider& intruder) {
    ApplyAreaDebuff(intruder, User(), WebDebuff.Get(), [this](Web& debuff) { WebInit(debuff); });
}

// Passes on the slowing alone; unlike MushInit it sets neither damage nor sender.
void WebTrail::WebInit(Web& debuff) { debuff.SpeedDevider = SpeedDevider; }

} // namespace Abilities
