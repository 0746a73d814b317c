/*
 * Applies the two rewards a level-up can bring: an evolution, which moves the held monster card to
 * a next stage and reshapes the body to match, or a perk, which goes through the shared rotation
 * and is copied onto the character.
 */
#include "levelup/LevelUpSystem.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/PercBase.h"
#include "levelup/PercRewardGiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progression/LevelSystem.h"
#include "progression/Monster.h"

namespace Progression {

void LevelUpSystem::ChooseNextMonster(int monsterID) {
    // Every check comes before the first change, so a refused evolution leaves card and body as
    // they were.
    if (!_monsterCard) {
        Core::Log::Error("'{}' has no monster card to evolve from", GetGameObject().Name());
        return;
    }
    const Monster* next = _monsterCard->NextEvoFor(monsterID);
    if (!next) {
        Core::Log::Warning("Monster '{}' has no next stage; it stays as it is", _monsterCard->Id);
        return;
    }
    Characters::Character* character = _character.Get();
    Characters::BodyControl* body = character ? character->Control.Get() : nullptr;
    if (!body) {
        Core::Log::Error("'{}' has no character body to evolve", GetGameObject().Name());
        return;
    }
    // Card and body change together, since later evolutions start from this card.
    _monsterCard = next;
    body->SwipeBody(*next);
}

void LevelUpSystem::ChooseNextPerc(const Abilities::PercBase* perc) {
    if (!perc)
        perc = PercRewardGiver::GetRandomPerc(GetWorld());
    PercRewardGiver::AddPercToCharacter(perc, _character.Get());
}

} // namespace Progression
