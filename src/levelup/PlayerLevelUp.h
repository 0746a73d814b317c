#pragma once

#include "levelup/LevelUpSystem.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Progression {

class LevelDisplayer;
class MonsterLibrary;
class ValuesBalancer;

// The player's reward handler: one for the world's whole run outside the menu, kept across scene
// loads.
// Every level gained is one reward, handed out one window at a time and in order: rewards 0 and
// 2 are evolutions (unless five levels are already reached when they open), the others perks.
// Level-ups while a window is open wait in _currLevel until OnGetReward opens the next one.
//
// The windows' buttons apply the choice, close the window and then call OnGetReward, so a window
// opened again at once fills itself anew (MonsterChoose, PercChoose).
class PlayerLevelUp : public LevelUpSystem {
public:
    enum class RewardWindow { None, Evolution, Perc };

    // Designer fields.
    // The evolution window (its content is a MonsterChoose).
    Core::Ref<Core::GameObject> _monsterChange;
    // The perk window (its content is a PercChoose).
    Core::Ref<Core::GameObject> _mosnterNewPerc;
    Core::Ref<LevelDisplayer> _displayer;
    // For its link to the saved values: the selected branch and the bestiary's unlocks.
    ValuesBalancer* _playerSaveData = nullptr;
    const MonsterLibrary* _monsterLibrary = nullptr;

    // The world's live handler, if any.
    static PlayerLevelUp* Instance(Core::World& world);

    Characters::Character* GetCharacter() const;
    // Stores the character; at the start of a battle (level 0) it becomes the selected branch's
    // baby, in later stages it keeps its monster.
    void SetCharacter(Characters::Character* character);
    LevelSystem* GetLevelSystem() const;
    // Listens to the new level system instead of the old one, takes the body's card, and starts
    // counting rewards from its level (rewards still pending from the last stage are dropped).
    void SetLevelSystem(LevelSystem* levelSystem);

    // The in-match level as the handler counts it.
    int CurrLevel() const { return _currLevel; }
    // The next reward to hand out; rewards OpenLevel ... CurrLevel - 1 are pending.
    int OpenLevel() const { return _openLevel; }
    // Which window is shown now.
    RewardWindow OpenWindow() const;
    // Raised when a window opens or closes (the match pauses while one is shown).
    Core::Event<PlayerLevelUp> OnWindowChanged;
    // A window was hidden by its content (after a choice, or without one).
    void WindowClosed();

    void ActionOnLevelUp() override;
    // Shows the window of reward _openLevel.
    void OpenReward();
    // Evolves, then marks the new stage unlocked in the bestiary.
    void ChooseNextMonster(int monsterID) override;
    // The reward was taken: on to the next pending one, if any.
    void OnGetReward();

    void Awake() override;
    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(LevelUpSystem::DesignerFields(),
                            Core::Field("_monsterChange", &PlayerLevelUp::_monsterChange),
                            Core::Field("_mosnterNewPerc", &PlayerLevelUp::_mosnterNewPerc),
                            Core::Field("_displayer", &PlayerLevelUp::_displayer),
                            Core::Field("_playerSaveData", &PlayerLevelUp::_playerSaveData),
                            Core::Field("_monsterLibrary", &PlayerLevelUp::_monsterLibrary));
    }

private:
    static bool IsShown(const Core::Ref<Core::GameObject>& window);
    void Show(const Core::Ref<Core::GameObject>& window, const char* what);

    Core::ScopedConnection _levelListener;
    int _currLevel = 0;
    int _openLevel = 0;
};

} // namespace Progression
