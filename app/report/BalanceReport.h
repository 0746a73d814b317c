#pragma once

#include "BalanceFigures.h"
#include "BattleRecord.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What `sim --seeds ... --report DIR [--compare OLD.json]` asked for.
struct ReportRequest {
    std::filesystem::path Folder;
    // An earlier report's figures, read before the sweep starts so a bad file fails at once.
    std::optional<nlohmann::json> Previous;
    // The command line, printed in the page.
    std::string Command;
};

// The facts of one seed's battles in a sweep: its trace read battle by battle beside the
// sweep's records of them (a battle whose process died keeps its record alone). False with a
// one-line reason when the trace can't be read.
bool ReadSeedFacts(const std::filesystem::path& trace, const std::vector<BattleRecord>& records,
                   std::vector<BattleFacts>& out, std::string& error);

// Monster names by library index, from the designer data in `assets`; empty when unreadable
// (the report then names monsters by index).
MonsterNames ReadMonsterNames(const std::filesystem::path& assets);

// Reads an earlier report's report.json for --compare; false with a one-line reason.
bool ReadPreviousReport(const std::filesystem::path& path, nlohmann::json& figures, std::string& error);

// Writes report.html and report.json into the request's folder (made if missing); false with a
// one-line reason when a file can't be written.
bool WriteBalanceReport(const std::vector<BattleFacts>& battles, const MonsterNames& names,
                        const ReportRequest& request, std::string& error);

} // namespace App
