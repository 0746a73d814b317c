/*
 * Turns a battle's result into a JSON object and back; both directions spell out the same keys, so
 * a key must be changed in both.
 */
#include "BattleRecord.h"

namespace App {

nlohmann::ordered_json ToJson(const BattleRecord& r) {
    nlohmann::ordered_json out = {{"seed", r.Seed}, {"map", r.Map}, {"branch", r.Branch}, {"bots", r.Bots}};
    // Left out when not positive; the reader then puts 0.
    if (r.Battle > 0)
        out["battle"] = r.Battle;
    out["finished"] = r.Finished;
    out["won"] = r.Won;
    out["crashed"] = r.Crashed;
    out["stages"] = r.Stages;
    out["game_seconds"] = r.GameSeconds;
    out["kills"] = r.Kills;
    if (!r.Cause.empty())
        out["cause"] = r.Cause;
    return out;
}

BattleRecord RecordFromJson(const nlohmann::json& line) {
    BattleRecord r;
    // Keys read with at() are required and throw when missing; those read with value() fall back
    // to the default given.
    r.Seed = line.at("seed").get<uint64_t>();
    r.Map = line.at("map").get<int>();
    r.Branch = line.at("branch").get<int>();
    r.Bots = line.at("bots").get<int>();
    r.Battle = line.value("battle", 0);
    r.Finished = line.at("finished").get<bool>();
    r.Won = line.at("won").get<bool>();
    r.Crashed = line.value("crashed", false);
    r.Stages = line.at("stages").get<int>();
    r.GameSeconds = line.at("game_seconds").get<double>();
    r.Kills = line.value("kills", 0);
    r.Cause = line.value("cause", "");
    return r;
}

} // namespace App
