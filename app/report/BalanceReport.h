#pragma once

#include "BalanceFigures.h"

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

// The facts of one battle of a sweep: its trace file read into the sweep's own record.
// False with a one-line reason when the trace can't be read.
bool ReadBattleFacts(const std::filesystem::path& trace, BattleFacts& facts, std::string& error);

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
