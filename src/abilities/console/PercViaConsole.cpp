/*
 * Turns console commands into perk components on the player's character. The commands that create
 * a perk share one path: AddPerc finds the target and adds the component, then the caller fills in
 * any settings and enables the perk. The target is searched for when first needed and then kept in
 * _targetCharacter.
 */
#include "abilities/console/PercViaConsole.h"

#include "abilities/changers/ChangeMaxHealth.h"
#include "abilities/changers/DamageBoost.h"
#include "abilities/changers/SpeedBoost.h"
#include "abilities/perks/ChangeHealth.h"
#include "abilities/perks/ChangeMaxDamage.h"
#include "abilities/perks/ChangeMoveSpeed.h"
#include "abilities/perks/Reload.h"
#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/DebugConsole.h"

#include <stdexcept>

namespace Abilities {

void PercViaConsole::Awake() {
    SDK::DebugConsole* console = SDK::DebugConsole::Of(GetWorld());
    if (!console) {
        Core::Log::Warning("No debug console; '{}' registers no commands", GetGameObject().Name());
        return;
    }
    console->RegisterCommand(
        "add.health.perc", "6", [this](int health) { AddIncreaseHealth(health); }, this);
    console->RegisterCommand(
        "add.speed.perc", "7", [this](int speed) { AddIncreaseSpeed(speed); }, this);
    console->RegisterCommand(
        "add.damage.perc", "8", [this](int power) { AddIncreaseDamage(power); }, this);
    console->RegisterCommand(
        "add.aspeed.perc", "9", [this] { AddAttackSpeed(); }, this);
    console->RegisterCommand(
        "add.reload.perc", "10", [this] { AddReload(); }, this);
}

// The first tagged character found wins. When there is none the reference stays unset, so the next
// call searches again and can find a player that appeared in the meantime.
Characters::Character* PercViaConsole::TargetCharacter() {
    if (!_targetCharacter)
        for (Characters::Character* character : GetWorld().FindObjectsOfType<Characters::Character>())
            if (character->GetGameObject().CompareTag(PlayerTag)) {
                _targetCharacter = character;
                break;
            }
    return _targetCharacter.Get();
}

Characters::Character& PercViaConsole::RequireTarget() {
    Characters::Character* target = TargetCharacter();
    if (!target)
        throw std::runtime_error("No character on an object tagged \"Player\"; the perk commands have no target");
    return *target;
}

// Every call adds one more perk component, so repeated calls stack.
template <typename P> P& PercViaConsole::AddPerc() {
    // Comes first because it may throw: no component has been added by then.
    Characters::Character& target = RequireTarget();
    P& perc = target.GetGameObject().AddComponent<P>();
    // Must be set before EnablePerc: the stat perks read their owner from it as they switch on and
    // change nothing without one.
    perc.CurrentCharacter = &target;
    return perc;
}

void PercViaConsole::AddIncreaseHealth(int health) {
    auto& perc = AddPerc<ChangeHealth>();
    // Delta and template have to be in place before EnablePerc, because the perk copies the delta
    // into its changer while switching on. With an unset template the component is still added,
    // but no changer is attached.
    perc.HealthDelta = health;
    perc.Buff = IncreaseHealthEffect;
    perc.EnablePerc();
}

void PercViaConsole::AddIncreaseSpeed(int speed) {
    auto& perc = AddPerc<ChangeMoveSpeed>();
    // MultiplyOnDelta keeps its default, false, so "add.speed.perc 2" reaches the changer as
    // Modificator 2 with Multiply false.
    perc.MoveSpeedDelta = speed;
    perc.Buff = IncreaseSpeedEffect;
    perc.EnablePerc();
}

void PercViaConsole::AddIncreaseDamage(int power) {
    auto& perc = AddPerc<ChangeMaxDamage>();
    perc.DamageDelta = power;
    perc.Buff = IncreaseDamageEffect;
    perc.EnablePerc();
}

// Throws before any target is looked up, so the character gets no component.
void PercViaConsole::AddAttackSpeed() { throw std::logic_error("Not stats for attack speed"); }

void PercViaConsole::AddReload() { AddPerc<Reload>().EnablePerc(); }

} // namespace Abilities
