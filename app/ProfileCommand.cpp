#include "ProfileCommand.h"

#include "SaveSession.h"

#include <fmt/format.h>

namespace App {
namespace {

int UnlockedStages(const Progression::SavedValues& values) {
    int count = 0;
    for (int branch = 0; branch < Progression::SavedValues::MonsterBranchesCount; ++branch)
        for (int stage = 0; stage < Progression::SavedValues::MonsterStagesCount; ++stage)
            count += values.IsMonsterUnlocked(branch, stage) ? 1 : 0;
    return count;
}

} // namespace

ProfileCommand::ProfileCommand(CLI::App& parent, const std::string& dataDir) : _dataDir(dataDir) {
    _command = parent.add_subcommand("profile", "Show the saved progress (money, level, results), or set the name");
    _command->add_option("--set-name", _newName, "Set the player's name (1-24 printable characters)");
}

int ProfileCommand::Run() {
    if (!_newName.empty() && !Progression::SavedValues::IsAcceptablePlayerName(_newName)) {
        fmt::print(stderr, "monster-royale: a name needs 1 to 24 printable characters\n");
        return 2;
    }
    SaveSession session(_dataDir);
    Progression::SavedValues& values = session.Values();
    if (!_newName.empty())
        values.SetPlayerName(_newName);

    const Modes::BRMatchStatistics last = values.LBRStatistics();
    fmt::print("Save:        {}\n", session.IsPersistent() ? (session.DataFolder() / "save.db").string()
                                                           : std::string("(not kept: in memory)"));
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
