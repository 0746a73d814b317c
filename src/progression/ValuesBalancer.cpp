/*
 * Computes prices, rewards, experience and bot parameters from fixed constants, the saved values
 * and random draws. Operations that cannot work without saved values reach them through
 * LinkedValues, which throws when the link is missing. Random numbers and the claim time go
 * through RandomSource and LocalNow, so a source that was set replaces the built-in one
 * everywhere. Results are returned or put in output parameters, and crediting them is left to the
 * caller; the only saved values written here are the daily claim markers.
 */
#include "progression/ValuesBalancer.h"

#include "platform/core/Mathf.h"
#include "platform/core/WallClock.h"
#include "progression/SavedValues.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fmt/format.h>
#include <stdexcept>

namespace Progression {
namespace {

// Saved levels and experience come from the save file; a damaged one must not overflow int
// (undefined, and fatal under the sanitizers), so wide results stop at the int range.
int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

constexpr int ExpPerLevel = 100;
constexpr int BabyPriceStep = 100;
// One more than the eight monster branches, so the price starts at 100 and not at 0 while every
// baby is locked.
constexpr int BabyPriceBase = 9;
constexpr int DailyRewardStep = 250;
constexpr int MapSphereExp = 5;
constexpr int KillExp = 100;
constexpr int SpheresPerStage = 50;
constexpr int EnemiesPerStage = 19;
constexpr int EnemyNameMin = 1111;
constexpr int EnemyNameMaxExclusive = 9999;
constexpr int WinMoney = 100;
constexpr int LossMoney = 10;
constexpr int StartingAgroDrawMaxExclusive = 10;

} // namespace

std::optional<int> ValuesBalancer::PlayedLevelCount() const {
    // An empty result keeps a missing link apart from a player with no finished battles, who gets
    // 0.
    if (!Values)
        return std::nullopt;
    return Values->WinsCount() + Values->DefeatsCount();
}

// The fallback generator is mutable so that const operations can draw from it.
Core::Random& ValuesBalancer::RandomSource() const { return _random ? *_random : _ownRandom; }

Core::DateTime ValuesBalancer::LocalNow() const { return _clock ? _clock->Now() : Core::RealWallClock().Now(); }

SavedValues& ValuesBalancer::LinkedValues() const {
    if (!Values)
        throw std::logic_error("ValuesBalancer: the Values link to the saved values is not set");
    return *Values;
}

int ValuesBalancer::RequiredMoneyForUnlockBaby() const {
    const int locked = static_cast<int>(LinkedValues().GetLocketBabiesIds().size());
    // Eight locked babies give 100, three give 600 and none gives 900.
    return (BabyPriceBase - locked) * BabyPriceStep;
}

int ValuesBalancer::RequiredExpForLevel(int currentLevel) const {
    return ClampToInt(int64_t{currentLevel} * ExpPerLevel);
}

// Widened before adding, so the largest int saturates instead of overflowing. Map 0 opens at level
// 1, map 2 at level 3.
int ValuesBalancer::RequiredLevelForBMap(int mapId) const { return ClampToInt(int64_t{mapId} + 1); }

int ValuesBalancer::ClaimMoneyDailyReward(int day, bool saveMarkers) {
    const int64_t nextLine = int64_t{day} + 1;
    // Without saveMarkers nothing is stored and the link is not needed, so the amount can be asked
    // for on its own.
    if (saveMarkers) {
        SavedValues& values = LinkedValues();
        values.SetDailyRewardClaimLine(ClampToInt(nextLine));
        values.SetDailyRewardClaimTime(LocalNow());
    }
    return ClampToInt(nextLine * DailyRewardStep);
}

int ValuesBalancer::ExpForMapSphere() const { return MapSphereExp; }

int ValuesBalancer::ExpForKill(const Characters::Character*, const Characters::Character*) const { return KillExp; }

int ValuesBalancer::ExpSpheresOnMap(int) const { return SpheresPerStage; }

int ValuesBalancer::EnemiesOnMapCount(int) const { return EnemiesPerStage; }

std::string ValuesBalancer::GetEnemyName(int) const {
    // Numbers are drawn independently, so two calls may return the same name.
    return fmt::format("Player {}", RandomSource().Range(EnemyNameMin, EnemyNameMaxExclusive));
}

void ValuesBalancer::BRReward(const Modes::BRMatchStatistics& statistics, int& exp, int& money) const {
    const SavedValues& values = LinkedValues();
    const int toNextLevel = RequiredExpForLevel(values.Level());
    if (statistics.WasLastBattleWinned) {
        // At level 3 with 120 experience the level needs 300, so a win gives 180, which fills it
        // exactly.
        exp = ClampToInt(int64_t{toNextLevel} - values.Experience());
        money = WinMoney;
    } else {
        // The tenth is taken from the level's whole requirement, not from what is still missing:
        // 30 at level 3, whatever the current experience.
        exp = Core::Mathf::RoundToInt(static_cast<float>(toNextLevel) / 10.0f);
        money = LossMoney;
    }
}

void ValuesBalancer::GetAiAgroTableNoise(const Characters::Character*, std::pair<int, int>& noiseBorders,
                                         float& noiseFrequency) const {
    noiseBorders = {60, 100};
    noiseFrequency = 5.0f;
}

int ValuesBalancer::GetStartingAgro(const Characters::Character*, const AgroTarget& target) const {
    const int64_t draw = RandomSource().Range(0, StartingAgroDrawMaxExclusive);
    // The subtraction is done in 64 bits and clamped afterwards. A draw of 7 against a target at
    // 380 of 500 health gives 127 for a bot and 63 for the player.
    const int sum = ClampToInt(draw + (int64_t{target.MaxHealth} - target.CurrentHealth));
    return target.ControlledByAI ? sum : sum / 2;
}

int ValuesBalancer::GetPerHitAgro(const Characters::Character*, const Characters::Character*, int damage) const {
    return damage;
}

int ValuesBalancer::GetEnemyInitExp(int stageId) const {
    // The amounts are running sums of level x 100: 100 for level 1, 100 + 200 + 300 = 600 for
    // level 3 and 1500 for level 5. They are literals, so a change to ExpPerLevel does not reach
    // them.
    switch (stageId) {
    case 1:
        return 100;
    case 2:
        return 600;
    case 3:
        return 1500;
    default:
        return 0;
    }
}

void ValuesBalancer::GetAiChances(int, const Characters::Character*, float& skipAttackChance,
                                  float& skipAbilityChance) const {
    skipAttackChance = 0.25f;
    skipAbilityChance = 0.35f;
}

void ValuesBalancer::GetAiСonstants(int, const Characters::Character*, float& attackRadius, float& attackMaxDelay,
                                    Core::Vector2& firstAttackDelayBorders, float& maxWobblingAngle,
                                    float& wobblingSpeed, float& loosePursueInterestTimer, float& bravery,
                                    float& retreatDistance, float& circleReactionOffset, int& retreatsCount,
                                    float& nonAggressiveTime) const {
    attackRadius = 1.0f;
    attackMaxDelay = 2.0f;
    firstAttackDelayBorders = {0.5f, 2.0f};
    maxWobblingAngle = 25.0f;
    wobblingSpeed = 45.0f;
    loosePursueInterestTimer = 10.0f;
    // This takes one draw from the shared source on each call, so adding or dropping a call shifts
    // every later draw of a seeded battle.
    bravery = RandomSource().Range(0.5f, 1.0f);
    retreatDistance = 10.0f;
    circleReactionOffset = -1.0f;
    retreatsCount = 1;
    nonAggressiveTime = 2.0f;
}

} // namespace Progression
