#pragma once

#include "PlayGame.h"
#include "SaveSession.h"
#include "menu/ReplayKeeper.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace App {

// What a recording starts with: this game's version and designer data, the settings, and a copy
// of the save as it stands before the game is set up on it.
ReplayHeader RecordingHeader(const PlaySettings& settings, SaveSession& save, const std::filesystem::path& assets,
                             int windowWidth, int windowHeight);

// A replay set up to play: the file read and checked, the game as it was recorded, on a copy of
// the recording's save in a temporary folder (removed afterwards), so the player's own save is
// never touched.
class ReplaySession {
public:
    // Null, with one line for the player, when the file is not a whole replay or was recorded
    // by another version of the game or with other designer data.
    static std::unique_ptr<ReplaySession> Open(const std::filesystem::path& file, const std::filesystem::path& assets,
                                               std::string& error);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    const ReplayFile& File() const { return _file; }
    PlayGame& Game() { return *_game; }
    ReplayPlayer& Player() { return *_player; }
    // Where the replay is, for the window's bar: "0:42 / 3:10", or how it ended.
    std::string Status() const;

private:
    // The end-of-battle screen's button in a replay: there is nothing new to keep.
    class Keeper : public Menu::IReplayKeeper {
        std::string SaveReplay() override { return "This is a replay already"; }
    };
    class Folder {
    public:
        Folder() = default;
        ~Folder();
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        std::filesystem::path Path;
    };

    ReplaySession() = default;

    Folder _folder;
    ReplayFile _file;
    std::unique_ptr<SaveSession> _save;
    Keeper _keeper;
    std::unique_ptr<PlayGame> _game;
    std::unique_ptr<ReplayPlayer> _player;
};

} // namespace App
