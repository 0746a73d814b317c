#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace App {

// What the page says of itself.
struct ReportHeading {
    std::string Title = "Balance report";
    // The sweep's command line, shown under the title.
    std::string Command;
};

// One self-contained HTML page (inline SVG, inline style, no script) drawn from the figures'
// JSON form. With `previous` (an older report's JSON) each figure shows the old value beside
// the new, and differences larger than their noise (a two-sided test at 95%) are marked.
std::string RenderReportHtml(const nlohmann::json& figures, const nlohmann::json* previous,
                             const ReportHeading& heading);

// Whether a change of a share (hits of count) is larger than its noise.
bool ShareChanged(const nlohmann::json& now, const nlohmann::json& before);
// Whether a change of a mean (with its deviation and count) is larger than its noise.
bool MeanChanged(const nlohmann::json& now, const nlohmann::json& before);

} // namespace App
