#pragma once

#include "platform/core/World.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace App {

// Writes what happens in a simulated battle as one JSON object per line. It only watches:
// it subscribes to events and reads state; the game does not know it exists. Every line has
// "t" (scaled game seconds since the program started), "frame" and "ev".
class TraceWriter {
public:
    // An empty path writes nothing (every call is then cheap).
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool IsOpen() const { return _out.is_open(); }
    // The path could not be opened for writing.
    bool Failed() const { return _failed; }
    void SetWorld(Core::World* world) { _world = world; }
    void Write(const char* event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

private:
    std::ofstream _out;
    Core::World* _world = nullptr;
    int _logSink = 0;
    bool _failed = false;
    bool _writingLog = false;
};

} // namespace App
