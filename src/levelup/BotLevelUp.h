#pragma once

#include "levelup/LevelUpSystem.h"

namespace Progression {

// A bot's reward handler: every level gained is taken at once, without a window. By the number
// of rewards taken so far: 0 perk, 1 perk, 2 evolution, 3 perk, 4 evolution, then perks; an
// evolution takes next stage 0 or 1 with equal chance. Sits on the bot's root object (after its
// RandomMonsterCard) and takes the character and level system found there when not set.
class BotLevelUp : public LevelUpSystem {
public:
    Characters::Character* GetCharacter() const;
    // Stores the character and puts on it the body of the current card.
    void SetCharacter(Characters::Character* character);
    LevelSystem* GetLevelSystem() const;
    void SetLevelSystem(LevelSystem* levelSystem);
    // Rewards taken so far.
    int OpenLevel() const { return _openLevel; }

    void ActionOnLevelUp() override;
    // Takes the reward number _openLevel, then counts it.
    void OpenReward();
    // The two kinds of reward by hand, for testing from the editor.
    void MonsterReward();
    void PercReward();

    void Awake() override;

private:
    int _openLevel = 0;
};

} // namespace Progression
