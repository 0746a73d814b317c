/*
 * Pins the exact order in which the state graph calls conditions and actions. Scripted conditions
 * and Recorded actions append their name and the call to a journal owned by the fixture. A test
 * enters a state through SwitchState, ticks it through OnState and compares the journal with a
 * full expected list, so a missing, extra or reordered call fails alike. The journal is cleared
 * between steps; otherwise the calls made on entering would mix with those of the tick.
 */
#include "ai/AiInput.h"
#include "ai/graph/AiAction.h"
#include "ai/graph/AiCondition.h"
#include "ai/graph/AiState.h"
#include "ai/graph/AiTransition.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using AI::AiInput;
using AI::AiState;
using AI::AiTransition;
using Math = AI::AiTransition::TConditionsMath;
using Journal = std::vector<std::string>;

// Answers what it is told and writes every call down.
class Scripted : public AI::AiCondition {
public:
    Scripted(std::string name, bool answer, Journal& journal)
        : AiCondition(true), Answer(answer), _name(std::move(name)), _journal(&journal) {}
    bool Answer;
    std::string ToString() const override { return _name; }
    // The call is noted before the answer is given, so a condition missing from the journal was
    // never asked, whatever it would have answered.
    bool Check(AiInput&) override {
        _journal->push_back(_name + ".Check");
        return Answer;
    }
    void OnStateEnter(AiInput&) override { _journal->push_back(_name + ".Enter"); }
    void OnStateExit(AiInput&) override { _journal->push_back(_name + ".Exit"); }

private:
    std::string _name;
    Journal* _journal;
};

class Recorded : public AI::AiAction {
public:
    Recorded(std::string name, Journal& journal) : _name(std::move(name)), _journal(&journal) {}
    void OnState(AiInput&) override { _journal->push_back(_name + ".OnState"); }
    void OnStateEnter(AiInput&) override { _journal->push_back(_name + ".Enter"); }
    void OnStateExit(AiInput&) override { _journal->push_back(_name + ".Exit"); }

private:
    std::string _name;
    Journal* _journal;
};

// The machine needs only the controller's switch, so the controller never wakes up here.
class AiStateMachineTest : public ::testing::Test {
protected:
    // The object is switched off before the controller is added; adding it to an active object
    // would wake it without the partners it looks for.
    AiStateMachineTest() {
        Core::GameObject& object = T.Create("Bot");
        object.SetActive(false);
        Ai = &object.AddComponent<AiInput>();
    }
    Journal journal;
    TestSupport::TestWorld T;
    AiInput* Ai = nullptr;
};

// One row of the combination table. The size of Answers decides how many conditions are built, and
// the one at index i is named "c" plus i. Calls lists the checks expected in order, so a condition
// absent from it must have been skipped.
struct MathCase {
    const char* Name;
    Math Combination;
    std::vector<bool> Answers;
    bool Expected;
    Journal Calls;
};

// CheckConditions is called directly, without entering any state. With And over {false, true} the
// answer is settled at c0, so c1 must not appear in the journal. With no conditions the two
// combinations part ways: And holds at once, while Or can never hold.
TEST_F(AiStateMachineTest, ConditionsCombineWithEarlyExit) {
    const std::vector<MathCase> cases = {
        {"empty And fires", Math::And, {}, true, {}},
        {"empty Or never fires", Math::Or, {}, false, {}},
        {"And stops at the first false", Math::And, {false, true}, false, {"c0.Check"}},
        {"And of trues", Math::And, {true, true}, true, {"c0.Check", "c1.Check"}},
        {"Or stops at the first true", Math::Or, {false, true, false}, true, {"c0.Check", "c1.Check"}},
        {"Or of falses", Math::Or, {false, false}, false, {"c0.Check", "c1.Check"}},
    };
    for (const MathCase& c : cases) {
        journal.clear();
        // Conditions are passed on as raw pointers, so each gets its own heap block: growing a
        // vector of plain objects would move them and leave the earlier pointers dangling. The
        // owners are declared before the transition and therefore outlive it.
        std::vector<std::unique_ptr<Scripted>> owned;
        std::vector<AI::AiCondition*> conditions;
        for (size_t i = 0; i < c.Answers.size(); ++i) {
            owned.push_back(std::make_unique<Scripted>("c" + std::to_string(i), c.Answers[i], journal));
            conditions.push_back(owned.back().get());
        }
        AiState target("Target", 0, 0);
        AiTransition transition(target, c.Combination, conditions);
        EXPECT_EQ(transition.CheckConditions(*Ai), c.Expected) << c.Name;
        EXPECT_EQ(journal, c.Calls) << c.Name;
    }
}

// The first transition that holds wins; the old state's actions get no tick, the new state is
// entered at once and ticked only from the next tick on.
TEST_F(AiStateMachineTest, FirstMatchingTransitionSwitchesWithinTheTick) {
    // The two numbers match what is added below: one action and three transitions for From, one of
    // each for To.
    AiState from("From", 1, 3);
    AiState to("To", 1, 1);
    AiState other("Other", 0, 0);
    Scripted no("no", false, journal), first("first", true, journal), second("second", true, journal);
    Scripted guard("guard", false, journal);
    Recorded fromAction("fromAction", journal), toAction("toAction", journal);
    from.AddAction(fromAction);
    from.AddTransition({other, Math::And, {&no}});
    from.AddTransition({to, Math::Or, {&first}});
    from.AddTransition({other, Math::Or, {&second}});
    to.AddAction(toAction);
    to.AddTransition({from, Math::Or, {&guard}});

    Ai->SwitchState(from);
    // Entering a state reaches the conditions of all its transitions first, in the order they were
    // added, and its actions after that.
    EXPECT_EQ(journal, (Journal{"no.Enter", "first.Enter", "second.Enter", "fromAction.Enter"}));

    journal.clear();
    // "no" answers false and rules out the first transition; "first" answers true and fires the
    // second. The third is never tested, yet its condition still gets an Exit, because it was
    // entered along with the others.
    from.OnState(*Ai);
    EXPECT_EQ(Ai->ActiveState(), &to);
    EXPECT_EQ(journal, (Journal{"no.Check", "first.Check", "no.Exit", "first.Exit", "second.Exit", "fromAction.Exit",
                                "guard.Enter", "toAction.Enter"}));

    journal.clear();
    Ai->ActiveState()->OnState(*Ai);
    // The guard is asked before the action runs. It answers false, so the bot stays in To and the
    // action gets its first tick.
    EXPECT_EQ(journal, (Journal{"guard.Check", "toAction.OnState"}));
}

// A state keeps all its transitions' conditions in one list; each transition must test exactly
// its own run of it.
TEST_F(AiStateMachineTest, EachTransitionTestsOnlyItsOwnConditions) {
    AiState from("From", 0, 3);
    AiState first("First", 0, 0), second("Second", 0, 0), third("Third", 0, 0);
    // The answers are picked so that a wrong boundary changes the outcome. If the first transition
    // tested a alone, And would hold and lead to First; if the second reached on to e, Or would
    // hold and lead to Second. Only exact runs of two, two and one conditions end in Third.
    Scripted a("a", true, journal), b("b", false, journal), c("c", false, journal), d("d", false, journal);
    Scripted e("e", true, journal);
    from.AddTransition({first, Math::And, {&a, &b}});
    from.AddTransition({second, Math::Or, {&c, &d}});
    from.AddTransition({third, Math::And, {&e}});
    EXPECT_EQ(from.TransitionCount(), 3);
    Ai->SwitchState(from);
    EXPECT_EQ(journal, (Journal{"a.Enter", "b.Enter", "c.Enter", "d.Enter", "e.Enter"}));

    journal.clear();
    from.OnState(*Ai);
    EXPECT_EQ(Ai->ActiveState(), &third);
    EXPECT_EQ(journal, (Journal{"a.Check", "b.Check", "c.Check", "d.Check", "e.Check", "a.Exit", "b.Exit", "c.Exit",
                                "d.Exit", "e.Exit"}));
}

// A transition back to the same state is no shortcut: conditions and actions are left and entered
// as with any other target. The action's OnState is absent from the journal, so a state whose self
// transition fires on a tick does no work in that tick.
TEST_F(AiStateMachineTest, SelfTransitionLeavesAndEntersAgain) {
    AiState loop("Loop", 1, 1);
    Scripted always("always", true, journal);
    Recorded action("action", journal);
    loop.AddAction(action);
    loop.AddTransition({loop, Math::And, {&always}});
    Ai->SwitchState(loop);
    journal.clear();

    loop.OnState(*Ai);
    EXPECT_EQ(Ai->ActiveState(), &loop);
    EXPECT_EQ(journal, (Journal{"always.Check", "always.Exit", "action.Exit", "always.Enter", "action.Enter"}));
}

// The text is built from the target's name and the combination alone, so neither conditions nor a
// controller are needed.
TEST_F(AiStateMachineTest, TransitionDescribesItsTargetAndCombination) {
    AiState idle("Idle", 1, 1);
    EXPECT_EQ(AiTransition(idle, Math::And, {}).ToString(), "Transition to [Idle], Math[And]");
    EXPECT_EQ(AiTransition(idle, Math::Or, {}).ToString(), "Transition to [Idle], Math[Or]");
}

// A condition that can be entered and left but fails when asked. It writes nothing to the journal,
// so whatever shows up there comes from the action.
class Throwing : public AI::AiCondition {
public:
    Throwing() : AiCondition(true) {}
    std::string ToString() const override { return "throws"; }
    bool Check(AiInput&) override { throw std::runtime_error("broken condition"); }
};

// The exception passes through OnState to the caller. It strikes while the transitions are still
// being tested, before anything has been left, so the state stays active and its action sees
// neither a tick nor an Exit.
TEST_F(AiStateMachineTest, ExceptionFromAConditionLeavesTheTick) {
    AiState state("State", 1, 1);
    AiState other("Other", 0, 0);
    Throwing broken;
    Recorded action("action", journal);
    state.AddAction(action);
    state.AddTransition({other, Math::Or, {&broken}});
    Ai->SwitchState(state);
    // Entering has already noted "action.Enter"; without this the check for an empty journal below
    // would fail.
    journal.clear();
    EXPECT_THROW(state.OnState(*Ai), std::runtime_error);
    EXPECT_EQ(Ai->ActiveState(), &state);
    EXPECT_TRUE(journal.empty());
}

} // namespace
