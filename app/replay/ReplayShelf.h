#pragma once

#include "menu/ReplayKeeper.h"

#include <filesystem>
#include <string>

namespace App {

class ReplayRecorder;

// Keeps the window's recording when the end-of-battle screen's "Save replay" is pressed: in
// "replays" in the data folder, named after the moment it was saved.
class ReplayShelf : public Menu::IReplayKeeper {
public:
    // An empty folder: the run has no data folder, so nothing can be kept.
    explicit ReplayShelf(std::filesystem::path dataFolder) : _folder(std::move(dataFolder)) {}
    void SetRecorder(const ReplayRecorder* recorder) { _recorder = recorder; }

    std::string SaveReplay() override;
    // The last replay saved; empty before.
    const std::filesystem::path& LastSaved() const { return _lastSaved; }

private:
    std::filesystem::path _folder;
    const ReplayRecorder* _recorder = nullptr;
    std::filesystem::path _lastSaved;
};

} // namespace App
