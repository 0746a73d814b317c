/*
 * Checks each frame whether the player character has changed and, only then, hands the new one to
 * the console commands.
 */
#include "modes/PlayerConsoleTargets.h"

#include "abilities/console/BuffViaConsole.h"
#include "abilities/console/ExpViaConsole.h"
#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "progression/LevelSystem.h"

namespace Modes {

void PlayerConsoleTargets::Update() {
    Characters::Character* player = Characters::Character::PlayerCharacter(GetWorld()).Get();
    if (player == _bound.Get())
        return;
    // Remembered even when null, so losing the player clears both targets once instead of every
    // frame.
    _bound = player;
    if (Abilities::BuffViaConsole* buffs = _buffs.Get())
        buffs->_target = player;
    if (Abilities::ExpViaConsole* exp = _exp.Get())
        exp->_target = player ? player->GetComponent<Progression::LevelSystem>() : nullptr;
}

} // namespace Modes
