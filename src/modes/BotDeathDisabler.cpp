/*
 * Polls the bot's character and, once it is dead, disables the AI and then itself, so this happens
 * only once. If Start found no AI or no character, Update just stops itself.
 */
#include "modes/BotDeathDisabler.h"

#include "ai/AiInput.h"
#include "characters/Character.h"

namespace Modes {

void BotDeathDisabler::Start() {
    if (AI::AiInput* ai = GetComponent<AI::AiInput>())
        _ai = *ai;
    if (Characters::Character* character = GetComponentInParent<Characters::Character>())
        _character = *character;
}

void BotDeathDisabler::Update() {
    AI::AiInput* ai = _ai.Get();
    const Characters::Character* character = _character.Get();
    if (!ai || !character) {
        SetEnabled(false);
        return;
    }
    if (character->IsAlive())
        return;
    ai->SetAiMode(AI::AiInput::AiMode::Disabled);
    SetEnabled(false);
}

} // namespace Modes
