/*
 * Renders the figures of a sweep as one HTML page with its style and SVG charts inline, optionally
 * beside those of an earlier report. RenderReportHtml goes through the sections in page order and
 * joins the strings that the chart and table helpers return. Find looks up the matching part of
 * the earlier figures and gives null when there is none, which makes a helper leave the comparison
 * out. ShareChanged and MeanChanged decide which differences get a mark. Two JSON shapes recur: a
 * share with count, hits, value, low and high, and a mean with count, mean and deviation.
 */
#include "ReportHtml.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace App {
namespace {

using Json = nlohmann::json;

// The two-sided 95% point of the normal distribution, the limit for both change tests below.
constexpr double Z95 = 1.959963984540054;
// NowColour also draws the player's curves in LevelChart. The same blue is written out again in
// DamageChart's list and in the bar rule of Style, so a change here has to be made there too.
const char* const NowColour = "#3b7dd8";
const char* const OldColour = "#9a9a9a";
const char* const BotColour = "#d8863b";

// Works on one input character at a time, so the ampersands it writes are not escaped again.
// Single quotes pass through unchanged, so escaped text may go only into attributes that use
// double quotes. Text that is already escaped must not be passed in a second time.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Takes a share from 0 to 1 and rounds to whole percents: 0.256 gives 26%.
std::string Percent(double share) { return fmt::format("{:.0f}%", 100.0 * share); }

// Formats a share with its interval and sample size, such as 40% [30%–50%] n=90. With no samples
// there is no rate to show, so a dash stands in for it. The result holds markup and must not go
// through Escape.
std::string ShareText(const Json& s) {
    if (s.value("count", 0) == 0)
        return "–";
    return fmt::format("{} <small>[{}–{}] n={}</small>", Percent(s.value("value", 0.0)), Percent(s.value("low", 0.0)),
                       Percent(s.value("high", 0.0)), s.value("count", 0));
}

// A const lookup can't create a missing key, so the whole path is checked first. The pointer
// returned leads into root and is valid only while root lives unchanged.
const Json* Find(const Json* root, const Json::json_pointer& at) {
    if (!root || !root->contains(at))
        return nullptr;
    return &(*root)[at];
}

// A mark for a figure that moved more than its noise.
const char* ChangeMark(bool changed) {
    return changed ? " <b class=\"moved\" title=\"larger than its noise\">●</b>" : "";
}

// A vertical bar chart of shares with their intervals; the previous report's values as grey
// ticks, and moved bars outlined.
std::string ShareBars(const Json& shares, const Json* old, const std::vector<std::string>& labels) {
    // Each bar has a slot of 60 pixels, and 50 more are kept for the axis: three shares make a
    // chart 230 wide. The labels are indexed by share, so there must be at least as many of them.
    const int width = 60 * static_cast<int>(shares.size()) + 50, height = 220, top = 10, bottom = 180;
    std::string svg = fmt::format(R"(<svg width="{}" height="{}" role="img">)", width, height);
    for (int pct = 0; pct <= 100; pct += 25) {
        const double y = bottom - (bottom - top) * pct / 100.0;
        svg += fmt::format(R"(<line x1="40" x2="{}" y1="{:.1f}" y2="{:.1f}" class="grid"/>)", width, y, y);
        svg += fmt::format(R"(<text x="35" y="{:.1f}" class="axis" text-anchor="end">{}%</text>)", y + 4, pct);
    }
    // SVG's y grows downwards, so a share of 0 lies at bottom (180) and a share of 1 at top (10);
    // 0.5 gives 95. A bar therefore starts at y(v) and is bottom - y(v) high.
    auto y = [&](double v) { return bottom - (bottom - top) * v; };
    for (size_t i = 0; i < shares.size(); ++i) {
        const Json& s = shares[i];
        const double x = 50 + 60.0 * static_cast<double>(i);
        // Old and new shares are matched by position. An index past the end of the old list has no
        // earlier value and gets neither tick nor outline.
        const Json* before = old && i < old->size() ? &(*old)[i] : nullptr;
        const bool moved = before && ShareChanged(s, *before);
        // Without samples the bar and its interval are left out, while the label and n=0 below
        // still show that the slot exists.
        if (s.value("count", 0) > 0) {
            const double v = s.value("value", 0.0);
            svg += fmt::format(
                R"(<rect x="{:.1f}" y="{:.1f}" width="40" height="{:.1f}" fill="{}"{}><title>{}: {}</title></rect>)", x,
                y(v), bottom - y(v), NowColour, moved ? R"( class="movedbar")" : "", Escape(labels[i]), Percent(v));
            // A vertical line through the middle of the 40 pixel bar, from the low to the high end
            // of the interval.
            svg += fmt::format(R"(<line x1="{0:.1f}" x2="{0:.1f}" y1="{1:.1f}" y2="{2:.1f}" class="whisker"/>)", x + 20,
                               y(s.value("low", 0.0)), y(s.value("high", 0.0)));
        }
        // The tick reaches 4 pixels past the bar on both sides, so it stays visible where it
        // crosses the bar.
        if (before && before->value("count", 0) > 0)
            svg += fmt::format(
                R"(<line x1="{0:.1f}" x2="{1:.1f}" y1="{2:.1f}" y2="{2:.1f}" stroke="{3}" stroke-width="3"/>)", x - 4,
                x + 44, y(before->value("value", 0.0)), OldColour);
        svg += fmt::format(R"(<text x="{:.1f}" y="{}" class="axis" text-anchor="middle">{}</text>)", x + 20,
                           bottom + 16, Escape(labels[i]));
        svg += fmt::format(R"(<text x="{:.1f}" y="{}" class="axis" text-anchor="middle">n={}</text>)", x + 20,
                           bottom + 30, s.value("count", 0));
    }
    return svg + "</svg>";
}

// Counts in equal bins (or by index, for places), with the previous report's as an outline.
std::string Bars(const std::vector<double>& starts, const std::vector<int>& counts, const std::vector<int>* oldCounts,
                 const std::string& unit) {
    // Draws counts[i] over the bin that begins at starts[i], so starts must be at least as long as
    // counts.
    const int n = static_cast<int>(counts.size());
    // Shares 520 pixels among the bars within limits: 10 bars would get 52 and are cut to 40, 26
    // bars get 20, and 100 bars would get 5 and are raised to 8, which widens the chart to 870.
    // The max keeps an empty list from dividing by zero.
    const int barWidth = std::clamp(520 / std::max(1, n), 8, 40);
    const int width = 50 + barWidth * n + 20, height = 200, top = 10, bottom = 165;
    // Starts at 1 so that the height below doesn't divide by zero when every count is 0.
    int most = 1;
    for (int c : counts)
        most = std::max(most, c);
    // The old counts join the scale, or a taller old outline would run out of the top of the
    // chart.
    if (oldCounts)
        for (int c : *oldCounts)
            most = std::max(most, c);
    std::string svg = fmt::format(R"(<svg width="{}" height="{}" role="img">)", width, height);
    svg += fmt::format(R"(<text x="35" y="{}" class="axis" text-anchor="end">{}</text>)", top + 8, most);
    svg += fmt::format(R"(<line x1="40" x2="{}" y1="{}" y2="{}" class="grid"/>)", width, bottom, bottom);
    auto h = [&](int c) { return (bottom - top) * static_cast<double>(c) / most; };
    // Thins out the axis labels on long charts: 40 bars are labelled at every fifth, 7 bars at
    // each one.
    const int labelEvery = std::max(1, n / 8);
    for (int i = 0; i < n; ++i) {
        const double x = 45 + barWidth * i;
        svg += fmt::format(
            R"(<rect x="{:.1f}" y="{:.1f}" width="{}" height="{:.1f}" fill="{}"><title>{} {}: {}</title></rect>)", x,
            bottom - h(counts[static_cast<size_t>(i)]), barWidth - 2, h(counts[static_cast<size_t>(i)]), NowColour,
            fmt::format("{:g}", starts[static_cast<size_t>(i)]), unit, counts[static_cast<size_t>(i)]);
        // Only old counts that have a bar of the new report at the same index are drawn;
        // HistogramChart pads its counts for this reason.
        if (oldCounts && static_cast<size_t>(i) < oldCounts->size())
            svg += fmt::format(
                R"(<rect x="{:.1f}" y="{:.1f}" width="{}" height="{:.1f}" fill="none" stroke="{}" stroke-width="2"/>)",
                x, bottom - h((*oldCounts)[static_cast<size_t>(i)]), barWidth - 2,
                h((*oldCounts)[static_cast<size_t>(i)]), OldColour);
        if (i % labelEvery == 0)
            svg += fmt::format(R"(<text x="{:.1f}" y="{}" class="axis">{:g}</text>)", x, bottom + 14,
                               starts[static_cast<size_t>(i)]);
    }
    svg += fmt::format(R"(<text x="{}" y="{}" class="axis" text-anchor="end">{}</text>)", width - 5, bottom + 30,
                       Escape(unit));
    return svg + "</svg>";
}

// Rebuilds the bin starts from the first edge and the width, so lo 0 and width 30 give 0, 30, 60
// and so on, and hands the drawing to Bars.
std::string HistogramChart(const Json& histogram, const Json* old, const std::string& unit) {
    const double lo = histogram.value("lo", 0.0), w = histogram.value("width", 1.0);
    std::vector<int> counts = histogram.value("counts", std::vector<int>{});
    std::vector<double> starts;
    for (size_t i = 0; i < counts.size(); ++i)
        starts.push_back(lo + w * static_cast<double>(i));
    std::vector<int> oldCounts;
    // Old bins are drawn only when they fall on the same edges.
    const bool sameBins = old && old->value("lo", -1.0) == lo && old->value("width", -1.0) == w;
    if (sameBins)
        oldCounts = old->value("counts", std::vector<int>{});
    // When the old histogram reaches further, empty bins are added to the new one so the old tail
    // is drawn as well. With 5 new and 7 old bins, bins 5 and 6 are added with a count of 0.
    if (sameBins && oldCounts.size() > counts.size())
        for (size_t i = counts.size(); i < oldCounts.size(); ++i) {
            counts.push_back(0);
            starts.push_back(lo + w * static_cast<double>(i));
        }
    // Null, not an empty list, tells Bars that there is nothing to compare with.
    return Bars(starts, counts, sameBins ? &oldCounts : nullptr, unit);
}

// The name and unit go into the page unescaped, so they must be plain literals. The earlier mean
// and its mark are added only when there are old figures.
std::string MeanLine(const char* what, const Json& now, const Json* old, const char* unit) {
    std::string line = fmt::format("<p>{}: mean {:.1f} {} (deviation {:.1f}, n={})", what, now.value("mean", 0.0), unit,
                                   now.value("deviation", 0.0), now.value("count", 0));
    if (old)
        line += fmt::format("; before {:.1f} {}{}", old->value("mean", 0.0), unit, ChangeMark(MeanChanged(now, *old)));
    return line + "</p>";
}

// A line chart of median levels over time with the quartiles as a band, the player's and the
// bots'; the previous report's medians dashed.
std::string LevelChart(const Json& levels, const Json* old) {
    // Each point holds a time t and, for the player and the bots, an array whose items 0, 1 and 2
    // are the lower quartile, the median and the upper quartile.
    const int width = 640, height = 240, left = 40, top = 10, bottom = 200;
    // Starting both maxima at 1 keeps the scales below from dividing by zero when there are no
    // points or all values are 0.
    double tMax = 1, lMax = 1;
    auto scan = [&](const Json& points) {
        for (const Json& p : points) {
            tMax = std::max(tMax, p.value("t", 0.0));
            for (const char* who : {"player", "bots"})
                for (const Json& v : p[who])
                    lMax = std::max(lMax, v.get<double>());
        }
    };
    // Both reports are scanned before anything is drawn, because they share one scale; otherwise a
    // longer or higher old curve would leave the chart.
    scan(levels);
    if (old)
        scan(*old);
    // Time 0 falls on the left axis at 40, and tMax at 630, 10 pixels short of the right edge.
    auto x = [&](double t) { return left + (width - left - 10) * t / tMax; };
    auto y = [&](double l) { return bottom - (bottom - top) * l / lMax; };
    std::string svg = fmt::format(R"(<svg width="{}" height="{}" role="img">)", width, height);
    for (int l = 0; l <= static_cast<int>(lMax); ++l)
        svg += fmt::format(
            R"(<line x1="{}" x2="{}" y1="{:.1f}" y2="{:.1f}" class="grid"/><text x="{}" y="{:.1f}" class="axis" text-anchor="end">{}</text>)",
            left, width, y(l), y(l), left - 5, y(l) + 4, l);
    // The polygon follows the upper quartile from left to right and comes back along the lower
    // quartile from right to left. Running both in the same direction would make the outline cross
    // itself.
    auto band = [&](const Json& points, const char* who, const char* colour) {
        if (points.empty())
            return std::string();
        std::string upper, lower;
        for (const Json& p : points)
            upper += fmt::format("{:.1f},{:.1f} ", x(p.value("t", 0.0)), y(p[who][2].get<double>()));
        for (auto it = points.rbegin(); it != points.rend(); ++it)
            lower += fmt::format("{:.1f},{:.1f} ", x(it->value("t", 0.0)), y((*it)[who][0].get<double>()));
        return fmt::format(R"(<polygon points="{}{}" fill="{}" fill-opacity="0.2"/>)", upper, lower, colour);
    };
    auto median = [&](const Json& points, const char* who, const char* colour, bool dashed) {
        std::string pts;
        for (const Json& p : points)
            pts += fmt::format("{:.1f},{:.1f} ", x(p.value("t", 0.0)), y(p[who][1].get<double>()));
        return fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="2"{}/>)", pts, colour,
                           dashed ? R"( stroke-dasharray="5,4")" : "");
    };
    // SVG paints in document order, so the bands come first and the median lines lie on top of
    // them.
    svg += band(levels, "player", NowColour) + band(levels, "bots", BotColour);
    svg += median(levels, "player", NowColour, false) + median(levels, "bots", BotColour, false);
    // The earlier medians keep the colours of player and bots and differ only by their dashes.
    // Their quartile bands are left out.
    if (old) {
        svg += median(*old, "player", NowColour, true) + median(*old, "bots", BotColour, true);
    }
    svg += fmt::format(R"(<text x="{}" y="{}" class="axis" text-anchor="end">game seconds (0–{:.0f})</text>)",
                       width - 5, bottom + 18, tMax);
    svg += fmt::format(
        R"(<text x="{}" y="{}" class="axis" fill="{}">player</text><text x="{}" y="{}" class="axis" fill="{}">bots</text>)",
        left + 10, bottom + 34, NowColour, left + 70, bottom + 34, BotColour);
    return svg + "</svg>";
}

// A colour from red (0) through yellow to green (1).
std::string HeatColour(double v) {
    // The share sets the hue in degrees: 0 is red, 0.5 gives 60, yellow, and 1 gives 120, green.
    // The clamp keeps the hue from running on past green or below red.
    return fmt::format("hsl({:.0f},70%,{:.0f}%)", 120.0 * std::clamp(v, 0.0, 1.0), 80.0);
}

// Rows are branches and columns are maps, both numbered from 0 by their position in the table.
std::string HeatMap(const Json& table, const Json* old) {
    std::string html = "<table class=\"heat\"><tr><th>branch \\ map</th>";
    // The header takes its number of columns from the first row, so the rows should all be of the
    // same length.
    const size_t maps = table.empty() ? 0 : table[0].size();
    for (size_t m = 0; m < maps; ++m)
        html += fmt::format("<th>map {}</th>", m);
    html += "</tr>";
    for (size_t b = 0; b < table.size(); ++b) {
        html += fmt::format("<tr><th>branch {}</th>", b);
        for (size_t m = 0; m < table[b].size(); ++m) {
            const Json& s = table[b][m];
            // The earlier table may be smaller, so both indices are checked before its cell is
            // read.
            const Json* before = old && b < old->size() && m < (*old)[b].size() ? &(*old)[b][m] : nullptr;
            // A cell without battles is grey; coloured by its default value of 0 it would look
            // like a branch that lost every battle.
            const bool has = s.value("count", 0) > 0;
            html += fmt::format("<td style=\"background:{}\">{}", has ? HeatColour(s.value("value", 0.0)) : "#eee",
                                ShareText(s));
            if (before && before->value("count", 0) > 0)
                html += fmt::format("<br><small>before {}</small>{}", Percent(before->value("value", 0.0)),
                                    ChangeMark(ShareChanged(s, *before)));
            html += "</td>";
        }
        html += "</tr>";
    }
    return html + "</table>";
}

// Searches by name because the two reports may list different picks, or the same ones in another
// order. Returns the first match, as a pointer into the old list, or null.
const Json* OldPick(const Json* oldPicks, const std::string& name) {
    if (!oldPicks)
        return nullptr;
    for (const Json& p : *oldPicks)
        if (p.value("name", "") == name)
            return &p;
    return nullptr;
}

// Lists the picks of the new report in the order given. One that only the earlier report has does
// not appear, and with no new picks a single sentence takes the table's place.
std::string PickTable(const Json& picks, const Json* oldPicks, const char* what) {
    if (picks.empty())
        return fmt::format("<p>No {} taken.</p>", what);
    std::string html = fmt::format("<table><tr><th>{}</th><th>battles taken</th><th>win rate when taken</th>{}</tr>",
                                   what, oldPicks ? "<th>before</th>" : "");
    for (const Json& p : picks) {
        // The small bar is the win rate on a scale of 100 pixels, so 0.35 makes it 35 wide. The
        // share with its interval stands beside it.
        const Json& wins = p["wins_when_taken"];
        html += fmt::format(
            "<tr><td>{}</td><td>{}</td><td><span class=\"bar\" style=\"width:{:.0f}px\"></span> {}</td>",
            Escape(p.value("name", "")), p.value("taken", 0), 100.0 * wins.value("value", 0.0), ShareText(wins));
        // This cell matches the extra header column above, which also depends on oldPicks, so the
        // two conditions must stay the same.
        if (oldPicks) {
            const Json* before = OldPick(oldPicks, p.value("name", ""));
            html += before ? fmt::format("<td>{} taken, {}{}</td>", before->value("taken", 0),
                                         Percent(before->at("wins_when_taken").value("value", 0.0)),
                                         ChangeMark(ShareChanged(wins, before->at("wins_when_taken"))))
                           : "<td>new</td>";
        }
        html += "</tr>";
    }
    return html + "</table>";
}

// Draws the damage as a stacked bar, with the earlier report's beneath it, then a legend and a
// table. Colours go by position, and a plain nlohmann::json object is walked in key order, so a
// source has the same colour in both bars as long as both hold the same names.
std::string DamageChart(const Json& damage, const Json* old) {
    const char* colours[] = {"#3b7dd8", "#8e5bd8", "#d85b8e", "#d8863b"};
    auto bar = [&](const Json& d, int y, const char* label) {
        double total = 0;
        for (const auto& [name, v] : d.items())
            total += v.get<double>();
        std::string svg = fmt::format(R"(<text x="0" y="{}" class="axis">{}</text>)", y + 15, label);
        double x = 70;
        int i = 0;
        for (const auto& [name, v] : d.items()) {
            // Each source gets its part of 500 pixels: 300 out of 1200 is 125 wide. With no damage
            // at all the widths are 0, which avoids dividing by zero.
            const double w = total > 0 ? 500 * v.get<double>() / total : 0;
            svg += fmt::format(
                R"(<rect x="{:.1f}" y="{}" width="{:.1f}" height="22" fill="{}"><title>{}: {:.0f} ({})</title></rect>)",
                x, y, w, colours[i % 4], Escape(name), v.get<double>(),
                Percent(total > 0 ? v.get<double>() / total : 0));
            x += w;
            ++i;
        }
        return svg;
    };
    // The second bar takes 30 more pixels, which also moves the legend down from 40 to 70.
    std::string svg = fmt::format(R"(<svg width="580" height="{}" role="img">)", old ? 100 : 70);
    svg += bar(damage, 0, "now");
    if (old)
        svg += bar(*old, 30, "before");
    int i = 0;
    double x = 70;
    for (const auto& [name, v] : damage.items()) {
        svg += fmt::format(
            R"(<rect x="{:.0f}" y="{}" width="10" height="10" fill="{}"/><text x="{:.0f}" y="{}" class="axis">{}</text>)",
            x, old ? 70 : 40, colours[i % 4], x + 14, old ? 79 : 49, Escape(name));
        x += 125;
        ++i;
    }
    svg += "</svg>";
    std::string table = "<table><tr><th>source</th><th>damage</th><th>share</th></tr>";
    double total = 0;
    for (const auto& [name, v] : damage.items())
        total += v.get<double>();
    for (const auto& [name, v] : damage.items())
        table += fmt::format("<tr><td>{}</td><td>{:.0f}</td><td>{}</td></tr>", Escape(name), v.get<double>(),
                             Percent(total > 0 ? v.get<double>() / total : 0));
    return svg + table + "</table>";
}

// The format is only known at run time, hence fmt::runtime. It isn't checked when compiling, so it
// must suit a double, or fmt throws while the page is being built. The 0ULL default makes the seed
// read as an unsigned 64-bit number, so large seeds are not cut.
std::string SeedTable(const Json& seeds, const char* valueName, const char* format) {
    std::string html =
        fmt::format("<table><tr><th>seed</th><th>map</th><th>branch</th><th>{}</th><th>replay it</th></tr>", valueName);
    for (const Json& s : seeds)
        html += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td><code>{}</code></td></tr>",
                            s.value("seed", 0ULL), s.value("map", 0), s.value("branch", 0),
                            fmt::format(fmt::runtime(format), s.value("value", 0.0)), Escape(s.value("command", "")));
    return html + "</table>";
}

// Numbers from 0: the prefix "map " with n = 3 gives map 0, map 1 and map 2, and an empty prefix
// gives bare numbers.
std::vector<std::string> Labels(const char* prefix, size_t n) {
    std::vector<std::string> labels;
    for (size_t i = 0; i < n; ++i)
        labels.push_back(fmt::format("{}{}", prefix, i));
    return labels;
}

// The class names are used by the helpers above, so renaming one means changing both places. The
// bar rule needs inline-block, because a width has no effect on a plain inline span.
const char* const Style = R"(
body{font-family:sans-serif;margin:24px auto;max-width:1000px;color:#222}
h1{margin-bottom:0} h2{border-bottom:1px solid #ccc;margin-top:32px}
.grid{stroke:#ddd} .axis{font-size:11px;fill:#555} .whisker{stroke:#222;stroke-width:1.5}
.movedbar{stroke:#d22;stroke-width:3} .moved{color:#d22}
table{border-collapse:collapse;margin:8px 0} td,th{border:1px solid #ddd;padding:4px 8px;text-align:left}
.heat td{text-align:center} .bar{display:inline-block;height:10px;background:#3b7dd8}
code{font-size:12px} small{color:#555}
)";

} // namespace

// A two-proportion z-test with a pooled rate. 60 hits of 100 against 40 of 100 pool to 0.5 with a
// standard error of 0.071, so the difference of 0.2 is 2.83 errors and counts as changed. 55
// against 45 is only 1.41 and does not. It works from hits and count, not from the value shown.
// With no samples on one side nothing can be compared and the answer is false.
bool ShareChanged(const Json& now, const Json& before) {
    const double n1 = now.value("count", 0), n2 = before.value("count", 0);
    if (n1 == 0 || n2 == 0)
        return false;
    const double h1 = now.value("hits", 0), h2 = before.value("hits", 0);
    const double p = (h1 + h2) / (n1 + n2);
    const double se = std::sqrt(p * (1 - p) * (1 / n1 + 1 / n2));
    // The error is 0 only when the pooled rate is 0 or 1. Both sides then have the same rate, so
    // nothing changed, and the division below is avoided.
    if (se == 0)
        return false;
    return std::abs(h1 / n1 - h2 / n2) / se > Z95;
}

// Compares two means by the standard error of their difference, without assuming equal spread.
// Means of 100 and 110 with deviations of 20 and 50 samples each have an error of 4, so 10 / 4 =
// 2.5 counts as changed; with 10 samples each the error is 8.9 and it does not.
bool MeanChanged(const Json& now, const Json& before) {
    const double n1 = now.value("count", 0), n2 = before.value("count", 0);
    // A single sample says nothing about spread, so at least two are needed on both sides.
    if (n1 < 2 || n2 < 2)
        return false;
    const double s1 = now.value("deviation", 0.0), s2 = before.value("deviation", 0.0);
    const double se = std::sqrt(s1 * s1 / n1 + s2 * s2 / n2);
    const double diff = std::abs(now.value("mean", 0.0) - before.value("mean", 0.0));
    // An error of 0 means that neither side varies at all, so any difference is more than noise.
    return se == 0 ? diff > 0 : diff / se > Z95;
}

// The figures f must hold every section read below with square brackets, since a const lookup
// can't add a missing one. Sections of the old report go through Find and may be absent, apart
// from its "wins". A null old gives the page without comparisons.
std::string RenderReportHtml(const Json& f, const Json* old, const ReportHeading& heading) {
    using P = Json::json_pointer;
    std::string html = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" +
                       Escape(heading.Title) + "</title><style>" + Style + "</style></head><body>";
    html += "<h1>" + Escape(heading.Title) + "</h1>";
    if (!heading.Command.empty())
        html += "<p><code>" + Escape(heading.Command) + "</code></p>";
    html += fmt::format("<p>{} battles, {} finished. Player win rate {}.", f.value("battles", 0),
                        f.value("finished", 0), ShareText(f["wins"]));
    if (old)
        html += fmt::format(" Before: {} battles, win rate {}{}.", old->value("battles", 0), ShareText((*old)["wins"]),
                            ChangeMark(ShareChanged(f["wins"], (*old)["wins"])));
    html += " Intervals are 95% (Wilson).";
    // The marks are explained only when there is an earlier report that could produce them.
    if (old)
        html += " Grey marks are the previous report; <b class=\"moved\">●</b> and red outlines mark differences "
                "larger than their noise (two-sided, 95%).";
    html += "</p>";

    // The labels are counted from the same array that is drawn, which keeps one label for each
    // share.
    html += "<h2>Win rate by branch</h2>" +
            ShareBars(f["wins_by_branch"], Find(old, P("/wins_by_branch")), Labels("", f["wins_by_branch"].size()));
    html += "<h2>Win rate by map</h2>" +
            ShareBars(f["wins_by_map"], Find(old, P("/wins_by_map")), Labels("map ", f["wins_by_map"].size()));
    html += "<h2>Branch × map</h2>" + HeatMap(f["wins_by_branch_map"], Find(old, P("/wins_by_branch_map")));

    // The mean line and the histogram are looked up separately in the old report, so either
    // comparison can be shown without the other.
    html += "<h2>Battle length</h2>" +
            MeanLine("Battle length", f["battle_seconds"], Find(old, P("/battle_seconds")), "s") +
            HistogramChart(f["battle_seconds"]["histogram"], Find(old, P("/battle_seconds/histogram")), "game seconds");
    html += "<h2>Stage length</h2>" +
            MeanLine("Stage length", f["stage_seconds"], Find(old, P("/stage_seconds")), "s") +
            HistogramChart(f["stage_seconds"]["histogram"], Find(old, P("/stage_seconds/histogram")), "game seconds");
    html += "<p>Stages whose last death came from the zone: " + ShareText(f["stages_ended_by_zone"]);
    if (const Json* before = Find(old, P("/stages_ended_by_zone")))
        html += fmt::format("; before {}{}", Percent(before->value("value", 0.0)),
                            ChangeMark(ShareChanged(f["stages_ended_by_zone"], *before)));
    html += "</p>";

    html += "<h2>Kills per battle</h2>" + MeanLine("Kills", f["kills"], Find(old, P("/kills")), "") +
            HistogramChart(f["kills"]["histogram"], Find(old, P("/kills/histogram")), "kills");
    {
        // places[i] counts the battles that ended in place i. Places begin at 1, a win, so index 0
        // is left out of both reports and the bars are labelled from 1.
        std::vector<int> places = f.value("places", std::vector<int>{});
        std::vector<double> starts;
        std::vector<int> counts, oldCounts;
        for (size_t i = 1; i < places.size(); ++i) {
            starts.push_back(static_cast<double>(i));
            counts.push_back(places[i]);
        }
        const Json* oldPlaces = Find(old, P("/places"));
        if (oldPlaces)
            for (size_t i = 1; i < oldPlaces->size(); ++i)
                oldCounts.push_back((*oldPlaces)[i].get<int>());
        // The old counts are passed only if the earlier report has places; otherwise no outlines
        // are drawn.
        html += "<h2>The player's place</h2>" + Bars(starts, counts, oldPlaces ? &oldCounts : nullptr, "place");
    }
    html += "<h2>Level over game time</h2><p>Medians with the quartiles as a band: the player, and the median of the "
            "bots alive in each battle.</p>" +
            LevelChart(f["levels"], Find(old, P("/levels")));
    html += "<h2>Perks</h2>" + PickTable(f["perks"], Find(old, P("/perks")), "perk");
    html += "<h2>Evolutions</h2>" + PickTable(f["evolutions"], Find(old, P("/evolutions")), "evolution");
    html += "<h2>Damage by source</h2>" + DamageChart(f["damage"], Find(old, P("/damage")));
    // Game seconds are shown whole, while the one-sidedness below gets two decimals.
    html += "<h2>Slowest battles</h2>" + SeedTable(f["slowest"], "game seconds", "{:.0f}");
    html += "<h2>Most lopsided battles</h2><p>How much of the player's dealt and taken damage was on one side.</p>" +
            SeedTable(f["lopsided"], "one-sidedness", "{:.2f}");
    return html + "</body></html>\n";
}

} // namespace App
