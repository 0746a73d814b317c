/*
 * Prints a summary of the saved progress and, when asked, first stores a new player name. The
 * constructor only registers the subcommand and its option; Run opens the save itself, so it
 * belongs after the parse, once the command is known to be chosen.
 */
#include "ProfileCommand.h"

#include "SaveSession.h"
#include "progression/PlayerNameRule.h"

#include <fmt/format.h>

namespace App {
namespace {

// Walks the whole grid of branches and stages, so the count can never exceed the product of the
// two constants that Run prints beside it.
int UnlockedStages(const Progression::SavedValues& values) {
    int count = 0;
    for (int branch = 0; branch < Progression::SavedValues::MonsterBranchesCount; ++branch)
        for (int stage = 0; stage < Progression::SavedValues::MonsterStagesCount; ++stage)
            count += values.IsMonsterUnlocked(branch, stage) ? 1 : 0;
    return count;
}

// Where the progress shown comes from, and whether it can change.
std::string SaveLine(const SaveSession& session) {
    // The in-memory case leaves the switch for the last return, which names the reason instead of
    // a path.
    const Store::Database& database = session.Database();
    switch (database.GetAccess()) {
    case Store::Database::Access::ReadWrite:
        return database.FilePath().string();
    case Store::Database::Access::ReadOnly:
        return fmt::format("{} (shown as saved; it cannot be changed: {})", database.FilePath().string(),
                           database.NotKeptReason());
    case Store::Database::Access::InMemory:
        break;
    }
    return fmt::format("(none: {}; nothing is kept)", database.NotKeptReason());
}

} // namespace

// The data folder is held by reference and read only in Run, so the caller's string must outlive
// this object. The name is checked during the parse: an empty result from the validator accepts
// it, any other text is the error shown.
ProfileCommand::ProfileCommand(CLI::App& parent, const std::string& dataDir) : _dataDir(dataDir) {
    _command = parent.add_subcommand("profile", "Show the saved progress (money, level, results), or set the name");
    _setName = _command->add_option("--set-name", _newName, "Set the player's name (1-24 printable characters)")
                   ->check(CLI::Validator([](std::string& name) { return Progression::PlayerNameRule::Problem(name); },
                                          "NAME"));
}

int ProfileCommand::Run() {
    SaveSession session(_dataDir);
    Progression::SavedValues& values = session.Values();
    if (_setName->count() > 0) {
        // Asked before the name is set: when the values are not kept, the command ends with 1 and
        // prints no report, rather than showing a name that would be lost.
        if (!values.IsKept()) {
            fmt::print(stderr, "monster-royale: the name cannot be saved: {}\n", values.NotKeptReason());
            return 1;
        }
        values.SetPlayerName(_newName);
    }

    const Modes::BRMatchStatistics last = values.LBRStatistics();
    fmt::print("Save:        {}\n", SaveLine(session));
    fmt::print("Name:        {}\n", values.PlayerName());
    fmt::print("Money:       {}\n", values.Money());
    fmt::print("Level:       {} ({} exp)\n", values.Level(), values.Experience());
    fmt::print("Wins:        {}   Defeats: {}\n", values.WinsCount(), values.DefeatsCount());
    fmt::print("Monsters:    {} of {} stages unlocked\n", UnlockedStages(values),
               Progression::SavedValues::MonsterBranchesCount * Progression::SavedValues::MonsterStagesCount);
    fmt::print("Last battle: {}, {} kills, level {}, {:.0f} s\n", last.WasLastBattleWinned ? "won" : "lost",
               last.KillsCount, last.LocalLevel, last.PlayTime);
    return 0;
}

} // namespace App
