#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/core/Vector2.h"
#include "progression/BRMatchStatistics.h"
#include "services/ILevelCount.h"

#include <optional>
#include <string>
#include <utility>

namespace Core {
class IWallClock;
}

namespace Characters {
class Character;
}

namespace Progression {

class SavedValues;

// The one place where the game's balancing numbers and formulas live: the experience curve,
// rewards, prices, bot counts, names and starting experience, threat formulas and the bot
// controller's tuning. Every number is code, not designer data. One instance serves the whole
// game; the only link it holds is to the saved values, which the price, reward and daily-reward
// operations read and write.
//
// Several operations take a stage or characters that no formula uses yet; they stay in the
// interface so callers need not change when a formula comes to depend on them. Those
// character pointers may be null.
class ValuesBalancer : public Services::ILevelCount {
public:
    // What the starting threat depends on in the newly noticed character.
    struct AgroTarget {
        int MaxHealth = 0;     // Health of the character's stats
        int CurrentHealth = 0; // its current health
        bool ControlledByAI = false;
    };

    // The saved values, set when the assets are created. Not owned: both assets live for the
    // whole run. The price, reward and daily-claim operations need it.
    SavedValues* Values = nullptr;

    // The analytics' level count: saved wins plus saved defeats, empty without saved values.
    std::optional<int> PlayedLevelCount() const override;

    // The source of every draw: the game's world's, so a seeded battle replays; null (the
    // default) means one of the balancer's own. Not owned.
    void SetRandom(Core::Random* random) { _random = random; }
    // The clock the daily claim time is read from: the game's world's; null (the default) means
    // the real clock. Not owned.
    void SetClock(const Core::IWallClock* clock) { _clock = clock; }

    // (9 - locked babies) x 100: each unlocked baby makes the next one dearer.
    int RequiredMoneyForUnlockBaby() const;
    // currentLevel x 100, unbounded (saturated only where int runs out).
    int RequiredExpForLevel(int currentLevel) const;
    // The saved level at which map mapId (0-based) opens.
    int RequiredLevelForBMap(int mapId) const;
    // (day + 1) x 250; with saveMarkers, first stores claim line day + 1 and the claim time now.
    int ClaimMoneyDailyReward(int day, bool saveMarkers);
    int ExpForMapSphere() const;
    int ExpForKill(const Characters::Character* killer, const Characters::Character* killed) const;
    int ExpSpheresOnMap(int stageId) const;
    int EnemiesOnMapCount(int stageId) const;
    // "Player NNNN" with a fresh number from 1111 to 9998 on every call; enemyID is not used.
    std::string GetEnemyName(int enemyID) const;
    // A win pays exactly the experience missing to the next saved level; a loss a tenth of it.
    void BRReward(const Modes::BRMatchStatistics& statistics, int& exp, int& money) const;
    void GetAiAgroTableNoise(const Characters::Character* controlledCharacter, std::pair<int, int>& noiseBorders,
                             float& noiseFrequency) const;
    // A random 0-9 plus the target's missing health; halved (toward zero) for the player.
    int GetStartingAgro(const Characters::Character* user, const AgroTarget& target) const;
    int GetPerHitAgro(const Characters::Character* user, const Characters::Character* hitSender, int damage) const;
    // The experience a bot gets on spawning in stage 1, 2 or 3: the totals for in-match levels 1, 3
    // and 5. Any other stage gives 0.
    int GetEnemyInitExp(int stageId) const;
    void GetAiChances(int Stage, const Characters::Character* controlledCharacter, float& skipAttackChance,
                      float& skipAbilityChance) const;
    // The letter after "GetAi" is a Cyrillic capital Es (U+0421); callers spell it the same way.
    // bravery is a fresh draw from 0.5 to 1.0 on each call; the rest are constants.
    void GetAiСonstants(int Stage, const Characters::Character* controlleCharacter, float& attackRadius,
                        float& attackMaxDelay, Core::Vector2& firstAttackDelayBorders, float& maxWobblingAngle,
                        float& wobblingSpeed, float& loosePursueInterestTimer, float& bravery, float& retreatDistance,
                        float& circleReactionOffset, int& retreatsCount, float& nonAggressiveTime) const;

private:
    Core::Random& RandomSource() const;
    Core::DateTime LocalNow() const;
    SavedValues& LinkedValues() const;

    Core::Random* _random = nullptr;
    const Core::IWallClock* _clock = nullptr;
    // Only drawn from when no source is set (tools, unit tests without a world), so the
    // operations never follow a null source.
    mutable Core::Random _ownRandom;
};

} // namespace Progression
