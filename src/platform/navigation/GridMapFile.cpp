/*
 * Turns text in a line-based grid map format, and tab-separated scenario lists that go with it,
 * into in-memory maps and scenarios, and a map into a GridGraph. The file readers load the whole
 * text and pass it to the matching parser, which walks it with one line reader so that errors can
 * name the line. A parser fills its output only after the entire text has been accepted; a failure
 * leaves the caller's data as it was and puts the reason in the error string. Scenarios are
 * matched against a map in a separate check, which callers run once both are parsed.
 */
#include "platform/navigation/GridMapFile.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace Navigation {
namespace {

// Caps a header's size so a corrupt file cannot ask for gigabytes.
constexpr int MaxMapSide = 1 << 14;

// Hands out the lines of a text one by one, without their line ending.
class LineReader {
public:
    // Keeps only a view, as do the lines handed out, so the text must outlive both.
    explicit LineReader(std::string_view text) : _text(text) {}

    // Counts the line even when the text has ended, so a missing line is reported by its number.
    bool Next(std::string_view& line) {
        ++_number;
        // A final newline does not produce an extra empty line: after "a\n" the position is 2, the
        // text's size, and reading stops.
        if (_pos >= _text.size())
            return false;
        std::size_t end = _text.find('\n', _pos);
        if (end == std::string_view::npos)
            end = _text.size();
        line = _text.substr(_pos, end - _pos);
        // Files are read in binary mode, so a CRLF ending still has its '\r' here; left in, it
        // would make a map row one cell too long.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        _pos = end + 1;
        return true;
    }
    int Number() const { return _number; }

private:
    std::string_view _text;
    std::size_t _pos = 0;
    int _number = 0;
};

// Accepts the text only if the number uses all of it: "12x" fails although from_chars reads 12,
// and that 12 is already stored in value. Leading spaces, a plus sign and out-of-range numbers
// fail too.
template <typename T> bool ParseNumber(std::string_view text, T& value) {
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads a header line "key value" with a positive whole value.
bool ParseSize(std::string_view line, std::string_view key, int& value) {
    // The size test comes before the index, so a line holding just the key is refused without
    // reading past its end.
    if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ' ')
        return false;
    return ParseNumber(line.substr(key.size() + 1), value) && value > 0 && value <= MaxMapSide;
}

bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot open the file", file.string());
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = fmt::format("{}: cannot read the file", file.string());
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

// Every other character counts as blocked, unknown ones included, so a map is never refused for
// its cell characters.
bool IsPassableChar(char c) { return c == '.' || c == 'G' || c == 'S'; }

// Empty fields are kept, so n tabs always give n + 1 fields and a field's position stays
// meaningful.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

bool ParseScenarioLine(std::string_view line, GridScenario& s, std::string& error) {
    const auto f = SplitTabs(line);
    if (f.size() != 9) {
        error = fmt::format("expected 9 tab-separated fields, found {}", f.size());
        return false;
    }
    // Fields are stored as they are parsed, so a failure can leave s half filled; the caller
    // passes a fresh scenario and drops it on error.
    const bool ok = ParseNumber(f[0], s.Bucket) && ParseNumber(f[2], s.MapWidth) && ParseNumber(f[3], s.MapHeight) &&
                    ParseNumber(f[4], s.StartX) && ParseNumber(f[5], s.StartY) && ParseNumber(f[6], s.GoalX) &&
                    ParseNumber(f[7], s.GoalY) && ParseNumber(f[8], s.OptimalLength);
    // from_chars also accepts "inf" and "nan" for floating-point values, hence the finite test.
    if (!ok || !std::isfinite(s.OptimalLength) || s.OptimalLength < 0.0) {
        error = "a field is not a valid number";
        return false;
    }
    s.MapPath = std::string(f[1]);
    return true;
}

} // namespace

bool GridMapFile::ParseMap(std::string_view text, GridMap& map, std::string& error) {
    LineReader reader(text);
    std::string_view line;
    auto fail = [&](std::string_view what) {
        error = fmt::format("line {}: {}", reader.Number(), what);
        return false;
    };
    if (!reader.Next(line) || !line.starts_with("type "))
        return fail("expected 'type octile'");
    if (line != "type octile")
        return fail(fmt::format("unsupported map type '{}'", line.substr(5)));
    int height = 0;
    int width = 0;
    if (!reader.Next(line) || !ParseSize(line, "height", height))
        return fail(fmt::format("expected 'height H' with H from 1 to {}", MaxMapSide));
    if (!reader.Next(line) || !ParseSize(line, "width", width))
        return fail(fmt::format("expected 'width W' with W from 1 to {}", MaxMapSide));
    if (!reader.Next(line) || line != "map")
        return fail("expected 'map'");

    // With both sides at most 16384 this is at most 2^28 cells, so y * width + x below fits an int
    // and the graph's MaxNodeCount is not exceeded.
    std::vector<std::uint8_t> passable(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        if (!reader.Next(line)) {
            error = fmt::format("the map ends after {} of {} rows", y, height);
            return false;
        }
        if (line.size() != static_cast<std::size_t>(width))
            return fail(fmt::format("row {} has {} cells, expected {}", y, line.size(), width));
        for (int x = 0; x < width; ++x)
            passable[static_cast<std::size_t>(y * width + x)] = IsPassableChar(line[static_cast<std::size_t>(x)]);
    }
    // Blank lines after the last row are tolerated; anything else means the header's height is too
    // small.
    while (reader.Next(line))
        if (!line.empty())
            return fail(fmt::format("more rows than the header's height {}", height));

    map.Width = width;
    map.Height = height;
    map.Passable = std::move(passable);
    return true;
}

bool GridMapFile::ParseScenarios(std::string_view text, std::vector<GridScenario>& scenarios, std::string& error) {
    LineReader reader(text);
    std::string_view line;
    if (!reader.Next(line) || !line.starts_with("version")) {
        error = "line 1: expected 'version 1'";
        return false;
    }
    std::vector<GridScenario> parsed;
    while (reader.Next(line)) {
        if (line.empty())
            continue;
        GridScenario scenario;
        std::string why;
        if (!ParseScenarioLine(line, scenario, why)) {
            error = fmt::format("line {}: {}", reader.Number(), why);
            return false;
        }
        // Kept so that CheckScenarios can still name the line after the text is gone.
        scenario.Line = reader.Number();
        parsed.push_back(std::move(scenario));
    }
    scenarios = std::move(parsed);
    return true;
}

bool GridMapFile::ReadMap(const std::filesystem::path& file, GridMap& map, std::string& error) {
    std::string text;
    if (!ReadText(file, text, error))
        return false;
    if (ParseMap(text, map, error))
        return true;
    // Parser errors carry no path, unlike those of ReadText, so it is added only here.
    error = fmt::format("{}: {}", file.string(), error);
    return false;
}

bool GridMapFile::ReadScenarios(const std::filesystem::path& file, std::vector<GridScenario>& scenarios,
                                std::string& error) {
    std::string text;
    if (!ReadText(file, text, error))
        return false;
    if (ParseScenarios(text, scenarios, error))
        return true;
    error = fmt::format("{}: {}", file.string(), error);
    return false;
}

// Stops at the first mismatch. Start and goal are tested for lying inside the map, not for being
// passable.
bool GridMapFile::CheckScenarios(const GridMap& map, const std::vector<GridScenario>& scenarios, std::string& error) {
    auto inside = [&map](int x, int y) { return x >= 0 && y >= 0 && x < map.Width && y < map.Height; };
    for (const GridScenario& s : scenarios) {
        if (s.MapWidth != map.Width || s.MapHeight != map.Height) {
            error = fmt::format("line {}: scenario is for a {}x{} map, the map is {}x{}", s.Line, s.MapWidth,
                                s.MapHeight, map.Width, map.Height);
            return false;
        }
        if (!inside(s.StartX, s.StartY) || !inside(s.GoalX, s.GoalY)) {
            error = fmt::format("line {}: start ({}, {}) or goal ({}, {}) lies outside the map", s.Line, s.StartX,
                                s.StartY, s.GoalX, s.GoalY);
            return false;
        }
    }
    return true;
}

GridGraph GridMapFile::ToGraph(const GridMap& map, std::string name) {
    // The map's x and y become the graph's x and z with cells of size 1, so map cell (3, 2) has
    // its node at x 3.5, z 2.5.
    GridGraph graph(std::move(name), Core::Vector3::Zero(), map.Width, map.Height, 1.0f);
    // Assigning all cells in one call derives the moves once, after the last cell, rather than
    // around each changed cell.
    graph.AssignWalkable([&map](GridCell cell) { return map.IsPassable(cell.X, cell.Z); });
    return graph;
}

} // namespace Navigation
