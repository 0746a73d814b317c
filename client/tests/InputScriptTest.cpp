/*
 * Follows scripted input from JSON text to window events. Parsing turns the lines into an
 * InputScript ordered by frame, the script is moved into a ScriptPlayer, and each Step fills a
 * FrameInput with that frame's SDL events. Clicks name a widget instead of a point, so Step also
 * takes a UiDump, and the last test pins how that dump picks its target. A line that cannot be
 * parsed or played makes the call return false, with an error that begins with the script's name
 * and line number.
 */
#include "client/InputScript.h"

#include "client/ScriptPlayer.h"
#include "client/UiDump.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using Client::InputScript;
using Client::ScriptInput;

// The name passed here is the prefix that the error checks below expect, so change them together.
bool Parse(const std::string& text, InputScript& script, std::string& error) {
    std::istringstream in(text);
    return script.Parse(in, "s.jsonl", error);
}

TEST(InputScript, ReadsEveryKindOfLineInFrameOrder) {
    InputScript script;
    std::string error;
    // Seven lines give five inputs, because the comment and the blank line yield none. The click
    // at frame 9 is written first but must come out last.
    ASSERT_TRUE(Parse("# lobby\n"
                      "{\"frame\":9,\"click\":\"Battle!\"}\n"
                      "\n"
                      "{\"frame\":2,\"key\":\"Return\",\"down\":true}\n"
                      "{\"frame\":2,\"mouse\":[10,20.5],\"button\":\"right\",\"down\":false}\n"
                      "{\"frame\":3,\"text\":\"Tester\"}\n"
                      "{\"frame\":4,\"console\":\"add.exp 100\"}\n",
                      script, error))
        << error;
    const auto& inputs = script.Inputs();
    ASSERT_EQ(inputs.size(), 5u);
    EXPECT_EQ(inputs[0].What, ScriptInput::Kind::Key);
    EXPECT_EQ(inputs[0].Line, 4);
    EXPECT_EQ(inputs[0].Down, true);
    EXPECT_EQ(inputs[1].What, ScriptInput::Kind::Mouse); // same frame: as written
    EXPECT_FLOAT_EQ(inputs[1].Position.y, 20.5f);
    EXPECT_EQ(inputs[1].Button, "right");
    EXPECT_EQ(inputs[1].Down, false);
    EXPECT_EQ(inputs[2].Value, "Tester");
    EXPECT_EQ(inputs[3].What, ScriptInput::Kind::Console);
    EXPECT_EQ(inputs[4].What, ScriptInput::Kind::Click);
    EXPECT_EQ(inputs[4].Value, "Battle!");
}

TEST(InputScript, ABadLineIsNamedWithItsFileAndNumber) {
    const struct {
        const char* Line;
        const char* Says;
    } cases[] = {
        {"{\"frame\":1,\"key\":\"W\"", "not valid JSON"},
        {"[1,2]", "JSON object"},
        {"{\"key\":\"W\"}", "\"frame\""},
        {"{\"frame\":-1,\"key\":\"W\"}", "\"frame\""},
        {"{\"frame\":1.5,\"key\":\"W\"}", "\"frame\""},
        {"{\"frame\":1}", "exactly one"},
        {"{\"frame\":1,\"key\":\"W\",\"click\":\"Go\"}", "exactly one"},
        {"{\"frame\":1,\"key\":\"NoSuchKey\"}", "unknown key"},
        {"{\"frame\":1,\"key\":\"W\",\"down\":1}", "\"down\""},
        {"{\"frame\":1,\"click\":\"\"}", "non-empty"},
        {"{\"frame\":1,\"mouse\":[1]}", "[x, y]"},
        {"{\"frame\":1,\"mouse\":[1,2],\"button\":\"thumb\"}", "\"button\""},
        {"{\"frame\":1,\"click\":\"Go\",\"down\":true}", "\"down\" goes with"},
        {"{\"frame\":1,\"text\":\"a\",\"button\":\"left\"}", "\"button\" goes with"},
        {"{\"frame\":1,\"key\":\"W\",\"press\":true}", "unknown field \"press\""},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        // Every bad line follows a good one. That makes the expected number 2, and lets Empty()
        // below show that a failed parse keeps nothing, not even the good line.
        EXPECT_FALSE(Parse(std::string("{\"frame\":0,\"key\":\"W\"}\n") + c.Line + "\n", script, error)) << c.Line;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("s.jsonl:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.Says), std::string::npos) << c.Line << " -> " << error;
        EXPECT_TRUE(script.Empty());
    }
}

TEST(InputScript, AMissingFileSaysSo) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Load("/nonexistent/script.jsonl", error));
    EXPECT_NE(error.find("/nonexistent/script.jsonl"), std::string::npos);
}

// Y and the size are fixed, so a widget's middle is always 25 to the right of x and 10 from Y.
Client::UiWidget Widget(const char* kind, const char* text, const char* name, float x, bool interactable) {
    Client::UiWidget w;
    w.Kind = kind;
    w.Text = text;
    w.Name = name;
    w.X = x;
    w.Y = 100;
    w.Width = 50;
    w.Height = 20;
    w.Interactable = interactable;
    return w;
}

TEST(ScriptPlayer, ClicksAimAtTheWidgetAndTapsReleaseNextFrame) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(Parse("{\"frame\":1,\"click\":\"Batt\"}\n{\"frame\":1,\"key\":\"Escape\"}\n"
                      "{\"frame\":3,\"click\":\"Gone\"}\n",
                      script, error));
    Client::UiDump ui;
    ui.Add(Widget("text", "Battle!", "Label", 0, false));
    // Carries the same text as the label added before it, so only being interactable can make the
    // click choose it.
    ui.Add(Widget("button", "Battle!", "BattleButton", 200, true));
    Client::ScriptPlayer player(std::move(script));
    Client::ScriptPlayer::FrameInput in;
    // Frames are stepped one after another with the same player and the same FrameInput. The
    // player remembers the releases it owes, and each Step replaces the events of the one before.
    ASSERT_TRUE(player.Step(0, ui, in, error));
    EXPECT_TRUE(in.Events.empty());
    ASSERT_TRUE(player.Step(1, ui, in, error));
    // The click gives a move and a press. The key line has no "down", so it is a tap: pressed now,
    // released at frame 2.
    ASSERT_EQ(in.Events.size(), 3u); // move, press, key
    EXPECT_EQ(in.Events[0].type, SDL_MOUSEMOTION);
    EXPECT_EQ(in.Events[0].motion.x, 225); // the button's middle, not the text's
    EXPECT_EQ(in.Events[1].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(in.Events[2].type, SDL_KEYDOWN);
    EXPECT_EQ(in.Events[2].key.keysym.scancode, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(player.LeftDown());
    ASSERT_TRUE(player.Step(2, ui, in, error));
    ASSERT_EQ(in.Events.size(), 2u);
    EXPECT_EQ(in.Events[0].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(in.Events[1].type, SDL_KEYUP);
    EXPECT_FALSE(player.LeftDown());
    // The frame 3 click matches no widget's text or name, so the step itself fails.
    EXPECT_FALSE(player.Step(3, ui, in, error));
    EXPECT_EQ(error, "s.jsonl:3: no interactable widget \"Gone\" on screen at frame 3");
}

TEST(ScriptPlayer, LongTextIsTypedInWholeCharacters) {
    InputScript script;
    std::string error;
    // In UTF-8 each word takes 7 bytes, so five words and four spaces make 39 and need at least
    // two events.
    const std::string text = "Tëster Tëster Tëster Tëster Tëster"; // over one event's 31 bytes
    ASSERT_TRUE(Parse("{\"frame\":0,\"text\":\"" + text + "\"}\n", script, error));
    Client::ScriptPlayer player(std::move(script));
    Client::ScriptPlayer::FrameInput in;
    ASSERT_TRUE(player.Step(0, Client::UiDump{}, in, error));
    ASSERT_GE(in.Events.size(), 2u);
    std::string typed;
    // Joined in event order, the pieces must give the text back with nothing lost or repeated.
    for (const SDL_Event& e : in.Events)
        typed += e.text.text;
    EXPECT_EQ(typed, text);
}

TEST(UiDump, ClickTargetsPreferAWholeTextOrNameOverAStart) {
    Client::UiDump ui;
    ui.Add(Widget("button", "Stage 3", "Stage", 0, true));
    ui.Add(Widget("button", "Stage", "Other", 60, false));
    ui.Add(Widget("button", "Go", "Stage tab", 120, true));
    ASSERT_NE(ui.FindClickTarget("Stage tab"), nullptr);
    EXPECT_EQ(ui.FindClickTarget("Stage tab")->X, 120);
    // The second widget's whole text matches but it is not interactable, and the third's name
    // merely starts with the word.
    EXPECT_EQ(ui.FindClickTarget("Stage")->X, 0); // by name, interactable only
    EXPECT_EQ(ui.FindClickTarget("Stage 3")->X, 0);
    // Both interactable "Stage" widgets start this way, and the one added first is expected.
    EXPECT_EQ(ui.FindClickTarget("St")->X, 0);
    EXPECT_EQ(ui.FindClickTarget("Nothing"), nullptr);
}

} // namespace
