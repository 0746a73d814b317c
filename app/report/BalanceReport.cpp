/*
 * Joins a sweep's records with its trace, and turns the result into a folder holding report.json
 * and report.html. ReadSeedFacts and ReadMonsterNames prepare the input for WriteBalanceReport,
 * and ReadPreviousReport loads an earlier report.json to set beside the new one. Expected failures
 * come back as false with a sentence in error, except for monster names, where an empty list takes
 * that role.
 */
#include "BalanceReport.h"

#include "ReportHtml.h"
#include "content/ContentError.h"
#include "content/MonsterLibraryLoader.h"
#include "progression/Monster.h"
#include "progression/MonsterLibrary.h"

#include <fmt/format.h>
#include <fstream>
#include <system_error>

namespace App {
namespace {

// The stream is closed before it is tested, because buffered text may not reach the disk until
// then and a full disk would otherwise go unnoticed.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = fmt::format("cannot write {}", path.string());
        return false;
    }
    return true;
}

} // namespace

bool ReadSeedFacts(const std::filesystem::path& trace, const std::vector<BattleRecord>& records,
                   std::vector<BattleFacts>& out, std::string& error) {
    std::vector<BattleFacts> battles;
    // A trace that cannot be opened is accepted when there are no records or the first one
    // crashed, as nothing may have been written by then. The facts are then built from the records
    // alone.
    if (std::ifstream in(trace, std::ios::binary); in) {
        try {
            battles = ReadTraceBattles(in);
        } catch (const std::runtime_error& e) {
            error = fmt::format("{}: {}", trace.string(), e.what());
            return false;
        }
    } else if (!records.empty() && !records.front().Crashed) {
        error = fmt::format("cannot read the trace {}", trace.string());
        return false;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        // Trace and records are matched by position, so both must list the battles in the same
        // order. A record beyond the end of the trace starts from empty facts, without levels,
        // stages or perks.
        BattleFacts facts = i < battles.size() ? battles[i] : BattleFacts{};
        const BattleRecord& r = records[i];
        facts.Seed = r.Seed;
        facts.Map = r.Map;
        facts.Branch = r.Branch;
        facts.Bots = r.Bots;
        // A crashed battle is treated as unfinished whatever its record says, which keeps it out
        // of the win shares.
        facts.Finished = r.Finished && !r.Crashed;
        facts.Won = r.Won;
        // The sweep's own counts, so the report and its --json lines tell the same story.
        facts.Kills = r.Kills;
        facts.Seconds = r.GameSeconds;
        // A win means first place, whatever the trace gave; for other battles the trace's place
        // stands.
        if (facts.Won)
            facts.Place = 1;
        out.push_back(std::move(facts));
    }
    return true;
}

MonsterNames ReadMonsterNames(const std::filesystem::path& assets) {
    MonsterNames names;
    try {
        const Progression::MonsterLibrary library = Content::LoadMonsterLibrary(assets / "monsters.json");
        for (const auto& monster : library.Monsters)
            names.push_back(monster->DisplayName());
    } catch (const Content::ContentError&) {
        // Also drops names gathered before the error, and ComputeFigures then falls back to
        // numbering the monsters.
        names.clear(); // the sweep itself reports a bad file
    }
    return names;
}

bool ReadPreviousReport(const std::filesystem::path& path, nlohmann::json& figures, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read the report to compare with: {}", path.string());
        return false;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, which the test
    // below turns into the same message as a file of another kind.
    figures = nlohmann::json::parse(in, nullptr, false);
    // The figures the page sets side by side must be there; anything else may be missing.
    if (figures.is_discarded() || !figures.is_object() || !figures.contains("wins") ||
        !figures.contains("wins_by_branch")) {
        error = fmt::format("{} is not a balance report's report.json", path.string());
        return false;
    }
    return true;
}

bool WriteBalanceReport(const std::vector<BattleFacts>& battles, const MonsterNames& names,
                        const ReportRequest& request, std::string& error) {
    std::error_code made;
    // A folder that already exists is no error, so a report can be written over an earlier one.
    std::filesystem::create_directories(request.Folder, made);
    if (made) {
        error = fmt::format("cannot make the report folder {}: {}", request.Folder.string(), made.message());
        return false;
    }
    // Converting to plain json sorts the keys by name, so the file does not keep the order in
    // which ToJson adds them. The page is drawn from these same figures, so the two files agree.
    const nlohmann::json figures = ComputeFigures(battles, names).ToJson();
    ReportHeading heading;
    heading.Command = request.Command;
    // Null means there is nothing to compare with. The earlier figures come from the request and
    // are not read here, so overwriting a report.json in the same folder does not affect them.
    const nlohmann::json* previous = request.Previous ? &*request.Previous : nullptr;
    // The page is written only after the figures were, so a failure of the first file leaves its
    // own message in error.
    return WriteFile(request.Folder / "report.json", figures.dump(2) + "\n", error) &&
           WriteFile(request.Folder / "report.html", RenderReportHtml(figures, previous, heading), error);
}

} // namespace App
