#pragma once

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

enum class LogLevel { Info, Warning, Error };

// One line written to the engine log.
struct LogEntry {
    LogLevel Level;
    std::string Message;
};

// The engine log: free-text lines at three levels. Lines go to stderr (unless muted), to an
// optional file, and to every capture that is open, so tests can read what the game said.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string message);
    static void Info(std::string message) { Write(LogLevel::Info, std::move(message)); }
    static void Warning(std::string message) { Write(LogLevel::Warning, std::move(message)); }
    static void Error(std::string message) { Write(LogLevel::Error, std::move(message)); }

    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Lines below this level are not written to stderr (captures and the file get them all).
    static void SetStderrLevel(LogLevel minimum);
    static void SetStderrEnabled(bool enabled);
    // Appends every line to this file from now on; an empty path closes it.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    static std::string_view LevelName(LogLevel level);

    // Every line from now on is also handed to the sink (a trace, a capture); returns an id
    // for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects the log lines written while it lives; by default it also keeps them off stderr.
class LogCapture {
public:
    explicit LogCapture(bool muteStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    // Messages at the given level, in order of writing.
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _sinkId;
    bool _mutedStderr;
    bool _stderrWasEnabled = true;
};

} // namespace Core
