/*
 * Turns a marked-up string into runs of one colour in a single pass from left to right. Parse
 * looks for a '<' with a later '>', decides whether the text between them is a colour tag, its
 * closing or a style tag, and hands the plain text before a recognised tag to Emit, which cuts it
 * at line breaks. The colours in force sit on a small fixed stack above the base colour. Runs view
 * the caller's string, so it must outlive them, and the next Parse replaces them.
 */
#include "client/RichText.h"

#include <array>
#include <cctype>

namespace Client {

namespace {

// Colour openings past this depth are still cut from the text, but the colour already in force
// stays.
constexpr size_t MaxDepth = 8;

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Expects the digits without their '#'. Alpha stays 1 when only six are given, and color is
// written after every digit has passed, so a failure leaves it untouched. "64b0ef" gives 100, 176
// and 239 over 255, about 0.39, 0.69 and 0.94.
bool ParseHex(std::string_view hex, Media::Color& color) {
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative values other than EOF, hence the cast of each char to
    // unsigned.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// One leading slash is dropped first, so openings and closings share the same tests. "size=" needs
// at least one character after it, otherwise it stays in the text.
bool IsStyleTag(std::string_view tag) {
    if (!tag.empty() && tag[0] == '/')
        tag.remove_prefix(1);
    for (std::string_view name : {"b", "i", "u", "s"})
        if (IEquals(tag, name))
            return true;
    return IEquals(tag, "size") || (tag.size() > 5 && IEquals(tag.substr(0, 5), "size="));
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

bool RichText::ParseColor(std::string_view text, Media::Color& color) {
    if (!text.empty() && text[0] == '#')
        return ParseHex(text.substr(1), color);
    struct Named {
        std::string_view Name;
        Media::Color Value;
    };
    static constexpr std::array<Named, 13> names{{{"white", {1, 1, 1}},
                                                  {"black", {0, 0, 0}},
                                                  {"red", {1, 0, 0}},
                                                  {"green", {0, 0.5f, 0}},
                                                  {"lime", {0, 1, 0}},
                                                  {"blue", {0, 0, 1}},
                                                  {"lightblue", {0.68f, 0.85f, 0.9f}},
                                                  {"yellow", {1, 0.92f, 0.016f}},
                                                  {"orange", {1, 0.65f, 0}},
                                                  {"purple", {0.5f, 0, 0.5f}},
                                                  {"cyan", {0, 1, 1}},
                                                  {"magenta", {1, 0, 1}},
                                                  {"grey", {0.5f, 0.5f, 0.5f}}}};
    for (const Named& named : names)
        if (IEquals(text, named.Name)) {
            color = named.Value;
            return true;
        }
    if (IEquals(text, "gray")) {
        color = {0.5f, 0.5f, 0.5f};
        return true;
    }
    return false;
}

// startsLine is carried across calls because a tag can fall in the middle of a line, and the text
// after it must continue that line. From a line start, "a\n\nb" gives "a", an empty run and "b",
// each starting a line.
void RichText::Emit(std::string_view text, const Media::Color& color, bool& startsLine) {
    // Line breaks split runs, so the renderer can lay out each line on its own.
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        const std::string_view part =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        if (!part.empty()) {
            _runs.push_back({part, color, startsLine});
            startsLine = false;
        }
        if (newline == std::string_view::npos)
            return;
        if (startsLine)
            _runs.push_back({std::string_view(), color, true}); // an empty line keeps its height
        startsLine = true;
        start = newline + 1;
    }
}

const std::vector<TextRun>& RichText::Parse(std::string_view text, const Media::Color& base) {
    _runs.clear();
    std::array<Media::Color, MaxDepth> stack{};
    size_t depth = 0;
    const auto current = [&] { return depth == 0 ? base : stack[depth - 1]; };
    bool startsLine = true;
    size_t plainStart = 0, at = 0;
    while (at < text.size()) {
        if (text[at] != '<') {
            ++at;
            continue;
        }
        const size_t close = text.find('>', at + 1);
        // No '>' is left ahead, so no later '<' can open a tag either, and the rest goes out as
        // plain text.
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = text.substr(at + 1, close - at - 1);
        Media::Color color;
        bool push = false, pop = false;
        if (!tag.empty() && tag[0] == '#')
            push = ParseColor(tag, color);
        else if (tag.size() > 6 && IEquals(tag.substr(0, 6), "color="))
            push = ParseColor(Unquote(tag.substr(6)), color);
        else
            pop = IEquals(tag, "/color");
        // Only the '<' is passed over, so a tag further on is still found. In "a < b <b>c" the
        // first try reads " b <b" and fails, and the second reads "b".
        if (!push && !pop && !IsStyleTag(tag)) {
            ++at;
            continue;
        }
        // Comes before the stack changes, so the text ahead of the tag keeps the colour it was
        // written under.
        Emit(text.substr(plainStart, at - plainStart), current(), startsLine);
        // The base alpha goes in once per entry, not once per level: a markup alpha of 0.8 over a
        // base of 0.5 gives 0.4 at any depth.
        if (push && depth < MaxDepth)
            stack[depth++] = color.WithAlpha(color.a * base.a);
        if (pop && depth > 0)
            --depth;
        at = close + 1;
        plainStart = at;
    }
    Emit(text.substr(plainStart), current(), startsLine);
    return _runs;
}

} // namespace Client
