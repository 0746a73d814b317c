#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace App {

// Where a point of damage came from, as the trace tells it.
enum class DamageSource { MainAttack, Ability, DamageOverTime, Zone };
inline constexpr int DamageSourceCount = 4;
const char* DamageSourceName(DamageSource source);

struct StageFacts {
    int Stage = 0;
    double Seconds = 0;
    // The stage's last death came from the zone's damage.
    bool EndedByZone = false;
};

// The player's level, and the median level of the bots alive, from a moment of the battle on.
struct LevelStep {
    double Time = 0;
    int PlayerLevel = 0;
    double BotLevel = 0;
};

// What a designer wants to know of one battle, read from its trace. The sweep's own record
// (seed, map, branch, bots, finished, won) is filled in by whoever ran the battle.
struct BattleFacts {
    uint64_t Seed = 0;
    int Map = 0;
    int Branch = 0;
    int Bots = 0;
    bool Finished = false;
    bool Won = false;
    // 1 for a win; otherwise the number alive (the player included) when the player died.
    int Place = 0;
    int Kills = 0;
    // Game seconds from the first stage's start to the last stage's end.
    double Seconds = 0;
    std::vector<StageFacts> Stages;
    // Steps of the level curves, in time order, from the battle's start.
    std::vector<LevelStep> Levels;
    // What the player's monster took: perk names and monster names (library indices).
    std::vector<std::string> Perks;
    std::vector<int> Evolutions;
    // Damage dealt in the battle by source, every character's hits counted.
    double Damage[DamageSourceCount] = {};
    // Damage the player dealt and took.
    double PlayerDealt = 0;
    double PlayerTaken = 0;
};

// Reads the facts of one battle from its trace (one JSON object a line, as `sim --trace`
// writes). A line that is not JSON throws std::runtime_error naming the line. A win is first
// place, so set Won before.
void ReadTraceFacts(std::istream& trace, BattleFacts& facts);

// The battles of a career's trace, each up to its "battle_end" (a last one cut short counts
// too), in order; the sweep's own fields are left for the caller.
std::vector<BattleFacts> ReadTraceBattles(std::istream& trace);

} // namespace App
