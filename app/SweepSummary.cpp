/*
 * Keeps running totals of a sweep's battles and reports them as text or JSON. Add sorts each
 * record into finished, unfinished or crashed and keeps a copy of the last two, so that Print can
 * name them with their cause. Print and Json change nothing and may be called at any point, even
 * before the first battle.
 */
#include "SweepSummary.h"

#include <fmt/format.h>
#include <string>

namespace App {
namespace {

// A sweep timed at zero seconds reports a speed of 0 instead of dividing by zero.
double PerSecond(double amount, double seconds) { return seconds > 0 ? amount / seconds : 0.0; }

std::string Which(const BattleRecord& r) {
    std::string where = fmt::format("seed {}", r.Seed);
    if (r.Battle > 0)
        where += fmt::format(" battle {}", r.Battle);
    return where + fmt::format(" (map {}, branch {})", r.Map, r.Branch);
}

// Keys are the indexes as text, "0" up to N - 1. Indexes without battles are written too, with
// zeros, where Print leaves them out. N must not exceed the array's size.
template <size_t N> nlohmann::ordered_json TallyJson(const auto& tallies) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (size_t i = 0; i < N; ++i)
        out[std::to_string(i)] = {{"battles", tallies[i].Played}, {"wins", tallies[i].Won}};
    return out;
}

} // namespace

// Crashed is tested before Finished, so a record lands in exactly one of the three groups and
// their counts add up to the battles. A map or branch outside its table, such as -1, still counts
// in the totals, so a table's battles may add up to fewer than all.
void SweepSummary::Add(const BattleRecord& r) {
    ++_battles;
    _gameSeconds += r.GameSeconds;
    _kills += r.Kills;
    if (r.Crashed)
        _crashed.push_back(r);
    else if (!r.Finished)
        _unfinished.push_back(r);
    else
        ++_finished;
    if (r.Won)
        ++_wins;
    if (r.Map >= 0 && r.Map < Maps) {
        ++_byMap[static_cast<size_t>(r.Map)].Played;
        _byMap[static_cast<size_t>(r.Map)].Won += r.Won ? 1 : 0;
    }
    if (r.Branch >= 0 && r.Branch < Branches) {
        ++_byBranch[static_cast<size_t>(r.Branch)].Played;
        _byBranch[static_cast<size_t>(r.Branch)].Won += r.Won ? 1 : 0;
    }
}

void SweepSummary::Print(std::FILE* out, double wallSeconds, int workers) const {
    // With no battles the divisor is 1, so the means and the win rate come out as 0.
    const double battles = _battles > 0 ? static_cast<double>(_battles) : 1.0;
    fmt::print(out, "Battles     {}\n", _battles);
    fmt::print(out, "Finished    {}\n", _finished);
    fmt::print(out, "Unfinished  {}\n", _unfinished.size());
    for (const BattleRecord& r : _unfinished)
        fmt::print(out, "  {}: {}\n", Which(r), r.Cause);
    fmt::print(out, "Crashed     {}\n", _crashed.size());
    for (const BattleRecord& r : _crashed)
        fmt::print(out, "  {}: {}\n", Which(r), r.Cause);
    // The share is of all battles added, crashed and unfinished ones included.
    fmt::print(out, "Wins        {} ({:.1f}%)\n", _wins, 100.0 * _wins / battles);
    // Prints one row of wins/played by index: "2: 3/5" is three wins in five battles at index 2.
    // The title is padded to seven characters so both rows line up.
    const auto tallies = [&](const char* title, const auto& rows) {
        fmt::print(out, "  by {:<7}", title);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Played > 0)
                fmt::print(out, "  {}: {}/{}", i, rows[i].Won, rows[i].Played);
        fmt::print(out, "\n");
    };
    tallies("map", _byMap);
    tallies("branch", _byBranch);
    fmt::print(out, "Mean battle {:.1f} game s, {:.1f} kills\n", _gameSeconds / battles,
               static_cast<double>(_kills) / battles);
    fmt::print(out, "Speed       {:.0f} game s per wall s ({:.1f} wall s on {} workers)\n",
               PerSecond(_gameSeconds, wallSeconds), wallSeconds, workers);
}

nlohmann::ordered_json SweepSummary::Json(double wallSeconds) const {
    const double battles = _battles > 0 ? static_cast<double>(_battles) : 1.0;
    nlohmann::ordered_json summary = {{"battles", _battles},
                                      {"finished", _finished},
                                      {"unfinished", _unfinished.size()},
                                      {"crashed", _crashed.size()},
                                      {"wins", _wins},
                                      {"game_seconds_per_wall_second", PerSecond(_gameSeconds, wallSeconds)},
                                      {"mean_game_seconds", _gameSeconds / battles},
                                      {"mean_kills", static_cast<double>(_kills) / battles},
                                      {"wins_by_map", TallyJson<Maps>(_byMap)},
                                      {"wins_by_branch", TallyJson<Branches>(_byBranch)}};
    // A list holding one pair that starts with a string becomes an object, so the figures sit
    // under the single key "summary".
    return {{"summary", summary}};
}

} // namespace App
