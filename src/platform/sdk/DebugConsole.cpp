/*
 * Keeps a map of named commands and runs text lines against it. Registration checks the name and
 * stores a handler with an optional owner handle; lookups and listings go through the entry's
 * liveness, so commands of destroyed owners stay in the map but are treated as absent. Execute
 * splits a line into words, answers "help" itself, and otherwise finds the entry and hands a copy
 * to Run, which checks the argument and calls the handler. Failures along that path go through
 * Fail, which both logs the message and returns it.
 */
#include "platform/sdk/DebugConsole.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/PlayerActions.h"
#include "platform/core/World.h"

#include <charconv>
#include <exception>
#include <fmt/format.h>
#include <optional>

namespace SDK {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words are views into the line, so they are valid only as long as its text. Runs of blanks
// count as one gap: "  add  5 " gives "add" and "5", and a blank line gives no words.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSpace(line[at]))
            ++at;
        std::size_t end = at;
        while (end < line.size() && !IsSpace(line[end]))
            ++end;
        if (end > at)
            words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word as an int; none for anything else, including values outside int.
std::optional<int> ParseInt(std::string_view word) {
    // from_chars accepts a minus sign but no plus, so "+5" is read as "5". "+-5" keeps its plus
    // and is therefore refused instead of becoming -5.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-')
        word.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" would pass as 12 without
    // the check that the end was reached.
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        return std::nullopt;
    return value;
}

// Execute takes the first blank-separated word as the name, so a name containing a blank could
// never be matched.
bool IsValidName(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name)
        if (IsSpace(c))
            return false;
    return true;
}

} // namespace

DebugConsole::DebugConsole(Core::World& world) : _world(&world) { world.SetService<DebugConsole>(this); }

DebugConsole::~DebugConsole() {
    // The world is null for a console made by the default constructor, which was never registered.
    if (_world && _world->GetService<DebugConsole>() == this)
        _world->SetService<DebugConsole>(nullptr);
}

DebugConsole* DebugConsole::Of(Core::World& world) { return world.GetService<DebugConsole>(); }

// The owner is looked up through its handle each time and not through a kept pointer, which would
// dangle once the owner is destroyed. An entry without an owner is always live.
bool DebugConsole::Entry::IsLive() const { return !HasOwner || Core::ObjectTable::Resolve(Owner) != nullptr; }

bool DebugConsole::RegisterCommand(std::string name, std::string description, Action handler,
                                   const Core::Object* owner) {
    Entry entry;
    entry.Description = std::move(description);
    entry.Run = std::move(handler);
    return Register(std::move(name), std::move(entry), owner);
}

// Which handler field is filled decides the command's form: a set RunWith makes Run demand one
// integer and Help show "<int>".
bool DebugConsole::RegisterCommand(std::string name, std::string description, IntAction handler,
                                   const Core::Object* owner) {
    Entry entry;
    entry.Description = std::move(description);
    entry.RunWith = std::move(handler);
    return Register(std::move(name), std::move(entry), owner);
}

bool DebugConsole::Register(std::string name, Entry entry, const Core::Object* owner) {
    // "help" is refused because Execute answers it before looking in the map, so a command of that
    // name would never run.
    if (!IsValidName(name) || name == HelpCommand) {
        Core::Log::Error("Console command '{}' is not registered: a command needs a name without spaces other than "
                         "\"{}\"",
                         name, HelpCommand);
        return false;
    }
    if (owner) {
        entry.Owner = owner->GetHandle();
        entry.HasOwner = true;
    }
    // The whole entry is replaced, owner included, so the end of the older command's owner does
    // not remove the newer command.
    _commands.insert_or_assign(std::move(name), std::move(entry));
    return true;
}

// The pointer leads into the map, and registering the same name again overwrites what it points
// to; copy the entry before running anything that may register commands.
const DebugConsole::Entry* DebugConsole::FindLive(std::string_view name) const {
    auto it = _commands.find(name);
    return it != _commands.end() && it->second.IsLive() ? &it->second : nullptr;
}

bool DebugConsole::HasCommand(std::string_view name) const { return FindLive(name) != nullptr; }

// The map is sorted, so the list comes out in name order. "help" is not in it, as it is never
// stored.
std::vector<ConsoleCommand> DebugConsole::Commands() const {
    std::vector<ConsoleCommand> commands;
    for (const auto& [name, entry] : _commands)
        if (entry.IsLive())
            commands.push_back({name, entry.Description, static_cast<bool>(entry.RunWith)});
    return commands;
}

std::string DebugConsole::Help() const {
    std::string text;
    for (const ConsoleCommand& command : Commands()) {
        text += command.Name;
        if (command.TakesArgument)
            text += " <int>";
        text += '\n';
        // Descriptions may span lines ("add.buff" lists its buffs); each is indented under the name.
        std::string_view rest = command.Description;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            text += "    ";
            // Without a further line break the end is npos and substr takes all that is left.
            // "a\nb" gives two indented lines, and a break at the very end adds no blank one.
            text += rest.substr(0, end);
            text += '\n';
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    return text;
}

ConsoleResult DebugConsole::Execute(std::string_view line) {
    // The span lives until Execute returns, so it also covers the handler's run. The line is
    // reported before it is parsed, which means that mistyped and unknown commands are reported
    // too.
    const Core::PlayerActions::Span span;
    if (span.Outermost() && Core::PlayerActions::Listener()) {
        Core::PlayerAction action;
        action.What = Core::PlayerAction::Kind::Console;
        action.Text = std::string(line);
        Core::PlayerActions::Report(span, action);
    }
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty())
        return Fail(fmt::format("No command given; \"{}\" lists the commands", HelpCommand));
    const std::string name(words.front());
    const std::vector<std::string_view> arguments(words.begin() + 1, words.end());
    if (name == HelpCommand) {
        if (!arguments.empty())
            return Fail(fmt::format("Command '{}' takes no argument", name));
        return {true, Help()};
    }
    const Entry* entry = FindLive(name);
    if (!entry)
        return Fail(fmt::format("Unknown command '{}'; \"{}\" lists the commands", name, HelpCommand));
    // The handler may register or replace commands, so it runs on a copy of the entry.
    const Entry copy = *entry;
    return Run(name, copy, arguments);
}

ConsoleResult DebugConsole::Run(const std::string& name, const Entry& entry,
                                const std::vector<std::string_view>& arguments) {
    // Set only for a command with an integer handler, so its presence below also picks which
    // handler to call. The argument checks all come before the call, so a refused line has no
    // effect.
    std::optional<int> argument;
    if (entry.RunWith) {
        if (arguments.empty())
            return Fail(fmt::format("Command '{}' needs an integer argument", name));
        if (arguments.size() > 1)
            return Fail(fmt::format("Command '{}' takes one integer argument, got {}", name, arguments.size()));
        argument = ParseInt(arguments.front());
        if (!argument)
            return Fail(fmt::format("Command '{}' needs an integer argument, got '{}'", name, arguments.front()));
    } else if (!arguments.empty()) {
        return Fail(fmt::format("Command '{}' takes no argument", name));
    }
    // An exception derived from std::exception becomes a failed result; whatever the handler
    // changed before throwing stays changed.
    try {
        if (argument)
            entry.RunWith(*argument);
        else
            entry.Run();
    } catch (const std::exception& e) {
        return Fail(fmt::format("Command '{}' failed: {}", name, e.what()));
    }
    return {true, {}};
}

// Logging comes first because the message is then moved into the result.
ConsoleResult DebugConsole::Fail(std::string message) {
    Core::Log::Error(message);
    return {false, std::move(message)};
}

} // namespace SDK
