#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/store/SaveStore.h"
#include "progression/BRMatchStatistics.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Progression {

class ValuesBalancer;

// The front of everything the game keeps between runs. Every property reads or writes the save
// store on each access and nothing is cached here, so every scene sees the same values and a
// write is on disk as soon as the call (or the action it is part of) returns. The operations that
// change several values (the experience carry, a map result, the clears, god mode) are actions.
class SavedValues {
public:
    static constexpr int MonsterBranchesCount = 8;
    static constexpr int MonsterStagesCount = 3;
    static constexpr int BattleMapsCount = 3;

    // The key names are part of the save format, misspellings included.
    struct Keys {
        static constexpr std::string_view PlayerID = "PlayerID";
        static constexpr std::string_view PlayerName = "PlayerName";
        static constexpr std::string_view Money = "Money";
        static constexpr std::string_view Level = "Level";
        static constexpr std::string_view Experience = "Exp";
        static constexpr std::string_view Sound = "Sound";
        static constexpr std::string_view Music = "Music";
        static constexpr std::string_view Vibration = "Vibration";
        static constexpr std::string_view DailyGiftClaimLine = "DailyGiftClaimLine";
        static constexpr std::string_view DailyGiftClaimTime = "DailyGiftClaimTime";
        static constexpr std::string_view SelectedBrunch = "SelectedBrunch";
        static constexpr std::string_view WinsCount = "WinsCount";
        static constexpr std::string_view DefeatsCount = "DefeatsCount";
        static constexpr std::string_view LastBattleWinned = "LastBattleWinned";
        static constexpr std::string_view CurrentStage = "CurrentStage";
        static constexpr std::string_view CurrentBattleMap = "CurrentBattleMap";
        static constexpr std::string_view LBRStatistics = "LBRStatistics";
        static constexpr std::string_view AimBot = "AimBot";
        static constexpr std::string_view LastBattlePlace = "LastBattlePlace";
        static constexpr std::string_view LastBattleKiller = "LastBattleKiller";

        // "Monster_{branch}_Stage_{stage}"
        static std::string MonsterUnlocked(int monsterBrunch, int monsterStage);
        // "PassedBMap_{mapId}"
        static std::string PassedBMap(int mapId);
    };

    // The store is not owned: it lives as long as the game's save database.
    explicit SavedValues(Store::SaveStore& store) : _store(&store) {}
    void SetStore(Store::SaveStore& store) { _store = &store; }
    Store::SaveStore& GetStore() const { return *_store; }

    // Holds one game action's writes together while it lives: whatever the action changes is
    // saved as a whole or not at all. Actions nest. Values that are not linked hold nothing.
    class Action {
    public:
        explicit Action(const SavedValues* values) {
            if (values)
                _action.emplace(*values->_store->GetDatabase());
        }

    private:
        std::optional<Store::Database::Action> _action;
    };

    // Whether progress reaches the save file this session, and why not ("the file is read-only").
    bool IsKept() const { return _store->GetDatabase()->IsKept(); }
    const std::string& NotKeptReason() const { return _store->GetDatabase()->NotKeptReason(); }

    // Back link for the experience curve, set when the assets are created. Not owned: both
    // assets live for the whole run.
    Progression::ValuesBalancer* ValuesBalancer = nullptr;
    // Raised after every money write with (new amount, new amount - old amount).
    Core::Event<SavedValues, int, int> MoneyChange;
    // Raised after a full clear.
    Core::Event<SavedValues> ClearAllData;

    // -1 until the lobby draws one.
    int PlayerID() const;
    void SetPlayerID(int value);
    // "Player {PlayerID}"
    std::string DefaultPlayerName() const;
    std::string PlayerName() const;
    void SetPlayerName(std::string_view value);

    int Money() const;
    // Raises MoneyChange. No lower bound: spenders check the balance first.
    void SetMoney(int value);
    void ChangeMoney(int delta);
    // Raises MoneyChange with the stored amount and a change of 0, so every money display
    // shows it again (after a fresh save) without a write.
    void RepeatMoney();

    // 1 and up; a damaged smaller value reads as 1 (with a warning, once).
    int Level() const;
    void SetLevel(int value);
    int Experience() const;
    // Stores the experience and carries every full level over into Level (possibly several).
    void SetExperience(int value);

    float Sound() const;
    void SetSound(float value);
    float Music() const;
    void SetMusic(float value);
    bool Vibrations() const;
    void SetVibrations(bool value);

    int DailyRewardClaimLine() const;
    void SetDailyRewardClaimLine(int value);
    // Year 1 when never claimed.
    Core::DateTime DailyRewardClaimTime() const;
    void SetDailyRewardClaimTime(Core::DateTime value);

    bool IsMonsterUnlocked(int monsterBrunch, int monsterStage) const;
    void SetMonsterUnlocked(int monsterBrunch, int monsterStage, bool value);
    // The branches, ascending, whose baby (stage 0) is still locked.
    std::vector<int> GetLocketBabiesIds() const;

    int SelectedMonsterBrunch() const;
    void SetSelectedMonsterBrunch(int value);
    int WinsCount() const;
    void SetWinsCount(int value);
    int DefeatsCount() const;
    void SetDefeatsCount(int value);
    bool WasLastBattleWinned() const;
    void SetWasLastBattleWinned(bool value);
    int CurrentStage() const;
    void SetCurrentStage(int value);
    int CurrentBattleMap() const;
    void SetCurrentBattleMap(int value);
    Modes::BRMatchStatistics LBRStatistics() const;
    void SetLBRStatistics(const Modes::BRMatchStatistics& value);
    bool AimBot() const;
    void SetAimBot(bool value);
    // The player's place at the end of the last battle and the number it is out of: (4, 20)
    // for "#4 of 20"; (0, 0) before the first battle.
    Store::IntPair LastBattlePlace() const;
    void SetLastBattlePlace(Store::IntPair value);
    // Who killed the player in the last battle; empty for a win or a death nobody caused.
    std::string LastBattleKiller() const;
    void SetLastBattleKiller(std::string_view value);

    // (defeats, wins) on the map; (-1, -1) for a map above 0 that was never finished, which the
    // map selector shows as new.
    Store::IntPair BattleMapPassInfo(int mapId) const;
    // Counts a win or a defeat on the map and in the overall totals.
    void SetBattleMapPassed(int mapId, bool value);

    // A testing switch: on unlocks every monster stage and grants money, level and a name; off
    // clears everything.
    void SetGodMode(bool on);
    // Deletes every key of the saved values (not the upgrade counts), then raises ClearAllData.
    void ClearAll();
    void ClearBabyMonstersUnlockData();
    void ClearBMapPassData();
    void ClearExperience();

    // Copies the stored values into the mirror fields below for inspection.
    void LoadValuesToInspector();

    // Mirror of the saved values for inspection; written only by LoadValuesToInspector and
    // read by nothing in the game.
    int _playerId = 0;
    std::string _playerName;
    int _dailyRewardClaimLine = 0;
    std::string _dailyRewardLastClaimTime;
    int _money = 0;
    int _level = 0;
    int _experience = 0;
    float _sound = 0.0f;
    float _music = 0.0f;
    bool _vibration = false;
    int _winsCount = 0;
    int _defeatsCount = 0;
    // Per branch, the unlock flags of stages 0, 1, 2 as 0 or 1.
    std::vector<std::array<int, MonsterStagesCount>> _unlockedBabies;
    // BattleMapPassInfo of each map.
    std::vector<Store::IntPair> _passedBattleMaps;

private:
    Progression::ValuesBalancer& Balancer() const;

    Store::SaveStore* _store;
    mutable bool _damagedLevelReported = false;
};

} // namespace Progression
