#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace App {

// What a sweep keeps of one battle: a plain record, one JSON line each, so later tools (a
// balance report) can read and extend it.
struct BattleRecord {
    uint64_t Seed = 0;
    int Map = 0;
    int Branch = 0;
    int Bots = 0;
    // 1-based place in a career; 0 for a single battle.
    int Battle = 0;
    bool Finished = false;
    bool Won = false;
    // The battle's process died (a signal) or it threw.
    bool Crashed = false;
    int Stages = 0;
    double GameSeconds = 0;
    // The player's kills in the whole battle.
    int Kills = 0;
    // Why it did not finish; empty when it did.
    std::string Cause;
};

nlohmann::ordered_json ToJson(const BattleRecord& record);
// Throws nlohmann::json::exception on a line that is not a record.
BattleRecord RecordFromJson(const nlohmann::json& line);

} // namespace App
