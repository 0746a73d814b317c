/*
 * Checks that Menu::VersionDisplayer writes its version with a leading "v" in its first frame, and
 * with an empty version logs an error and leaves the text alone.
 */
#include "menu/VersionDisplayer.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class VersionDisplayerTest : public TestSupport::WorldTest {
protected:
    Core::GameObject& object = T.Create("Version");
    // Initialised from the member above, so the two must keep this order.
    UI::Text& text = object.AddComponent<UI::Text>();

    void Show(const std::string& version) {
        auto& displayer = object.AddComponent<Menu::VersionDisplayer>();
        // Both fields must be set before the frame in which the component starts.
        displayer._versionText = &text;
        displayer._version = version;
        T.StepFrame();
    }
};

TEST_F(VersionDisplayerTest, ShowsTheVersionItWasGiven) {
    Show("0.1.0");
    EXPECT_EQ(text.Content(), "v0.1.0");
}

TEST_F(VersionDisplayerTest, WithoutAVersionItReportsAndLeavesTheText) {
    text.SetContent("version");
    Core::LogCapture log;
    Show("");
    EXPECT_EQ(text.Content(), "version");
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "no version"));
}

} // namespace
