/*
 * Writes the current recording into a new file under the data folder and returns a sentence for
 * the screen, which is also how the caller learns of a failure. The recorder is borrowed through a
 * plain pointer, so it must outlive its use here or be reset with SetRecorder.
 */
#include "replay/ReplayShelf.h"

#include "platform/core/Log.h"
#include "replay/ReplayRecorder.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <system_error>

namespace App {

std::string ReplayShelf::SaveReplay() {
    if (!_recorder)
        return "Nothing is being recorded";
    if (_folder.empty())
        return "No data folder to keep the replay in";
    const std::filesystem::path folder = _folder / "replays";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d-%H%M%S", &local);
    std::filesystem::path path = folder / fmt::format("replay-{}.jsonl", stamp);
    // The stamp counts whole seconds, so a second save within one second gets "-2", the next "-3".
    // If the check itself fails it returns false, which ends the loop and leaves the reason in
    // failure for the test below.
    for (int n = 2; std::filesystem::exists(path, failure); ++n)
        path = folder / fmt::format("replay-{}-{}.jsonl", stamp, n);
    std::string error;
    if (failure || !_recorder->File().Write(path, error)) {
        Core::Log::Warning("The replay was not saved: {}", error.empty() ? failure.message() : error);
        return "The replay could not be saved";
    }
    Core::Log::Info("Replay saved: {}", path.string());
    _lastSaved = path;
    return fmt::format("Replay saved: replays/{}", path.filename().string());
}

} // namespace App
