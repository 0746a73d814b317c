/*
 * Builds what a recording starts from and sets up a game again from it. RecordingHeader gathers
 * the version, data digest, settings and save; Open checks the first two against this game,
 * restores the save into a database of its own and then builds the save session, the game and the
 * player on top of each other. Each layer uses the one before, so they are torn down in reverse.
 */
#include "replay/ReplaySession.h"

#include "content/ContentError.h"
#include "replay/ContentDigest.h"
#include "replay/SaveCopy.h"

#include <cstdlib>
#include <fmt/format.h>
#include <system_error>

namespace App {

namespace {

// Drops the fraction and pads the seconds: 190.7 gives 3:10, and 42.0 gives 0:42.
std::string Clock(double seconds) {
    const int whole = static_cast<int>(seconds);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

} // namespace

ReplayHeader RecordingHeader(const PlaySettings& settings, SaveSession& save, const std::filesystem::path& assets,
                             int windowWidth, int windowHeight) {
    ReplayHeader header;
    header.Version = MR_VERSION;
    header.Seed = settings.Seed;
    header.Assets = ContentDigest(assets);
    header.Autopilot = settings.Autopilot;
    header.AdsCloseThemselves = settings.AdsCloseThemselves;
    header.StartScene = settings.StartScene;
    header.WindowWidth = windowWidth;
    header.WindowHeight = windowHeight;
    header.Save = CopySave(save.Database());
    // Open picks the kind of database from this flag and passes the note on to one held in memory.
    header.SaveKept = save.Values().IsKept();
    header.SaveNote = save.Values().NotKeptReason();
    return header;
}

// An empty path means no folder was made. Errors go into a code that is dropped, as a destructor
// must not throw.
ReplaySession::Folder::~Folder() {
    std::error_code ignored;
    if (!Path.empty())
        std::filesystem::remove_all(Path, ignored);
}

// Each early return destroys the half-built session, and with it the temporary folder if there is
// one.
std::unique_ptr<ReplaySession> ReplaySession::Open(const std::filesystem::path& file,
                                                   const std::filesystem::path& assets, std::string& error) {
    std::unique_ptr<ReplaySession> session(new ReplaySession());
    // The file is read straight into the session because the player keeps a reference to it.
    ReplayFile& replay = session->_file;
    if (!replay.Read(file, error))
        return nullptr;
    const ReplayHeader& header = replay.Header;
    if (header.Version != MR_VERSION) {
        error = fmt::format("{}: recorded with version {} of the game, and this is {}; a replay plays only on the "
                            "version that recorded it",
                            file.string(), header.Version, MR_VERSION);
        return nullptr;
    }
    if (const std::string digest = ContentDigest(assets); digest != header.Assets) {
        error = fmt::format("{}: recorded with other designer data than {} (digest {}, these give {}); a replay "
                            "plays only with the data it was recorded with",
                            file.string(), assets.string(), header.Assets, digest);
        return nullptr;
    }
    std::shared_ptr<Store::Database> database;
    if (header.SaveKept) {
        std::string pattern = (std::filesystem::temp_directory_path() / "monster-royale-replay-XXXXXX").string();
        // Replaces the X's in the string itself, so the pattern holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data())) {
            error = fmt::format("{}: no temporary folder for its save ({})", file.string(),
                                std::generic_category().message(errno));
            return nullptr;
        }
        // Set before the database is opened, so that a failure from here on still removes the
        // folder.
        session->_folder.Path = pattern;
        database = Store::Database::Open(session->_folder.Path);
    } else {
        database = Store::Database::OpenInMemory(header.SaveNote);
    }
    // The save has to be in the database before the save session and the game are built on it.
    if (!RestoreSave(header.Save, *database, error)) {
        error = fmt::format("{}: the replay is damaged ({}); nothing was played", file.string(), error);
        return nullptr;
    }
    session->_save = std::make_unique<SaveSession>(database, session->_folder.Path);
    PlaySettings settings;
    settings.Seed = header.Seed;
    settings.Autopilot = header.Autopilot;
    settings.AdsCloseThemselves = header.AdsCloseThemselves;
    settings.StartScene = header.StartScene;
    try {
        // The constructor reports bad content by throwing; callers of Open get it as an error text
        // and null like the other failures.
        session->_game = std::make_unique<PlayGame>(*session->_save, settings, assets);
    } catch (const Content::ContentError& e) {
        error = e.what();
        return nullptr;
    }
    // The recording's menu had the button that keeps replays, so this one has it too.
    session->_game->Game().World().SetService<Menu::IReplayKeeper>(&session->_keeper);
    // Comes after the keeper is registered, so the service is there when the game opens.
    session->_game->Open();
    session->_player = std::make_unique<ReplayPlayer>(*session->_game, replay);
    return session;
}

ReplaySession::~ReplaySession() {
    // The game goes before its save, and both before the folder holding the save.
    _player.reset();
    // The player holds a reference to the game, so it went first. The folder is a member and is
    // removed only after this body ends.
    _game.reset();
    _save.reset();
}

std::string ReplaySession::Status() const {
    const double length = _file.Seconds();
    // A fault comes first, so its message is shown in place of the position.
    if (!_player->Message().empty())
        return _player->Message();
    // Goes by the frame count, not the player's status, which may still be Playing right after the
    // last frame.
    if (_player->Frame() >= _file.Frames)
        return fmt::format("over ({})", Clock(length));
    return fmt::format("{} / {}", Clock(_player->Seconds()), Clock(length));
}

} // namespace App
