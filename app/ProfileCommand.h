#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace App {

// `monster-royale profile`: shows the saved progress, and sets the player's name.
class ProfileCommand {
public:
    ProfileCommand(CLI::App& parent, const std::string& dataDir);
    bool Chosen() const { return _command->parsed(); }
    int Run();

private:
    CLI::App* _command;
    CLI::Option* _setName;
    const std::string& _dataDir;
    std::string _newName;
};

} // namespace App
