/*
 * Checks how marked-up text is cut into runs, each with its text, its tint and whether it starts a
 * line. The tests parse through one helper against a half-transparent white base. They cover
 * nested colours, tags that are dropped or left as text, and line breaks.
 */
#include "client/RichText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Client::RichText;
using Media::Color;

namespace {

// An alpha below 1 lets the tests see that a tag's colour is multiplied by the base's alpha.
constexpr Color Base{1, 1, 1, 0.5f};

struct Piece {
    std::string Text;
    Media::Color Tint;
    bool StartsLine;
};

// Copies each run into a string of its own while the parser still exists, so the result can
// outlive it.
std::vector<Piece> Parse(const std::string& text) {
    RichText rich;
    std::vector<Piece> runs;
    for (const Client::TextRun& run : rich.Parse(text, Base))
        runs.push_back({std::string(run.Text), run.Color, run.StartsLine});
    return runs;
}

::testing::AssertionResult Same(const Color& a, const Color& b) {
    // Slightly less than one 8-bit step (1 / 255 is about 0.0039), so a channel that is off by one
    // step fails.
    const auto near = [](float x, float y) { return std::abs(x - y) < 0.003f; };
    if (near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                         << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
    const auto runs = Parse("Kills <#64b0ef>/ 12</color>!");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Text, "Kills ");
    EXPECT_TRUE(Same(runs[0].Tint, Base));
    EXPECT_EQ(runs[1].Text, "/ 12");
    // The markup's colour, faded with the text as a whole.
    EXPECT_TRUE(Same(runs[1].Tint, {0x64 / 255.0f, 0xb0 / 255.0f, 0xef / 255.0f, 0.5f}));
    EXPECT_EQ(runs[2].Text, "!");
    EXPECT_TRUE(Same(runs[2].Tint, Base));
}

TEST(RichText, TagsNestAndNamedColoursAndAlphaWork) {
    const auto runs = Parse("<color=red>a<#00ff0080>b</color>c</color>d");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(Same(runs[0].Tint, {1, 0, 0, 0.5f}));
    // The tag's own alpha, 128 / 255, times the base's 0.5 gives about 0.25.
    EXPECT_TRUE(Same(runs[1].Tint, {0, 1, 0, 0x80 / 255.0f * 0.5f}));
    // Closing the inner tag goes back to the red around it, not to the base.
    EXPECT_TRUE(Same(runs[2].Tint, {1, 0, 0, 0.5f}));
    EXPECT_TRUE(Same(runs[3].Tint, Base));
}

TEST(RichText, WhatIsNoTagStaysText) {
    struct Case {
        const char* Input;
        const char* Shown;
    };
    const Case cases[] = {
        {"a < b > c", "a < b > c"}, // not a tag
        {"<#12>x", "<#12>x"},       // too short for a colour
        {"<#ff0000 unclosed", "<#ff0000 unclosed"},
        {"<b>bold</b> <size=40>big</size>", "bold big"}, // style tags are dropped
        {"</color>stray", "stray"},                      // a closing tag with nothing open changes nothing
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const Piece& run : Parse(c.Input))
            shown += run.Text;
        EXPECT_EQ(shown, c.Shown) << c.Input;
    }
}

TEST(RichText, LineBreaksStartNewLinesAndKeepEmptyOnes) {
    const auto runs = Parse("Stage cleared\n<#ffcc00>1</color>/3\n\nend");
    // Three breaks make four lines. The second holds two runs, and the blank one still gets an
    // empty run, hence five.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_TRUE(runs[0].StartsLine);
    EXPECT_EQ(runs[1].Text, "1");
    EXPECT_TRUE(runs[1].StartsLine);
    EXPECT_EQ(runs[2].Text, "/3");
    EXPECT_FALSE(runs[2].StartsLine);
    EXPECT_EQ(runs[3].Text, "");
    EXPECT_TRUE(runs[3].StartsLine);
    EXPECT_EQ(runs[4].Text, "end");
    EXPECT_TRUE(runs[4].StartsLine);
}

} // namespace
