/*
 * Checks how an input field cuts text to its character limit and which edits its listeners hear
 * about. The limit is applied before the new text is compared with the old, so text that is cut
 * back to the current content counts as no change.
 */
#include "platform/ui/InputField.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace UI;
using ::testing::ElementsAre;

namespace {

TEST(UiInputField, TheCharacterLimitCountsCharactersNotBytes) {
    struct Case {
        int Limit;
        const char* Typed;
        const char* Stored;
    };
    // A limit of 0 means no limit. In UTF-8 the three characters of "Ünï" take five bytes and each
    // dragon takes four, so a cut by bytes would fail here.
    const Case cases[] = {
        {0, "Vexor the Great", "Vexor the Great"},
        {5, "Vexor the Great", "Vexor"},
        {5, "Vex", "Vex"},
        {3, "Ünïcode", "Ünï"},
        {2, "\xF0\x9F\x90\x89\xF0\x9F\x90\xB2!", "\xF0\x9F\x90\x89\xF0\x9F\x90\xB2"}, // two dragons, never half of one
    };
    TestSupport::TestWorld T;
    for (const Case& c : cases) {
        auto& field = T.CreateWith<InputField>("name");
        field._characterLimit = c.Limit;
        field.SetContent(c.Typed);
        EXPECT_EQ(field.Content(), c.Stored) << c.Typed;
    }
}

TEST(UiInputField, ChangesAreNotifiedOnceAndEndEditHandsOverTheText) {
    TestSupport::TestWorld T;
    auto& field = T.CreateWith<InputField>("name");
    field._characterLimit = 4;
    std::vector<std::string> changes, ends;
    field.OnValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field.OnEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    field.SetContent("Rex");
    field.SetContent("Rexy!");
    field.SetContent("Rexy?"); // cut to the same text: no change
    // Leaves no entry in changes, yet EndEdit below still hands over this text.
    field.SetContentWithoutNotify("Bo");
    field.EndEdit();
    EXPECT_THAT(changes, ElementsAre("Rex", "Rexy"));
    EXPECT_THAT(ends, ElementsAre("Bo"));
}

} // namespace
