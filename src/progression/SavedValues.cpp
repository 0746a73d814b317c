/*
 * Turns typed player data into keyed entries of a store: getters read the store on each call and
 * give a default for a missing key, so deleting a key is how a value is reset. Changes that touch
 * several keys hold an Action while they write. Money changes also raise MoneyChange, and a full
 * clear raises ClearAllData once its writes are done. The inspector fields are a separate copy,
 * filled only on request.
 */
#include "progression/SavedValues.h"

#include "platform/core/Log.h"
#include "progression/ValuesBalancer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace Progression {
namespace {

// Values read back from the save file may be anything; sums and differences over them stop at
// the int range instead of overflowing (undefined, and fatal under the sanitizers).
int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// Read when no amount is stored; deleting the money key therefore brings the player back to 100,
// not to 0.
constexpr int DefaultMoney = 100;
constexpr int GodModeMoney = 100000;
constexpr int GodModeLevel = 15;

// The keys ClearAll deletes before its helpers run, in this order.
constexpr std::array<std::string_view, 18> PlainKeys{
    SavedValues::Keys::PlayerID,
    SavedValues::Keys::PlayerName,
    SavedValues::Keys::Money,
    SavedValues::Keys::DailyGiftClaimTime,
    SavedValues::Keys::DailyGiftClaimLine,
    SavedValues::Keys::Sound,
    SavedValues::Keys::Music,
    SavedValues::Keys::Vibration,
    SavedValues::Keys::SelectedBrunch,
    SavedValues::Keys::WinsCount,
    SavedValues::Keys::DefeatsCount,
    SavedValues::Keys::LastBattleWinned,
    SavedValues::Keys::CurrentStage,
    SavedValues::Keys::CurrentBattleMap,
    SavedValues::Keys::LBRStatistics,
    SavedValues::Keys::AimBot,
    SavedValues::Keys::LastBattlePlace,
    SavedValues::Keys::LastBattleKiller,
};

} // namespace

// Branch 3, stage 1 gives "Monster_3_Stage_1". Reading, saving and clearing all build the key
// here; a changed format would leave flags already saved under the old keys unread.
std::string SavedValues::Keys::MonsterUnlocked(int monsterBrunch, int monsterStage) {
    return fmt::format("Monster_{}_Stage_{}", monsterBrunch, monsterStage);
}

std::string SavedValues::Keys::PassedBMap(int mapId) { return fmt::format("PassedBMap_{}", mapId); }

// Throws instead of returning null, so callers can use the result without a check but must call
// this before they store anything.
Progression::ValuesBalancer& SavedValues::Balancer() const {
    if (!ValuesBalancer)
        throw std::logic_error("SavedValues: the ValuesBalancer link is not set");
    return *ValuesBalancer;
}

int SavedValues::PlayerID() const { return _store->LoadInt(Keys::PlayerID, -1); }
void SavedValues::SetPlayerID(int value) { _store->SaveInt(Keys::PlayerID, value); }

// Built from the current id on each read, so until a name is saved the shown name follows the id;
// with no id saved either, it is "Player -1".
std::string SavedValues::DefaultPlayerName() const { return fmt::format("Player {}", PlayerID()); }
std::string SavedValues::PlayerName() const { return _store->LoadString(Keys::PlayerName, DefaultPlayerName()); }
void SavedValues::SetPlayerName(std::string_view value) { _store->SaveString(Keys::PlayerName, value); }

int SavedValues::Money() const { return _store->LoadInt(Keys::Money, DefaultMoney); }

void SavedValues::SetMoney(int value) {
    // The old amount has to be read before the save, or the reported difference would be 0. Going
    // from 100 to 250 raises (250, 150).
    const int old = Money();
    _store->SaveInt(Keys::Money, value);
    MoneyChange.Invoke(value, ClampToInt(int64_t{value} - old));
}

// The sum is made in 64 bits and then clamped, so adding 10 to INT_MAX stores INT_MAX instead of
// wrapping to a negative amount.
void SavedValues::ChangeMoney(int delta) { SetMoney(ClampToInt(int64_t{Money()} + delta)); }

// Gives listeners the current amount without writing to the store; the difference of 0 tells them
// that nothing was gained or spent.
void SavedValues::RepeatMoney() { MoneyChange.Invoke(Money(), 0); }

int SavedValues::Level() const {
    const int level = _store->LoadInt(Keys::Level, 1);
    // Only the reading is corrected, the stored number stays as it is. The flag makes the warning
    // appear once per object, however often the level is read.
    if (level >= 1)
        return level;
    // Levels start at 1; a smaller one is damage (it would open no map and carry experience the
    // wrong way), read as the start.
    if (!std::exchange(_damagedLevelReported, true))
        Core::Log::Warning("Saved values: the saved level {} is below 1; reading it as 1", level);
    return 1;
}
void SavedValues::SetLevel(int value) { _store->SaveInt(Keys::Level, value); }
int SavedValues::Experience() const { return _store->LoadInt(Keys::Experience, 0); }

void SavedValues::SetExperience(int value) {
    // Checked before anything is stored, so a missing link leaves the save as it was.
    const Progression::ValuesBalancer& balancer = Balancer();
    // Worked out first and stored together, so the experience is never saved over its level's
    // threshold. The level is read once: a refused save (not even memory) cannot loop.
    int level = Level();
    // The value is the total toward the current level, not a gain to add. If levels 1 and 2 need
    // 100 and 150, a value of 270 at level 1 becomes 170 at level 2, then 20 at level 3. The test
    // for a positive threshold matters because subtracting 0 would never bring the value down, and
    // the loop would climb to the INT_MAX limit.
    for (int required = balancer.RequiredExpForLevel(level); value >= required && required > 0 && level < INT_MAX;
         required = balancer.RequiredExpForLevel(level)) {
        value -= required;
        ++level;
    }
    const Action action(this);
    _store->SaveInt(Keys::Experience, value);
    // The level is written only when the loop raised it.
    if (level != Level())
        _store->SaveInt(Keys::Level, level);
}

float SavedValues::Sound() const { return _store->LoadFloat(Keys::Sound, 1.0f); }
void SavedValues::SetSound(float value) { _store->SaveFloat(Keys::Sound, value); }
float SavedValues::Music() const { return _store->LoadFloat(Keys::Music, 1.0f); }
void SavedValues::SetMusic(float value) { _store->SaveFloat(Keys::Music, value); }
bool SavedValues::Vibrations() const { return _store->LoadBool(Keys::Vibration, true); }
void SavedValues::SetVibrations(bool value) { _store->SaveBool(Keys::Vibration, value); }

int SavedValues::DailyRewardClaimLine() const { return _store->LoadInt(Keys::DailyGiftClaimLine, 0); }
void SavedValues::SetDailyRewardClaimLine(int value) { _store->SaveInt(Keys::DailyGiftClaimLine, value); }
// With no claim stored, the earliest possible time is returned, so a check for elapsed days finds
// the gift long due without a special case.
Core::DateTime SavedValues::DailyRewardClaimTime() const {
    return _store->LoadDateTime(Keys::DailyGiftClaimTime, Core::DateTime::MinValue());
}
void SavedValues::SetDailyRewardClaimTime(Core::DateTime value) {
    _store->SaveDateTime(Keys::DailyGiftClaimTime, value);
}

bool SavedValues::IsMonsterUnlocked(int monsterBrunch, int monsterStage) const {
    return _store->LoadBool(Keys::MonsterUnlocked(monsterBrunch, monsterStage), false);
}
void SavedValues::SetMonsterUnlocked(int monsterBrunch, int monsterStage, bool value) {
    _store->SaveBool(Keys::MonsterUnlocked(monsterBrunch, monsterStage), value);
}

// Looks at stage 0 only, so a branch counts as locked even if a later stage of it is unlocked. The
// ids come in ascending order, and the list is empty once every baby is unlocked.
std::vector<int> SavedValues::GetLocketBabiesIds() const {
    std::vector<int> locked;
    for (int branch = 0; branch < MonsterBranchesCount; ++branch)
        if (!IsMonsterUnlocked(branch, 0))
            locked.push_back(branch);
    return locked;
}

int SavedValues::SelectedMonsterBrunch() const { return _store->LoadInt(Keys::SelectedBrunch, 0); }
void SavedValues::SetSelectedMonsterBrunch(int value) { _store->SaveInt(Keys::SelectedBrunch, value); }
int SavedValues::WinsCount() const { return _store->LoadInt(Keys::WinsCount, 0); }
void SavedValues::SetWinsCount(int value) { _store->SaveInt(Keys::WinsCount, value); }
int SavedValues::DefeatsCount() const { return _store->LoadInt(Keys::DefeatsCount, 0); }
void SavedValues::SetDefeatsCount(int value) { _store->SaveInt(Keys::DefeatsCount, value); }
bool SavedValues::WasLastBattleWinned() const { return _store->LoadBool(Keys::LastBattleWinned, false); }
void SavedValues::SetWasLastBattleWinned(bool value) { _store->SaveBool(Keys::LastBattleWinned, value); }
int SavedValues::CurrentStage() const { return _store->LoadInt(Keys::CurrentStage, 0); }
void SavedValues::SetCurrentStage(int value) { _store->SaveInt(Keys::CurrentStage, value); }
int SavedValues::CurrentBattleMap() const { return _store->LoadInt(Keys::CurrentBattleMap, 0); }
void SavedValues::SetCurrentBattleMap(int value) { _store->SaveInt(Keys::CurrentBattleMap, value); }

Store::IntPair SavedValues::LastBattlePlace() const { return _store->LoadIntPair(Keys::LastBattlePlace, {0, 0}); }
void SavedValues::SetLastBattlePlace(Store::IntPair value) { _store->SaveIntPair(Keys::LastBattlePlace, value); }
std::string SavedValues::LastBattleKiller() const { return _store->LoadString(Keys::LastBattleKiller, ""); }
void SavedValues::SetLastBattleKiller(std::string_view value) { _store->SaveString(Keys::LastBattleKiller, value); }

// The fallback is a default-constructed value turned into a record, so stored and missing
// statistics take the same way through FromRecord.
Modes::BRMatchStatistics SavedValues::LBRStatistics() const {
    return Modes::BRMatchStatistics::FromRecord(
        _store->LoadRecord(Keys::LBRStatistics, Modes::BRMatchStatistics{}.ToRecord()));
}
void SavedValues::SetLBRStatistics(const Modes::BRMatchStatistics& value) {
    _store->SaveRecord(Keys::LBRStatistics, value.ToRecord());
}

bool SavedValues::AimBot() const { return _store->LoadBool(Keys::AimBot, true); }
void SavedValues::SetAimBot(bool value) { _store->SaveBool(Keys::AimBot, value); }

Store::IntPair SavedValues::BattleMapPassInfo(int mapId) const {
    // First counts defeats and Second counts wins. Maps above 0 start both at -1, so the first win
    // on map 3 gives {-1, 0} and a first defeat {0, -1}; map 0 starts at {0, 0}, and its first win
    // gives {0, 1}. Code that reads the pair must allow for this offset.
    const Store::IntPair neverFinished = mapId <= 0 ? Store::IntPair{0, 0} : Store::IntPair{-1, -1};
    return _store->LoadIntPair(Keys::PassedBMap(mapId), neverFinished);
}

// Keeps the overall win or defeat count in step with the map's own pair, so a finished battle
// should be recorded through this one call. The pair is read with its default, which lets the
// first result start from the right values.
void SavedValues::SetBattleMapPassed(int mapId, bool value) {
    const Action action(this);
    Store::IntPair pass = BattleMapPassInfo(mapId);
    if (value) {
        SetWinsCount(ClampToInt(int64_t{WinsCount()} + 1));
        pass.Second = ClampToInt(int64_t{pass.Second} + 1);
    } else {
        SetDefeatsCount(ClampToInt(int64_t{DefeatsCount()} + 1));
        pass.First = ClampToInt(int64_t{pass.First} + 1);
    }
    _store->SaveIntPair(Keys::PassedBMap(mapId), pass);
}

// Turning it off does not restore the earlier progress: that was overwritten when it was turned
// on, and the whole save is cleared instead.
void SavedValues::SetGodMode(bool on) {
    if (!on) {
        ClearAll();
        return;
    }
    const Action action(this);
    for (int branch = 0; branch < MonsterBranchesCount; ++branch)
        for (int stage = 0; stage < MonsterStagesCount; ++stage)
            SetMonsterUnlocked(branch, stage, true);
    // Goes through the setter, so MoneyChange is raised here, while the Action is still open.
    SetMoney(GodModeMoney);
    SetLevel(GodModeLevel);
    SetPlayerName("GOD");
}

void SavedValues::ClearAll() {
    {
        // The inner block ends the Action before ClearAllData is raised, so listeners run after
        // the grouped deletes and read defaults such as money 100 and level 1. The helpers below
        // open Actions of their own inside this one, so Action has to allow nesting.
        const Action action(this);
        for (std::string_view key : PlainKeys)
            _store->Delete(key);
        ClearBabyMonstersUnlockData();
        ClearBMapPassData();
        ClearExperience();
    }
    ClearAllData.Invoke();
}

// Removes the flags of every stage, not just the babies; afterwards IsMonsterUnlocked answers
// false for each of them.
void SavedValues::ClearBabyMonstersUnlockData() {
    const Action action(this);
    for (int branch = 0; branch < MonsterBranchesCount; ++branch)
        for (int stage = 0; stage < MonsterStagesCount; ++stage)
            _store->Delete(Keys::MonsterUnlocked(branch, stage));
}

// Deleting the pairs rather than zeroing them matters: a stored {0, 0} on a map above 0 would no
// longer read as never finished.
void SavedValues::ClearBMapPassData() {
    const Action action(this);
    for (int map = 0; map < BattleMapsCount; ++map)
        _store->Delete(Keys::PassedBMap(map));
}

// Both keys go together because experience is counted toward the threshold of the saved level;
// keeping one would measure it against the wrong level.
void SavedValues::ClearExperience() {
    const Action action(this);
    _store->Delete(Keys::Level);
    _store->Delete(Keys::Experience);
}

// Copies one way, from the store to the fields. Later changes to the store do not show until this
// is called again.
void SavedValues::LoadValuesToInspector() {
    _playerId = PlayerID();
    _playerName = PlayerName();
    _dailyRewardClaimLine = DailyRewardClaimLine();
    _dailyRewardLastClaimTime = DailyRewardClaimTime().ToIsoString();
    _money = Money();
    _level = Level();
    _experience = Experience();
    _sound = Sound();
    _music = Music();
    _vibration = Vibrations();
    _winsCount = WinsCount();
    _defeatsCount = DefeatsCount();

    // Emptied first because the loop appends; a second call would otherwise list every branch
    // twice. The battle maps below are handled the same way.
    _unlockedBabies.clear();
    for (int branch = 0; branch < MonsterBranchesCount; ++branch) {
        std::array<int, MonsterStagesCount> flags{};
        for (int stage = 0; stage < MonsterStagesCount; ++stage)
            flags[static_cast<size_t>(stage)] = IsMonsterUnlocked(branch, stage) ? 1 : 0;
        _unlockedBabies.push_back(flags);
    }
    _passedBattleMaps.clear();
    for (int map = 0; map < BattleMapsCount; ++map)
        _passedBattleMaps.push_back(BattleMapPassInfo(map));
}

} // namespace Progression
