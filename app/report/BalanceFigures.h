#pragma once

#include "BattleFacts.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace App {

// A share of battles with its 95% interval (Wilson's score interval for a binomial share).
struct Share {
    int Hits = 0;
    int Count = 0;
    double Value() const { return Count > 0 ? static_cast<double>(Hits) / Count : 0.0; }
    double Low() const;
    double High() const;
};

// The quartiles of a sample.
struct Spread {
    double Q1 = 0;
    double Median = 0;
    double Q3 = 0;
};
Spread SpreadOf(std::vector<double> values);

// Counts of a value falling into equal bins from Lo by Width.
struct Histogram {
    double Lo = 0;
    double Width = 1;
    std::vector<int> Counts;
};

// A seed worth replaying, with why.
struct NotableSeed {
    uint64_t Seed = 0;
    int Map = 0;
    int Branch = 0;
    int Bots = 0;
    double Value = 0;
    std::string Command;
};

// What the battles of a sweep say, figure by figure. The JSON form is what `--compare` reads.
struct BalanceFigures {
    int Battles = 0;
    int Finished = 0;
    Share Overall;
    std::vector<Share> ByBranch;                 // 8
    std::vector<Share> ByMap;                    // 3
    std::vector<std::vector<Share>> ByBranchMap; // [branch][map]
    Histogram BattleSeconds;
    Histogram StageSeconds;
    Share StagesEndedByZone;
    Histogram Kills;
    double MeanKills = 0;
    double KillsDeviation = 0;
    std::vector<int> Places; // index = place (0 unused)
    // Level curves on a grid of times: player's and bots' medians and quartiles.
    std::vector<double> LevelTimes;
    std::vector<Spread> PlayerLevel;
    std::vector<Spread> BotLevel;
    struct Pick {
        std::string Name;
        int Taken = 0; // battles in which the player took it
        Share WinsWhenTaken;
    };
    std::vector<Pick> Perks;
    std::vector<Pick> Evolutions;
    double Damage[DamageSourceCount] = {};
    std::vector<NotableSeed> Slowest;
    std::vector<NotableSeed> Lopsided;

    // Means and deviations of the lengths, for telling a change from noise.
    double MeanBattleSeconds = 0;
    double BattleSecondsDeviation = 0;
    double MeanStageSeconds = 0;
    double StageSecondsDeviation = 0;
    int StageCount = 0;

    // The form `--compare` reads back: every share as hits and count, every mean with its
    // deviation and sample size.
    nlohmann::ordered_json ToJson() const;
};

// Monster names by library index, for the evolution table.
using MonsterNames = std::vector<std::string>;

BalanceFigures ComputeFigures(const std::vector<BattleFacts>& battles, const MonsterNames& names);

// The command that plays a battle of the sweep again.
std::string ReplayCommand(const BattleFacts& battle);

} // namespace App
