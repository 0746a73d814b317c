/*
 * Takes a bot's level rewards as soon as its level system reports a new level. Awake fills in what
 * was not set and subscribes; from then on a level event runs the base class's handling and then
 * one reward, picked by a running count.
 */
#include "levelup/BotLevelUp.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progression/LevelSystem.h"

namespace Progression {

void BotLevelUp::Awake() {
    if (!_character)
        _character = GetComponent<Characters::Character>();
    if (!_characterLevelSystem)
        _characterLevelSystem = GetComponent<LevelSystem>();
    Characters::Character* character = _character.Get();
    if (character && character->Control)
        _monsterCard = character->Control->ActiveMonsterCard();
    LevelSystem* levelSystem = _characterLevelSystem.Get();
    if (!levelSystem) {
        Core::Log::Error("Bot '{}' has no level system; it takes no rewards", GetGameObject().Name());
        return;
    }
    levelSystem->OnNewLevel.AddListener(*this, [this] { ActionOnLevelUp(); });
}

Characters::Character* BotLevelUp::GetCharacter() const { return _character.Get(); }

LevelSystem* BotLevelUp::GetLevelSystem() const { return _characterLevelSystem.Get(); }

void BotLevelUp::SetLevelSystem(LevelSystem* levelSystem) { _characterLevelSystem = levelSystem; }

void BotLevelUp::SetCharacter(Characters::Character* character) {
    _character = character;
    // Without a recorded card the character is stored and its body left as it is.
    if (character && character->Control && _monsterCard)
        character->Control->SwipeBody(*_monsterCard);
}

void BotLevelUp::ActionOnLevelUp() {
    LevelUpSystem::ActionOnLevelUp();
    OpenReward();
}

void BotLevelUp::OpenReward() {
    // Counts from 0, so these are the third and fifth rewards.
    if (_openLevel == 2 || _openLevel == 4)
        MonsterReward();
    else
        PercReward();
    ++_openLevel;
}

// The upper end is excluded, so this gives stage 0 or 1.
void BotLevelUp::MonsterReward() { ChooseNextMonster(GetWorld().GetRandom().Range(0, 2)); }

void BotLevelUp::PercReward() { ChooseNextPerc(nullptr); }

} // namespace Progression
