/*
 * Turns the lines of a battle trace into BattleFacts. EachLine parses each non-empty line and
 * hands it to a TraceReader, which picks a handler by event name, keeps the fighters and the
 * running stage in its own fields, and writes results straight into the facts it was given. Order
 * matters: a spawn makes the player known, an alives line sets the place that a later death takes,
 * and a stage_end closes what its stage_start opened. ReadTraceFacts treats the whole stream as
 * one battle, while ReadTraceBattles starts a fresh reader after each battle_end.
 */
#include "BattleFacts.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace App {
namespace {

// The characters of the stage being read, and what the curves need of them.
class TraceReader {
public:
    explicit TraceReader(BattleFacts& facts) : _facts(facts) {}

    bool Started() const { return _started; }

    // Events with other names are ignored. A missing key takes the default given here, but a key
    // of the wrong type makes value() throw.
    void Line(const nlohmann::json& line) {
        const std::string ev = line.value("ev", "");
        const double t = line.value("t", 0.0);
        if (ev == "stage_start")
            StageStart(t);
        else if (ev == "stage_end")
            StageEnd(t);
        else if (ev == "spawn")
            Spawn(line, t);
        else if (ev == "hit")
            Hit(line);
        else if (ev == "death")
            Death(line, t);
        else if (ev == "level_up")
            LevelUp(line, t);
        else if (ev == "alives")
            Alives(line.value("text", ""));
        else if (ev == "perk" && IsPlayer(line))
            _facts.Perks.push_back(line.value("perk", ""));
        else if (ev == "evolve" && IsPlayer(line))
            _facts.Evolutions.push_back(line.value("monster", -1));
    }

private:
    struct Fighter {
        bool Bot = false;
        bool Alive = true;
        int Level = 0;
        // The source of the last hit it took.
        DamageSource LastHit = DamageSource::MainAttack;
    };

    bool IsPlayer(const nlohmann::json& line) const { return _player >= 0 && line.value("id", -1) == _player; }

    // Gives -1 for a null or any other non-integer id, so a hit without a sender or a death
    // without a killer is not credited to the player.
    static int IdOf(const nlohmann::json& value) { return value.is_number_integer() ? value.get<int>() : -1; }

    void StageStart(double t) {
        // Only the first stage sets the battle's zero time; later ones move just _stageStart.
        if (!_started) {
            _started = true;
            _battleStart = t;
        }
        _stageStart = t;
        _stageLastDeathByZone = false;
        _inStage = true;
        // Bots of the stage before are gone; the player is spawned or reused anew.
        std::erase_if(_fighters, [](const auto& entry) { return entry.second.Bot; });
    }

    void StageEnd(double t) {
        if (!_inStage)
            return;
        _inStage = false;
        StageFacts stage;
        // Stages are numbered by position, from 1. Seconds is rewritten at each stage end, so it
        // spans the gaps between stages too: stages at 0–60 and 70–100 give 100, not 90.
        stage.Stage = static_cast<int>(_facts.Stages.size()) + 1;
        stage.Seconds = t - _stageStart;
        stage.EndedByZone = _stageLastDeathByZone;
        _facts.Stages.push_back(stage);
        _facts.Seconds = t - _battleStart;
    }

    void Spawn(const nlohmann::json& line, double t) {
        const int id = line.value("id", -1);
        Fighter& f = _fighters[id];
        // A spawn without the bot flag counts as a bot, so it can't take over as the player.
        f.Bot = line.value("bot", true);
        f.Alive = true;
        f.Level = line.value("level", 0);
        if (!f.Bot)
            _player = id;
        Step(t);
    }

    static DamageSource SourceOf(const nlohmann::json& line) {
        const std::string source = line.value("source", "");
        if (source == "ability")
            return DamageSource::Ability;
        if (source == "dot")
            return DamageSource::DamageOverTime;
        if (source == "zone")
            return DamageSource::Zone;
        if (source == "attack")
            return DamageSource::MainAttack;
        // Older traces say only whether a hit came indirectly and from whom.
        if (line.value("indirectly", false))
            return IdOf(line["sender"]) < 0 ? DamageSource::Zone : DamageSource::DamageOverTime;
        return DamageSource::MainAttack;
    }

    // Adds the hit to the battle's total for its source, then to the player's own totals; a hit
    // the player deals to itself counts as both dealt and taken. The source is kept on the target
    // so that Death can tell what killed it.
    void Hit(const nlohmann::json& line) {
        const DamageSource source = SourceOf(line);
        const double damage = line.value("damage", 0.0);
        _facts.Damage[static_cast<int>(source)] += damage;
        const int target = line.value("target", -1);
        if (_player >= 0 && target == _player)
            _facts.PlayerTaken += damage;
        if (_player >= 0 && IdOf(line["sender"]) == _player)
            _facts.PlayerDealt += damage;
        if (auto it = _fighters.find(target); it != _fighters.end())
            it->second.LastHit = source;
    }

    void Death(const nlohmann::json& line, double t) {
        const int id = line.value("id", -1);
        auto it = _fighters.find(id);
        if (it == _fighters.end())
            return;
        it->second.Alive = false;
        // Each death of a known fighter overwrites this, so at stage_end it speaks of the last
        // one.
        _stageLastDeathByZone = it->second.LastHit == DamageSource::Zone;
        if (IdOf(line["killer"]) == _player && _player >= 0 && id != _player)
            ++_facts.Kills;
        // The place is the count from the latest alives line read before this death.
        if (id == _player)
            _facts.Place = _alives;
        Step(t);
    }

    void LevelUp(const nlohmann::json& line, double t) {
        if (auto it = _fighters.find(line.value("id", -1)); it != _fighters.end()) {
            it->second.Level = line.value("level", it->second.Level);
            Step(t);
        }
    }

    void Alives(const std::string& text) {
        // "Alives: 17"
        const size_t colon = text.find(':');
        // atoi skips the space after the colon. Text without a colon leaves the last count as it
        // was.
        if (colon != std::string::npos)
            _alives = std::atoi(text.c_str() + colon + 1);
    }

    // Writes the curves' value from now on (one step per moment; a later write at the same
    // moment replaces it).
    void Step(double t) {
        // Before the first stage_start there is no zero time to measure from.
        if (!_started)
            return;
        LevelStep step;
        step.Time = t - _battleStart;
        std::vector<int> bots;
        for (const auto& [id, f] : _fighters) {
            if (!f.Bot)
                step.PlayerLevel = f.Level;
            else if (f.Alive)
                bots.push_back(f.Level);
        }
        if (!bots.empty()) {
            // The median needs sorted levels: 2, 3, 5 give 3, and 2, 3, 5, 6 give the mean of the
            // middle two, 4.
            std::sort(bots.begin(), bots.end());
            const size_t n = bots.size();
            step.BotLevel = n % 2 ? bots[n / 2] : 0.5 * (bots[n / 2 - 1] + bots[n / 2]);
        } else if (!_facts.Levels.empty()) {
            // With no bot alive there is no median, so the curve holds its last value instead of
            // dropping to 0.
            step.BotLevel = _facts.Levels.back().BotLevel;
        }
        if (!_facts.Levels.empty() && _facts.Levels.back().Time == step.Time)
            _facts.Levels.back() = step;
        else
            _facts.Levels.push_back(step);
    }

    BattleFacts& _facts;
    std::map<int, Fighter> _fighters;
    int _player = -1;
    int _alives = 0;
    bool _started = false;
    bool _inStage = false;
    bool _stageLastDeathByZone = false;
    double _battleStart = 0;
    double _stageStart = 0;
};

} // namespace

const char* DamageSourceName(DamageSource source) {
    switch (source) {
    case DamageSource::MainAttack:
        return "main attack";
    case DamageSource::Ability:
        return "abilities";
    case DamageSource::DamageOverTime:
        return "damage over time";
    case DamageSource::Zone:
        return "zone";
    }
    return "?";
}

namespace {

// Calls line(json, number) for each line of the trace.
template <class OnLine> void EachLine(std::istream& trace, OnLine&& line) {
    int number = 0;
    for (std::string text; std::getline(trace, text);) {
        ++number;
        if (text.empty())
            continue;
        // With exceptions off a bad line comes back as discarded, so the error thrown below can
        // name its number. Empty lines are skipped but still counted.
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            throw std::runtime_error("trace line " + std::to_string(number) + " is not a JSON object");
        line(parsed);
    }
}

} // namespace

void ReadTraceFacts(std::istream& trace, BattleFacts& facts) {
    TraceReader reader(facts);
    EachLine(trace, [&](const nlohmann::json& line) { reader.Line(line); });
    // Done after the last line, so it overrides a place that the player's death may have left.
    if (facts.Won)
        facts.Place = 1;
}

std::vector<BattleFacts> ReadTraceBattles(std::istream& trace) {
    std::vector<BattleFacts> battles(1);
    auto reader = std::make_unique<TraceReader>(battles.back());
    EachLine(trace, [&](const nlohmann::json& line) {
        reader->Line(line);
        if (line.value("ev", "") != "battle_end")
            return;
        // Growing the vector may move the battles and leave the old reader's reference dangling,
        // so the reader is replaced before another line is read.
        battles.emplace_back();
        reader = std::make_unique<TraceReader>(battles.back());
    });
    // An empty trace ends here too and gives an empty list.
    if (!reader->Started())
        battles.pop_back(); // the lobby after the last battle
    return battles;
}

} // namespace App
