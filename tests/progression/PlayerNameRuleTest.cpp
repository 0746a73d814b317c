/*
 * Runs a table of names through PlayerNameRule::Problem, which returns an empty text for a name
 * that is taken and otherwise a reason.
 */
#include "progression/PlayerNameRule.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Progression::PlayerNameRule;

TEST(PlayerNameRule, TakesPrintableNamesOfOneToTwentyFourCharacters) {
    struct Case {
        std::string Name;
        std::string Problem; // a part of the reason; empty: the name is taken
    };
    // Length counts characters, so two-byte letters do not use up the limit faster. Spaces alone
    // count as empty. U+0085 is a control character although UTF-8 spends two bytes on it, and
    // cut, overlong and surrogate sequences are refused as bad UTF-8.
    const Case cases[] = {
        {"Bob", ""},
        {"x", ""},
        {"Player 1234", ""},
        {std::string(24, 'a'), ""},
        {"Zoë et Anaïs, 24 signes!", ""}, // 24 characters, more bytes
        {"怪物の王様", ""},
        {"", "empty"},
        {"    ", "empty"},
        {std::string(25, 'a'), "25 characters"},
        {"tab\there", "control"},
        {"bell\a", "control"},
        {"del\x7f", "control"},
        {"c1\xc2\x85", "control"},
        {"\xff\xfe", "UTF-8"},
        {"cut\xc3", "UTF-8"},
        {"overlong\xc0\xaf", "UTF-8"},
        {"surrogate\xed\xa0\x80", "UTF-8"},
    };
    for (const Case& c : cases) {
        const std::string problem = PlayerNameRule::Problem(c.Name);
        if (c.Problem.empty())
            EXPECT_EQ(problem, "") << c.Name;
        else
            EXPECT_NE(problem.find(c.Problem), std::string::npos) << c.Name << ": " << problem;
    }
}

} // namespace
