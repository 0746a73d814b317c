#pragma once

#include "platform/core/Handle.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Core {
class Object;
class World;
} // namespace Core

namespace SDK {

// One command as the console lists it.
struct ConsoleCommand {
    std::string Name;
    std::string Description;
    // True when the command takes one integer argument.
    bool TakesArgument = false;
};

// What running one line gave: Ok with the listing (for "help") or an empty message, or not Ok
// with the one error line that was also written to the log.
struct ConsoleResult {
    bool Ok = false;
    std::string Message;
};

// The in-game debug console: a registry of named commands, each with a description and a
// handler of zero or one integer argument, and a parser for lines "name" or "name 42". The
// window and the command line feed it lines; game components register commands with it.
//
// A command may be tied to an owner object: once the owner is destroyed the command is gone,
// so a handler never runs on a component of an unloaded scene. Registering a name again
// replaces the older command (the newer scene's component wins). "help" is built in.
class DebugConsole {
public:
    using Action = std::function<void()>;
    using IntAction = std::function<void(int)>;

    static constexpr std::string_view HelpCommand = "help";

    // A console of its own, reachable through no world.
    DebugConsole() = default;
    // Registers itself as the world's console until it is destroyed.
    explicit DebugConsole(Core::World& world);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // The console registered with the world, if any.
    static DebugConsole* Of(Core::World& world);

    // False (and an error in the log) for an empty name, a name with spaces, or "help".
    bool RegisterCommand(std::string name, std::string description, Action handler,
                         const Core::Object* owner = nullptr);
    bool RegisterCommand(std::string name, std::string description, IntAction handler,
                         const Core::Object* owner = nullptr);

    bool HasCommand(std::string_view name) const;
    // The live commands, by name.
    std::vector<ConsoleCommand> Commands() const;
    // Every live command with its argument and its description, one block per command.
    std::string Help() const;

    // Parses and runs one line. Unknown commands, a missing, extra or non-integer argument and a
    // handler that throws each give one error line; nothing else happens then.
    ConsoleResult Execute(std::string_view line);

private:
    struct Entry {
        std::string Description;
        Action Run;
        IntAction RunWith;
        Core::Handle Owner;
        bool HasOwner = false;

        bool IsLive() const;
    };

    bool Register(std::string name, Entry entry, const Core::Object* owner);
    const Entry* FindLive(std::string_view name) const;
    ConsoleResult Run(const std::string& name, const Entry& entry, const std::vector<std::string_view>& arguments);
    static ConsoleResult Fail(std::string message);

    std::map<std::string, Entry, std::less<>> _commands;
    Core::World* _world = nullptr;
};

} // namespace SDK
