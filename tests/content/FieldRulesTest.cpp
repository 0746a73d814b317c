/*
 * Checks that one list of designer fields on a component drives both cloning a template and
 * reading the component from JSON. Two lantern components supply the lists, the second extending
 * the first. The cloning cases instantiate a template and compare values and links with the
 * original; the loading cases send JSON text and field rules through the fixture's Read, which
 * fills an existing component or throws. Bad data gives a ContentError, while a rule that does not
 * fit the type gives a std::logic_error.
 */
#include "content/FieldRules.h"

#include "content/ContentError.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

using namespace Content;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A component known only here: its list is all that cloning and reading know of it, so a field
// added to the list is copied and read with no other code.
class Lantern : public Core::Component {
public:
    int Charges = 1;
    float Brightness = 0.5f;
    bool Lit = false;
    std::string Label = "lamp";
    Core::Ref<Core::GameObject> Wick;   // inside the template: points into the copy
    Core::Ref<Core::GameObject> Beacon; // outside the template: stays
    std::vector<Core::Ref<Core::GameObject>> Sparks;
    int Flickers = 0; // runtime state, not listed: starts fresh

    // The strings are the JSON keys, and their order is the order in which DesignerKeys reports
    // them. A member left out of this list, such as Flickers, is neither cloned nor read.
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("Charges", &Lantern::Charges), Core::Field("Brightness", &Lantern::Brightness),
                            Core::Field("Lit", &Lantern::Lit), Core::Field("Label", &Lantern::Label),
                            Core::Field("Wick", &Lantern::Wick), Core::Field("Beacon", &Lantern::Beacon),
                            Core::Field("Sparks", &Lantern::Sparks));
    }
};

// Adds one field through a derived list: the base's fields come along.
class StormLantern : public Lantern {
public:
    int Shutters = 2;

    static constexpr auto DesignerFields() {
        // This static function hides the base's instead of overriding it, so the base list has to
        // be passed in by name. Without it a StormLantern would clone and read its Shutters alone.
        // Shutters comes after the base's fields in the combined order.
        return Core::Fields(Lantern::DesignerFields(), Core::Field("Shutters", &StormLantern::Shutters));
    }
};

class DesignerFieldsTest : public ::testing::Test {
protected:
    TestSupport::TestWorld T;

    template <typename L> void Read(L& lantern, const std::string& json, std::vector<FieldRule> rules = {}) {
        const JsonDocument document = JsonDocument::Parse(json, "lantern.json");
        // ReadDesignerFields returns a callable that does the reading when it is applied to the
        // lantern. It is applied within the same statement, while the document and the rules are
        // still alive.
        ReadDesignerFields<L>(JsonReader(document), rules)(lantern);
    }
};

TEST_F(DesignerFieldsTest, ACloneCopiesEveryListedFieldAndPointsInnerLinksIntoTheCopy) {
    Core::GameObject& tmpl = T.World.CreateTemplate("lantern");
    Core::GameObject& wick = T.World.CreateGameObject("wick", &tmpl);
    Core::GameObject& spark = T.World.CreateGameObject("spark", &tmpl);
    Core::GameObject& beacon = T.Create("beacon");
    auto& original = tmpl.AddComponent<StormLantern>();
    // The plain values set here differ from the type's defaults, so a field the clone missed would
    // show its default and fail below.
    original.Charges = 4;
    original.Brightness = 0.75f;
    original.Lit = true;
    original.Label = "storm";
    original.Shutters = 6;
    original.Wick = &wick;
    original.Beacon = &beacon;
    // The list mixes a link into the template with one outside it, so entries have to be judged
    // one by one: the spark is redirected into the copy and the beacon keeps its target.
    original.Sparks = {&spark, &beacon};
    original.Flickers = 9;

    Core::GameObject& copy = T.World.Instantiate(tmpl, {}, Core::Quaternion::Identity());
    const auto& lantern = *copy.GetComponent<StormLantern>();
    EXPECT_EQ(lantern.Charges, 4);
    EXPECT_EQ(lantern.Brightness, 0.75f);
    EXPECT_TRUE(lantern.Lit);
    EXPECT_EQ(lantern.Label, "storm");
    EXPECT_EQ(lantern.Shutters, 6);
    EXPECT_EQ(lantern.Flickers, 0);
    // The expected object is the copy's own child. Copying the pointer as it stands would leave
    // the clone tied to the template's wick.
    EXPECT_EQ(lantern.Wick.Get(), copy.FindChild("wick"));
    EXPECT_EQ(lantern.Beacon.Get(), &beacon);
    ASSERT_EQ(lantern.Sparks.size(), 2u);
    EXPECT_EQ(lantern.Sparks[0].Get(), copy.FindChild("spark"));
    EXPECT_EQ(lantern.Sparks[1].Get(), &beacon);
}

TEST_F(DesignerFieldsTest, ALinkToADestroyedObjectStaysAbsentInTheCopy) {
    Core::GameObject& tmpl = T.World.CreateTemplate("lantern");
    auto& original = tmpl.AddComponent<Lantern>();
    Core::GameObject& gone = T.Create("gone");
    original.Beacon = &gone;
    // The target goes before the template is instantiated, so cloning meets a link whose object no
    // longer exists and must not carry it over as a live one.
    T.World.Destroy(gone);

    Core::GameObject& copy = T.World.Instantiate(tmpl, {}, Core::Quaternion::Identity());
    EXPECT_FALSE(copy.GetComponent<Lantern>()->Beacon);
}

TEST_F(DesignerFieldsTest, TheLoaderReadsEveryPlainFieldByItsKeyAndLeavesOutTheRest) {
    Core::GameObject& holder = T.World.CreateTemplate("lantern");
    auto& lantern = holder.AddComponent<StormLantern>();
    Read(lantern, R"({"Charges": 3, "Brightness": 0.25, "Label": "read", "Shutters": 8})");
    EXPECT_EQ(lantern.Charges, 3);
    EXPECT_EQ(lantern.Brightness, 0.25f);
    EXPECT_FALSE(lantern.Lit); // left out: the type's default
    EXPECT_EQ(lantern.Label, "read");
    EXPECT_EQ(lantern.Shutters, 8);
    // Links are not plain values: the loader makes them itself.
    EXPECT_THAT(DesignerKeys<StormLantern>({}), ElementsAre("Charges", "Brightness", "Lit", "Label", "Shutters"));
    // A rule that reads Wick by kind brings its key in at its place in the field list, before
    // Shutters, and not at the end. Beacon and Sparks have no such rule and stay out.
    EXPECT_THAT(DesignerKeys<StormLantern>({{ReadByKind("Wick")}}),
                ElementsAre("Charges", "Brightness", "Lit", "Label", "Wick", "Shutters"));
}

TEST_F(DesignerFieldsTest, TheLoaderChecksEachFieldByItsRuleWithFileAndPointer) {
    struct Case {
        std::string Json;
        std::vector<FieldRule> Rules;
        // Compared as a substring, so a case may give just the start of a message: the first one
        // stops at "expected a whole" and leaves out the range.
        std::string Message;
    };
    // Where the rule list is empty, the field's C++ type does the refusing: Charges is an int, so
    // 1.5 fails, and Lit is a bool, so 1 fails. In the last case the rule makes Brightness
    // required, so an empty object no longer falls back to the default.
    const std::vector<Case> cases = {
        {R"({"Charges": -1})", {{"Charges", NumberRange::AtLeast(0)}}, "lantern.json: /Charges: expected a whole"},
        {R"({"Charges": 1.5})", {}, "lantern.json: /Charges: expected a whole number"},
        {R"({"Lit": 1})", {}, "lantern.json: /Lit: expected true or false"},
        {R"({"Label": "two words"})", {NameField("Label")}, "lantern.json: /Label: expected a name"},
        {R"({"Label": ""})", {TextField("Label")}, "lantern.json: /Label: expected a non-empty string"},
        {R"({})", {RequiredField("Brightness", NumberRange::Above(0))}, "lantern.json: /Brightness: missing"},
    };
    Core::GameObject& holder = T.World.CreateTemplate("lantern");
    auto& lantern = holder.AddComponent<Lantern>();
    for (const Case& c : cases) {
        try {
            Read(lantern, c.Json, c.Rules);
            // Reached when Read did not throw. ADD_FAILURE records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.Json << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.Message)) << c.Json;
        }
    }
}

TEST_F(DesignerFieldsTest, ARuleForAFieldTheTypeDoesNotListIsRefused) {
    Core::GameObject& holder = T.World.CreateTemplate("lantern");
    auto& lantern = holder.AddComponent<Lantern>();
    // The rule says "Charge" where the field is "Charges". The JSON is an empty object, so the
    // refusal comes from the rule itself, and its type sets a mistake in code apart from a
    // ContentError about data.
    EXPECT_THROW(Read(lantern, "{}", {{"Charge", NumberRange::AtLeast(0)}}), std::logic_error);
}

} // namespace
