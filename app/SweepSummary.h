#pragma once

#include "BattleRecord.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

namespace App {

// Adds up a sweep's battles: how many finished, which did not and why, the wins by map and
// branch, the battles' mean length and kills, and the speed of the whole.
class SweepSummary {
public:
    void Add(const BattleRecord& record);

    int Battles() const { return static_cast<int>(_battles); }
    int Finished() const { return _finished; }
    int Unfinished() const { return static_cast<int>(_unfinished.size()); }
    int Crashed() const { return static_cast<int>(_crashed.size()); }
    int Wins() const { return _wins; }
    // Every battle played finished: the sweep's exit status is 0.
    bool AllFinished() const { return _unfinished.empty() && _crashed.empty(); }
    double GameSeconds() const { return _gameSeconds; }

    // The readable report; wallSeconds is how long the sweep took.
    void Print(std::FILE* out, double wallSeconds, int workers) const;
    // The last line of --json.
    nlohmann::ordered_json Json(double wallSeconds) const;

private:
    static constexpr int Maps = 3;
    static constexpr int Branches = 8;
    struct Tally {
        int Played = 0;
        int Won = 0;
    };
    size_t _battles = 0;
    int _finished = 0;
    int _wins = 0;
    double _gameSeconds = 0;
    long long _kills = 0;
    std::array<Tally, Maps> _byMap{};
    std::array<Tally, Branches> _byBranch{};
    std::vector<BattleRecord> _unfinished;
    std::vector<BattleRecord> _crashed;
};

} // namespace App
