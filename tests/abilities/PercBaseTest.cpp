/*
 * Checks how a perk switches on and off and how it finds the character it belongs to. A probe perk
 * records its switching hooks together with the flag they see, so the order of steps can be
 * compared as text. One table runs sequences of calls and compares steps, warnings and final flag.
 * A second table puts the character on the parent, on the perk's own object or nowhere, and lets
 * one frame run the perk's start.
 */
#include "characters/actions/PercBase.h"

#include "characters/Character.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Abilities::PercBase;
using TestSupport::WorldTest;

// Journals its own switching steps; optionally switches itself off again while enabling.
class ProbePerc : public PercBase {
public:
    std::vector<std::string> Steps;
    bool DisableWhileEnabling = false;

    PercMission Mission() const override { return PercMission::Help; }

protected:
    // The hook reads the flag itself, which pins its order: already raised when this hook runs,
    // already lowered when OnPercDisable runs.
    void OnPercEnable() override {
        Steps.push_back(IsEnabled() ? "enable (flag on)" : "enable (flag off)");
        // This re-enters the switching code while EnablePerc is still running. The step is
        // recorded first, so "enable" stays ahead of "disable" in Steps.
        if (DisableWhileEnabling)
            DisablePerc();
    }
    void OnPercDisable() override { Steps.push_back(IsEnabled() ? "disable (flag on)" : "disable (flag off)"); }
};

enum Switch { On, Off };

// A rejected call leaves no entry in Steps and shows up in Warnings instead.
struct SwitchCase {
    const char* Name;
    std::vector<Switch> Calls;
    std::vector<std::string> Steps;
    std::vector<std::string> Warnings;
    bool EndsEnabled;
};

class PercSwitching : public WorldTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PercSwitching, SwitchesOnceEachWayAndWarnsOtherwise) {
    Core::LogCapture log;
    auto& perc = T.CreateWith<ProbePerc>("Perc");
    for (Switch call : GetParam().Calls)
        call == On ? perc.EnablePerc() : perc.DisablePerc();
    EXPECT_EQ(perc.Steps, GetParam().Steps);
    EXPECT_EQ(log.Messages(Core::LogLevel::Warning), GetParam().Warnings);
    EXPECT_EQ(perc.IsEnabled(), GetParam().EndsEnabled);
}

const std::string TwiceOn = "Perc can't be enabled more than once";
const std::string TwiceOff = "Perc can't be disabled more than once";

// In OffTwice the first two calls record one step each; the third finds the perk off, so it adds
// one TwiceOff warning and no step.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercSwitching,
    ::testing::Values(SwitchCase{"OnThenOff", {On, Off}, {"enable (flag on)", "disable (flag off)"}, {}, false},
                      SwitchCase{"OnTwice", {On, On}, {"enable (flag on)"}, {TwiceOn}, true},
                      SwitchCase{"OffWhileOff", {Off}, {}, {TwiceOff}, false},
                      SwitchCase{
                          "OffTwice", {On, Off, Off}, {"enable (flag on)", "disable (flag off)"}, {TwiceOff}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WorldTest, PercMaySwitchItselfOffWhileEnabling) {
    Core::LogCapture log;
    auto& perc = T.CreateWith<ProbePerc>("Perc");
    perc.DisableWhileEnabling = true;
    perc.EnablePerc();
    EXPECT_EQ(perc.Steps, (std::vector<std::string>{"enable (flag on)", "disable (flag off)"}));
    // Once the nested DisablePerc has run, the outer EnablePerc must not raise the flag again on
    // its way out.
    EXPECT_FALSE(perc.IsEnabled());
    EXPECT_TRUE(log.Messages(Core::LogLevel::Warning).empty());
}

struct OwnerCase {
    const char* Name;
    bool OnParent;
    bool OnItself;
    bool Found;
};

class PercStart : public WorldTest, public ::testing::WithParamInterface<OwnerCase> {};

// A perk finds its character at start (parent first), then enables itself if it is asked to.
TEST_P(PercStart, FindsItsOwnerThenEnablesOnStart) {
    const OwnerCase& c = GetParam();
    Core::LogCapture log;
    Core::GameObject& parent = T.Create("Parent");
    Characters::Character* onParent = c.OnParent ? &parent.AddComponent<Characters::Character>() : nullptr;
    Core::GameObject& holder = T.Create("Holder", &parent);
    // The holder is inactive while it is assembled, so _enableOnStart is set before the perk can
    // start.
    holder.SetActive(false);
    Characters::Character* onItself = c.OnItself ? &holder.AddComponent<Characters::Character>() : nullptr;
    auto& perc = holder.AddComponent<ProbePerc>();
    perc._enableOnStart = true;
    holder.SetActive(true);
    EXPECT_FALSE(perc.IsEnabled()) << "not before its start";

    T.StepFrame();

    // With a character on both objects the parent's is expected; in the Nowhere case both pointers
    // are null, and so is the expected owner.
    EXPECT_EQ(perc.CurrentCharacter.Get(), onParent ? onParent : onItself);
    EXPECT_EQ(perc.IsEnabled(), c.Found);
    EXPECT_EQ(log.Contains(Core::LogLevel::Error, "Character component was not found, perc can't operate."), !c.Found);
}

INSTANTIATE_TEST_SUITE_P(Cases, PercStart,
                         ::testing::Values(OwnerCase{"ParentWins", true, true, true},
                                           OwnerCase{"OwnObject", false, true, true},
                                           OwnerCase{"Nowhere", false, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
