/*
 * Formats each log line once and passes it to stderr, the open file and then the registered sinks,
 * all driven by one process-wide state. LogCapture is built on the same sink list, copying entries
 * into its own vector from construction to destruction.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace Core {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
    bool stderrEnabled = true;
    LogLevel stderrLevel = LogLevel::Info;
    std::FILE* file = nullptr;
};

// Built on first use, so code that logs during static initialisation still finds it constructed.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string message) {
    LogState& state = State();
    LogEntry entry{level, std::move(message)};
    // Written with the C calls, which report a failed write (a full disk under a redirected
    // stream) instead of throwing it into whatever the game was doing; a lost log line is all.
    const std::string line = fmt::format("[{}] {}\n", LevelName(level), entry.Message);
    // The threshold applies to stderr alone: with a minimum of Warning, an Info line is skipped
    // here but still reaches the file and sinks.
    if (state.stderrEnabled && level >= state.stderrLevel)
        std::fputs(line.c_str(), stderr);
    if (state.file) {
        std::fputs(line.c_str(), state.file);
        // Flushed per line so that a later crash does not lose lines still sitting in the stdio
        // buffer.
        std::fflush(state.file);
    }
    // Index loop: a sink may add another capture while we deliver.
    for (size_t i = 0; i < state.sinks.size(); ++i)
        state.sinks[i].second(entry);
}

void Log::SetStderrLevel(LogLevel minimum) { State().stderrLevel = minimum; }
void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

bool Log::OpenFile(const std::string& path) {
    // The old file is closed even if the new one fails to open; file is then null and Write skips
    // it.
    CloseFile();
    if (path.empty())
        return true;
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile() {
    if (State().file) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    // Matching by id rather than position keeps the other ids valid after a removal; an unknown id
    // removes nothing.
    std::erase_if(sinks, [id](const auto& s) { return s.first == id; });
}

LogCapture::LogCapture(bool muteStderr) : _mutedStderr(muteStderr) {
    _sinkId = Log::AddSink([this](const LogEntry& e) { _entries.push_back(e); });
    if (_mutedStderr) {
        // Saving the earlier setting lets captures nest: an inner one saves false and restores
        // false, and the outer one then restores true. This relies on destroying them in reverse
        // order.
        _stderrWasEnabled = State().stderrEnabled;
        Log::SetStderrEnabled(false);
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sinkId);
    if (_mutedStderr)
        Log::SetStderrEnabled(_stderrWasEnabled);
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.Level == level)
            out.push_back(e.Message);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : _entries)
        if (e.Level == level && e.Message.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace Core
