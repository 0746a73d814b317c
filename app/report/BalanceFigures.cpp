/*
 * Boils the facts of many simulated battles down to win shares, distributions, level curves, pick
 * tables and a short list of seeds worth replaying, then lays them out as JSON. ComputeFigures
 * makes one pass over the battles, filling counters and plain samples, and derives histograms,
 * means and rankings from those samples afterwards. Unfinished battles count in the total and may
 * appear among the slowest, but the other figures rest on finished ones. Small samples are
 * expected throughout: empty ones give zeros or empty tables, and shares carry an interval that
 * widens as the count shrinks.
 */
#include "BalanceFigures.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <numeric>

namespace App {
namespace {

// The normal distribution's two-sided 95% point, which makes the intervals below 95% intervals.
constexpr double Z95 = 1.959963984540054;
// These sizes fix the shape of the win tables. A battle whose branch or map lies outside them
// still counts in the overall share.
constexpr int BranchCount = 8;
constexpr int MapCount = 3;
constexpr int MaxPlace = 20;
// Level curves are sampled this often, in game seconds.
constexpr double LevelGridStep = 5.0;
constexpr size_t NotableCount = 5;

double Mean(const std::vector<double>& v) {
    return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// The sample deviation, dividing by n - 1, so fewer than two values have none and give 0 instead
// of a division by zero.
double Deviation(const std::vector<double>& v) {
    if (v.size() < 2)
        return 0.0;
    const double m = Mean(v);
    double sum = 0;
    for (double x : v)
        sum += (x - m) * (x - m);
    return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

// Bins of a width that gives about a dozen bars over the sample's range.
Histogram HistogramOf(const std::vector<double>& values, double roundTo) {
    Histogram h;
    if (values.empty())
        return h;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // Values from 12 to 100 rounded to 5 give 88 / 12 = 7.33, raised to the next multiple of 5: a
    // width of 10. Lo is then 10, and (100 - 10) / 10 + 1 makes 10 bins. When the values are equal
    // the range is 0, and the max keeps the width at roundTo so nothing is divided by zero.
    h.Width = std::max(roundTo, std::ceil((*hi - *lo) / 12.0 / roundTo) * roundTo);
    h.Lo = std::floor(*lo / h.Width) * h.Width;
    h.Counts.assign(static_cast<size_t>((*hi - h.Lo) / h.Width) + 1, 0);
    // The min keeps the largest value in the last bin should the division round upwards.
    for (double v : values)
        ++h.Counts[std::min(h.Counts.size() - 1, static_cast<size_t>((v - h.Lo) / h.Width))];
    return h;
}

// The curve's value at a time: the last step at or before it.
const LevelStep* StepAt(const std::vector<LevelStep>& steps, double t) {
    // Needs the steps sorted by time. With steps at 0, 30 and 60, a time of 30 finds the one at 60
    // and steps back to the one at 30. A time before the first step has no level yet and gives
    // null.
    auto it =
        std::upper_bound(steps.begin(), steps.end(), t, [](double time, const LevelStep& s) { return time < s.Time; });
    return it == steps.begin() ? nullptr : &*(it - 1);
}

void LevelCurves(const std::vector<BattleFacts>& battles, BalanceFigures& f) {
    double longest = 0;
    for (const BattleFacts& b : battles)
        longest = std::max(longest, b.Seconds);
    // The small allowance, here and in the test below, keeps a battle that ends right on a grid
    // time in the sample for that time.
    for (double t = 0; t <= longest + 1e-9; t += LevelGridStep) {
        std::vector<double> player, bots;
        for (const BattleFacts& b : battles) {
            // Only battles still going at that time speak for it.
            if (b.Seconds + 1e-9 < t)
                continue;
            // Player and bot levels are added in pairs, so the one test for an empty player sample
            // below covers both.
            if (const LevelStep* s = StepAt(b.Levels, t)) {
                player.push_back(s->PlayerLevel);
                bots.push_back(s->BotLevel);
            }
        }
        if (player.empty())
            continue;
        // The three lists grow together, so an index means the same moment in each of them; ToJson
        // relies on that. Times without a sample are left out altogether, not written as zeros.
        f.LevelTimes.push_back(t);
        f.PlayerLevel.push_back(SpreadOf(player));
        f.BotLevel.push_back(SpreadOf(bots));
    }
}

std::vector<BalanceFigures::Pick> Picks(const std::vector<BattleFacts>& battles,
                                        const std::function<std::vector<std::string>(const BattleFacts&)>& taken) {
    std::map<std::string, BalanceFigures::Pick> picks;
    for (const BattleFacts& b : battles) {
        // Repeats are dropped so that a name counts once per battle: a perk taken three times in
        // one battle adds 1 to Taken, not 3. Without this, the win share would weigh such battles
        // more heavily.
        std::vector<std::string> names = taken(b);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (const std::string& name : names) {
            BalanceFigures::Pick& p = picks[name];
            p.Name = name;
            ++p.Taken;
            ++p.WinsWhenTaken.Count;
            p.WinsWhenTaken.Hits += b.Won ? 1 : 0;
        }
    }
    std::vector<BalanceFigures::Pick> out;
    for (auto& [name, p] : picks)
        out.push_back(p);
    // The map hands the picks over in order of name, and the stable sort keeps that order among
    // equally frequent ones, so the same battles give the same table.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.Taken > b.Taken; });
    return out;
}

// Filled by position, so the order must follow the fields of NotableSeed.
NotableSeed Notable(const BattleFacts& b, double value) {
    return {b.Seed, b.Map, b.Branch, b.Bots, value, ReplayCommand(b)};
}

// Ranks by the measure, largest first, and keeps at most NotableCount. Equal values stay in the
// order of the battles passed in.
std::vector<NotableSeed> Top(const std::vector<BattleFacts>& battles,
                             const std::function<double(const BattleFacts&)>& measure) {
    std::vector<NotableSeed> all;
    for (const BattleFacts& b : battles)
        all.push_back(Notable(b, measure(b)));
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.Value > b.Value; });
    if (all.size() > NotableCount)
        all.resize(NotableCount);
    return all;
}

// How one-sided a battle was for the player: 1 when one side did all the damage.
double Lopsidedness(const BattleFacts& b) {
    // Dealing 300 and taking 100 gives 200 / 400 = 0.5. A battle without damage either way counts
    // as even, which also avoids dividing by zero.
    const double total = b.PlayerDealt + b.PlayerTaken;
    return total > 0 ? std::abs(b.PlayerDealt - b.PlayerTaken) / total : 0.0;
}

nlohmann::ordered_json ShareJson(const Share& s) {
    return {{"hits", s.Hits}, {"count", s.Count}, {"value", s.Value()}, {"low", s.Low()}, {"high", s.High()}};
}

// An array without keys: first quartile, median, third quartile. A reader has to know that order.
nlohmann::ordered_json SpreadJson(const Spread& s) { return {s.Q1, s.Median, s.Q3}; }

nlohmann::ordered_json HistogramJson(const Histogram& h) {
    return {{"lo", h.Lo}, {"width", h.Width}, {"counts", h.Counts}};
}

nlohmann::ordered_json PicksJson(const std::vector<BalanceFigures::Pick>& picks) {
    // Started as an explicit array so that an empty list is written as [] and not as null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& p : picks)
        out.push_back({{"name", p.Name}, {"taken", p.Taken}, {"wins_when_taken", ShareJson(p.WinsWhenTaken)}});
    return out;
}

nlohmann::ordered_json SeedsJson(const std::vector<NotableSeed>& seeds) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& s : seeds)
        out.push_back({{"seed", s.Seed},
                       {"map", s.Map},
                       {"branch", s.Branch},
                       {"bots", s.Bots},
                       {"value", s.Value},
                       {"command", s.Command}});
    return out;
}

} // namespace

namespace {

// Wilson's score interval: its centre and half width.
std::pair<double, double> WilsonInterval(const Share& s) {
    // Divides by the count, so callers deal with a count of 0 first. For 5 hits of 10 the centre
    // is 0.5 and the half width about 0.263, an interval from roughly 0.237 to 0.763. Unlike the
    // plain normal interval it keeps a width when the hits are none or all of the count.
    const double n = s.Count, p = s.Value(), z2 = Z95 * Z95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = Z95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {centre, half};
}

} // namespace

double Share::Low() const {
    if (Count == 0)
        return 0.0;
    const auto [centre, half] = WilsonInterval(*this);
    return std::max(0.0, centre - half);
}

double Share::High() const {
    // With no battles, Low gives 0 and High gives 1: nothing is known, so the interval covers the
    // whole range.
    if (Count == 0)
        return 1.0;
    const auto [centre, half] = WilsonInterval(*this);
    return std::min(1.0, centre + half);
}

// Takes its values by copy because it sorts them; the caller's order stays as it was.
Spread SpreadOf(std::vector<double> values) {
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    // Linear interpolation between the order statistics.
    auto quantile = [&](double q) {
        // For the values 1, 2, 3, 4 and q = 0.25 the position is 0.75, so the result is 1 * 0.25 +
        // 2 * 0.75 = 1.75. At the last value there is no neighbour to blend with, as with a sample
        // of one, and the value itself is returned.
        const double pos = q * static_cast<double>(values.size() - 1);
        const size_t i = static_cast<size_t>(pos);
        const double frac = pos - static_cast<double>(i);
        return i + 1 < values.size() ? values[i] * (1 - frac) + values[i + 1] * frac : values[i];
    };
    s.Q1 = quantile(0.25);
    s.Median = quantile(0.5);
    s.Q3 = quantile(0.75);
    return s;
}

std::string ReplayCommand(const BattleFacts& b) {
    return fmt::format("monster-royale sim --seed {} --map {} --branch {} --bots {}", b.Seed, b.Map, b.Branch, b.Bots);
}

BalanceFigures ComputeFigures(const std::vector<BattleFacts>& battles, const MonsterNames& names) {
    BalanceFigures f;
    f.ByBranch.resize(BranchCount);
    f.ByMap.resize(MapCount);
    f.ByBranchMap.assign(BranchCount, std::vector<Share>(MapCount));
    f.Places.assign(MaxPlace + 1, 0);
    std::vector<double> battleSeconds, stageSeconds, kills;
    std::vector<BattleFacts> finished;
    for (const BattleFacts& b : battles) {
        ++f.Battles;
        // Counted in Battles above, then skipped: an unfinished battle has no outcome that could
        // enter a win share or a mean.
        if (!b.Finished)
            continue;
        ++f.Finished;
        finished.push_back(b);
        const int hit = b.Won ? 1 : 0;
        auto count = [hit](Share& s) {
            s.Hits += hit;
            ++s.Count;
        };
        // The same hit goes into the overall share and into those by branch, by map and by both,
        // with indices tested before they are used.
        count(f.Overall);
        if (b.Branch >= 0 && b.Branch < BranchCount)
            count(f.ByBranch[static_cast<size_t>(b.Branch)]);
        if (b.Map >= 0 && b.Map < MapCount)
            count(f.ByMap[static_cast<size_t>(b.Map)]);
        if (b.Branch >= 0 && b.Branch < BranchCount && b.Map >= 0 && b.Map < MapCount)
            count(f.ByBranchMap[static_cast<size_t>(b.Branch)][static_cast<size_t>(b.Map)]);
        battleSeconds.push_back(b.Seconds);
        for (const StageFacts& s : b.Stages) {
            stageSeconds.push_back(s.Seconds);
            f.StagesEndedByZone.Hits += s.EndedByZone ? 1 : 0;
            ++f.StagesEndedByZone.Count;
        }
        kills.push_back(b.Kills);
        // Places are stored under their own number, which is why the list has MaxPlace + 1 entries
        // and entry 0 stays 0. Other places are not counted.
        if (b.Place >= 1 && b.Place <= MaxPlace)
            ++f.Places[static_cast<size_t>(b.Place)];
        for (int i = 0; i < DamageSourceCount; ++i)
            f.Damage[i] += b.Damage[i];
    }
    f.BattleSeconds = HistogramOf(battleSeconds, 5.0);
    f.StageSeconds = HistogramOf(stageSeconds, 5.0);
    f.Kills = HistogramOf(kills, 1.0);
    f.MeanKills = Mean(kills);
    f.KillsDeviation = Deviation(kills);
    f.MeanBattleSeconds = Mean(battleSeconds);
    f.BattleSecondsDeviation = Deviation(battleSeconds);
    f.MeanStageSeconds = Mean(stageSeconds);
    f.StageSecondsDeviation = Deviation(stageSeconds);
    // Kept separately because a battle can have several stages, whereas the battle lengths and
    // kills have one value per finished battle and use Finished as their sample size.
    f.StageCount = static_cast<int>(stageSeconds.size());
    LevelCurves(finished, f);
    f.Perks = Picks(finished, [](const BattleFacts& b) { return b.Perks; });
    f.Evolutions = Picks(finished, [&names](const BattleFacts& b) {
        std::vector<std::string> out;
        // An index without a name still gets a row, as "monster 7" for instance, so the table also
        // works with an empty list of names.
        for (int index : b.Evolutions)
            out.push_back(index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)]
                                                                                  : fmt::format("monster {}", index));
        return out;
    });
    // Ranks every battle, finished or not, since one that never came to an end may be the longest
    // of them.
    f.Slowest = Top(battles, [](const BattleFacts& b) { return b.Seconds; });
    f.Lopsided = Top(finished, Lopsidedness);
    return f;
}

// ReadPreviousReport insists on the keys "wins" and "wins_by_branch", so renaming them makes
// earlier reports unusable for a comparison.
nlohmann::ordered_json BalanceFigures::ToJson() const {
    nlohmann::ordered_json out;
    out["battles"] = Battles;
    out["finished"] = Finished;
    out["wins"] = ShareJson(Overall);
    auto shares = [](const std::vector<Share>& v) {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (const Share& s : v)
            a.push_back(ShareJson(s));
        return a;
    };
    out["wins_by_branch"] = shares(ByBranch);
    out["wins_by_map"] = shares(ByMap);
    out["wins_by_branch_map"] = nlohmann::ordered_json::array();
    for (const auto& row : ByBranchMap)
        out["wins_by_branch_map"].push_back(shares(row));
    out["battle_seconds"] = {{"mean", MeanBattleSeconds},
                             {"deviation", BattleSecondsDeviation},
                             {"count", Finished},
                             {"histogram", HistogramJson(BattleSeconds)}};
    out["stage_seconds"] = {{"mean", MeanStageSeconds},
                            {"deviation", StageSecondsDeviation},
                            {"count", StageCount},
                            {"histogram", HistogramJson(StageSeconds)}};
    out["stages_ended_by_zone"] = ShareJson(StagesEndedByZone);
    out["kills"] = {
        {"mean", MeanKills}, {"deviation", KillsDeviation}, {"count", Finished}, {"histogram", HistogramJson(Kills)}};
    out["places"] = Places;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (size_t i = 0; i < LevelTimes.size(); ++i)
        levels.push_back(
            {{"t", LevelTimes[i]}, {"player", SpreadJson(PlayerLevel[i])}, {"bots", SpreadJson(BotLevel[i])}});
    out["levels"] = levels;
    out["perks"] = PicksJson(Perks);
    out["evolutions"] = PicksJson(Evolutions);
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    // Relies on the damage sources being numbered from 0 up to DamageSourceCount without gaps,
    // since the index is cast straight to the enumerator.
    for (int i = 0; i < DamageSourceCount; ++i)
        damage[DamageSourceName(static_cast<DamageSource>(i))] = Damage[i];
    out["damage"] = damage;
    out["slowest"] = SeedsJson(Slowest);
    out["lopsided"] = SeedsJson(Lopsided);
    return out;
}

} // namespace App
