#include "TraceWriter.h"

#include "platform/core/Log.h"

#include <cmath>

namespace App {

TraceWriter::TraceWriter(const std::string& path) {
    if (path.empty())
        return;
    _out.open(path, std::ios::out | std::ios::trunc);
    if (!_out) {
        _failed = true;
        return;
    }
    _logSink = Core::Log::AddSink([this](const Core::LogEntry& entry) {
        if (_writingLog)
            return; // a line about writing the trace must not recurse
        _writingLog = true;
        Write("log", {{"level", std::string(Core::Log::LevelName(entry.Level))}, {"text", entry.Message}});
        _writingLog = false;
    });
}

TraceWriter::~TraceWriter() {
    if (_logSink)
        Core::Log::RemoveSink(_logSink);
}

void TraceWriter::Write(const char* event, nlohmann::ordered_json fields) {
    if (!_out.is_open())
        return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    const Core::Time* time = _world ? &_world->GetTime() : nullptr;
    // Rounded to the microsecond so the text is the same on every run of a seed.
    line["t"] = time ? std::round(time->ElapsedTimeAsDouble() * 1e6) / 1e6 : 0.0;
    line["frame"] = time ? time->FrameCount() : 0;
    line["ev"] = event;
    for (auto& [key, value] : fields.items())
        line[key] = std::move(value);
    _out << line.dump() << '\n';
}

} // namespace App
