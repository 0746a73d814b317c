/*
 * Checks how a typed console line turns into a handler call, a returned result and a log entry.
 * The fixture registers one command that takes an integer and one that takes nothing, and both
 * handlers only record that they ran, so a test can compare result, calls and captured log for the
 * same line. That console has no world. The owner tests build theirs on a world, where a command
 * can be tied to a game object and the console itself is looked up through the world.
 */
#include "platform/sdk/DebugConsole.h"

#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using SDK::DebugConsole;

namespace {

class DebugConsoleTest : public ::testing::Test {
protected:
    // Declared before the console, so it is constructed first and destroyed last and the capture
    // spans the console's whole life.
    Core::LogCapture log;
    DebugConsole console;
    // Keeps the value and order of the handler runs, so a rejected line must leave it empty.
    std::vector<int> expCalls;
    int pings = 0;

    void SetUp() override {
        // The handler's parameter list decides what the command accepts: an int parameter means
        // one integer argument, an empty list means none.
        console.RegisterCommand("add.exp", "Add exp to target", [this](int exp) { expCalls.push_back(exp); });
        console.RegisterCommand("ping", "Answer", [this] { ++pings; });
    }
};

TEST_F(DebugConsoleTest, ParsesTheLineAndRunsTheHandlerOnlyWhenTheArgumentsFit) {
    struct Case {
        const char* Line;
        bool Ok;
        const char* Message; // the error line; empty on success
        std::vector<int> Exp;
        int Pings;
    };
    // Names are case sensitive, and spaces and tabs both separate words. 3000000000 is above the
    // 32-bit maximum of 2147483647, so it is refused like any other bad integer instead of
    // wrapping to a negative number.
    const Case cases[] = {
        {"add.exp 42", true, "", {42}, 0},
        {"  add.exp\t -7  ", true, "", {-7}, 0},
        {"add.exp +5", true, "", {5}, 0},
        {"ping", true, "", {}, 1},
        {"add.exp", false, "Command 'add.exp' needs an integer argument", {}, 0},
        {"add.exp 1 2", false, "Command 'add.exp' takes one integer argument, got 2", {}, 0},
        {"add.exp ten", false, "Command 'add.exp' needs an integer argument, got 'ten'", {}, 0},
        {"add.exp 4.5", false, "Command 'add.exp' needs an integer argument, got '4.5'", {}, 0},
        {"add.exp 3000000000", false, "Command 'add.exp' needs an integer argument, got '3000000000'", {}, 0},
        {"add.exp -", false, "Command 'add.exp' needs an integer argument, got '-'", {}, 0},
        {"ping 3", false, "Command 'ping' takes no argument", {}, 0},
        {"add.Exp 1", false, "Unknown command 'add.Exp'; \"help\" lists the commands", {}, 0},
        {"   ", false, "No command given; \"help\" lists the commands", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        // The rows share one console and one set of recorders. Without this reset the 42 of the
        // first row would still be there when the second expects only -7.
        expCalls.clear();
        pings = 0;
        log.Clear();
        const SDK::ConsoleResult result = console.Execute(c.Line);
        EXPECT_EQ(result.Ok, c.Ok);
        EXPECT_EQ(result.Message, c.Message);
        EXPECT_EQ(expCalls, c.Exp);
        EXPECT_EQ(pings, c.Pings);
        // Every failure is one error line in the log, and success writes none.
        EXPECT_EQ(log.Messages(Core::LogLevel::Error),
                  c.Ok ? std::vector<std::string>{} : std::vector<std::string>{c.Message});
    }
}

TEST_F(DebugConsoleTest, HelpListsEveryCommandByNameWithItsArgumentAndIndentedDescription) {
    // Registered last yet listed first, because the order is by name. The newline that ends this
    // description must not add an empty line to the help.
    console.RegisterCommand("add.buff", "0-Bomb\n1-DOT\n", [](int) {});
    const std::string expected = "add.buff <int>\n"
                                 "    0-Bomb\n"
                                 "    1-DOT\n"
                                 "add.exp <int>\n"
                                 "    Add exp to target\n"
                                 "ping\n"
                                 "    Answer\n";
    EXPECT_EQ(console.Help(), expected);
    const SDK::ConsoleResult result = console.Execute("help");
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.Message, expected);
}

TEST_F(DebugConsoleTest, AThrowingHandlerGivesOneErrorLineAndTheConsoleGoesOn) {
    // The exception has to stop inside Execute and come back as a failed result carrying its text;
    // the ping afterwards shows that the console still works.
    console.RegisterCommand("add.aspeed.perc", "9", [] { throw std::logic_error("Not stats for attack speed"); });
    const SDK::ConsoleResult failed = console.Execute("add.aspeed.perc");
    EXPECT_FALSE(failed.Ok);
    EXPECT_EQ(failed.Message, "Command 'add.aspeed.perc' failed: Not stats for attack speed");
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "Not stats for attack speed"));
    EXPECT_TRUE(console.Execute("ping").Ok);
    EXPECT_EQ(pings, 1);
}

TEST_F(DebugConsoleTest, RefusesNamesItCouldNotParseOrThatShadowHelp) {
    // An empty name can never be typed, "add exp" would be split into a command and its argument,
    // and "help" is already answered by the console.
    for (const char* name : {"", "add exp", "help"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(console.RegisterCommand(name, "x", [] {}));
        EXPECT_FALSE(console.HasCommand(name));
    }
    // One error for each of the three refused names, which also means that the fixture's own
    // registrations logged none.
    EXPECT_EQ(log.Messages(Core::LogLevel::Error).size(), 3u);
}

// A command tied to a component of an unloaded scene must never run on it; the component of the
// next scene registering the same name takes the command over.
TEST(DebugConsoleOwners, ACommandGoesWithItsOwnerAndANewerRegistrationReplacesTheOlder) {
    Core::LogCapture log;
    TestSupport::TestWorld T;
    DebugConsole console(T.World);
    ASSERT_EQ(DebugConsole::Of(T.World), &console);
    Core::GameObject& first = T.Create("first");
    Core::GameObject& second = T.Create("second");
    std::vector<std::string> calls;
    console.RegisterCommand(
        "add.exp", "old", [&](int) { calls.push_back("first"); }, &first);
    console.RegisterCommand(
        "add.exp", "new", [&](int) { calls.push_back("second"); }, &second);
    // The second registration replaced the first under the same name instead of adding another
    // entry.
    ASSERT_EQ(console.Commands().size(), 1u);
    EXPECT_EQ(console.Commands()[0].Description, "new");
    EXPECT_TRUE(console.Execute("add.exp 1").Ok);

    // Destroying the owner takes its command along. The older command does not come back, although
    // its owner "first" still exists.
    T.World.Destroy(second);
    EXPECT_FALSE(console.HasCommand("add.exp"));
    EXPECT_EQ(console.Help(), "");
    EXPECT_FALSE(console.Execute("add.exp 1").Ok);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST(DebugConsoleOwners, AConsoleLeavesItsWorldWhenItGoes) {
    // The inner block ends the console before the world, so a pointer left behind in the world
    // would show up in the lookup.
    TestSupport::TestWorld T;
    { DebugConsole console(T.World); }
    EXPECT_EQ(DebugConsole::Of(T.World), nullptr);
}

} // namespace
