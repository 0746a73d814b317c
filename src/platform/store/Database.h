#pragma once

#include "platform/store/Statement.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Store {

// The game's one save database ("save.db" in the data folder), shared by the save store and
// the preferences store.
//
// Journal: write-ahead log with synchronous=NORMAL. A transaction in the log is either complete
// (its commit frame is there and checksummed) or ignored on the next open, so a killed process
// never leaves half of one, and everything committed before the kill is kept (the log is in the
// OS cache). Only a power cut can drop the last few commits, never tear one. Where the log
// cannot be used (a file system without shared memory), the rollback journal with
// synchronous=FULL gives the same atomicity.
//
// Actions: a game action that changes several values (a battle's end and its record, a reward,
// a purchase) holds an Action while it writes, and all its changes are one transaction, so the
// save is always as it was before or after the whole action. A change made outside an action
// is a transaction of its own.
//
// Opening never fails: a file that is not a readable save is moved aside (kept) and a fresh one
// is made. A save that cannot be written (a read-only file, a full disk, a locked file, a folder
// that cannot be made) never stops the game: the session goes on from a copy in memory of what
// the file holds (nothing, when it could not be read), and says once, in the log, that this
// session's progress is not kept and why; NotKeptReason tells the game the same.
class Database {
public:
    static constexpr std::string_view FileName = "save.db";
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};

    enum class Access {
        // Changes go to the file.
        ReadWrite,
        // The file was read but cannot take changes: they are kept in memory for the session.
        ReadOnly,
        // No file: the session starts from nothing and keeps its changes in memory.
        InMemory
    };
    // AsReadOnly opens the file as one that cannot be written, as file permissions would (which
    // do not bind root); for tests.
    enum class FileMode { AsFound, AsReadOnly };

    // Opens or creates <folder>/save.db, creating the folder if needed. busyTimeout is how long
    // to wait for another program's lock before giving up on the file for this session.
    static std::shared_ptr<Database> Open(const std::filesystem::path& folder,
                                          std::chrono::milliseconds busyTimeout = DefaultBusyTimeout,
                                          FileMode mode = FileMode::AsFound);
    // A store that lives as long as the object; notKeptReason says why the game runs on one (empty
    // for tests, which ask for it).
    static std::shared_ptr<Database> OpenInMemory(std::string notKeptReason = {});

private:
    struct Connection;
    // Lets only Open and OpenInMemory construct, while make_shared still can.
    struct Key {
        explicit Key() = default;
    };

public:
    Database(Key, std::unique_ptr<Connection> connection, Access access, std::filesystem::path path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Access GetAccess() const { return _access; }
    // Whether this session's changes reach the file.
    bool IsKept() const { return _access == Access::ReadWrite; }
    // Why they do not ("the file is read-only", "database or disk is full"); empty while they do.
    const std::string& NotKeptReason() const { return _notKeptReason; }
    // The save file, also when it is no longer written; empty when none was opened.
    const std::filesystem::path& FilePath() const { return _path; }

    // The cached prepared form of sql (prepared on first use, reused after). An invalid
    // statement comes back when sql does not prepare; the reason is in the log.
    Statement Prepare(std::string_view sql);
    // The message of the last failed call on this connection.
    std::string LastError() const;

    // Runs one change (statements of the caller's, on this database) inside the open action, or
    // as a transaction of its own. The change is kept to be run again in memory should the file
    // fail before the action is committed, so it must own what it refers to. False only when even
    // the copy in memory refused it (the reason is in the log).
    bool Change(std::function<bool()> statements);

    // Groups every change made while it lives into one transaction, committed when the outermost
    // action ends (rolled back instead when it ends by an exception). Actions nest: an inner one
    // joins the outer.
    class Action {
    public:
        explicit Action(Database& db);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        Database& _db;
        int _exceptions;
    };

    // Reads that must see one state (a record's row and its fields) take a snapshot; inside an
    // action's transaction they already have one.
    class ReadSnapshot {
    public:
        explicit ReadSnapshot(Database& db);
        ~ReadSnapshot();
        ReadSnapshot(const ReadSnapshot&) = delete;
        ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    private:
        Database& _db;
        bool _began = false;
    };

    // Tests: every change and every commit on the file is a write point, counted from 1; from
    // point n on each one fails as on a full disk (0: none fails).
    void FailWritesFromPointForTests(int point) { _failFromPoint = point; }
    int WritePointsForTests() const { return _writePoints; }
    // Tests: called after each commit that reached the file.
    void SetCommitObserverForTests(std::function<void()> observer) { _commitObserver = std::move(observer); }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };

    bool RunSql(std::string_view sql);
    // One step of a transaction on the file, counted as a write point: the reason when it fails.
    std::optional<std::string> FileStep(const std::function<bool()>& step);
    bool RunInMemory(const std::function<bool()>& statements);
    void Commit();
    void Rollback();
    // The file could not take a change: the session goes on from a copy of the file in memory,
    // where the open action's changes so far are made again (false when one is refused there).
    bool FallBackToMemory(const std::string& reason);
    // Says once why progress is no longer kept.
    void SwitchToCopyInMemory(const std::string& reason);

    std::unique_ptr<Connection> _connection;
    // Declared after the connection: statements are finalized before it closes.
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, StatementDeleter>> _statements;
    Access _access;
    std::filesystem::path _path;
    std::string _notKeptReason;

    // Nesting of open actions, and whether the outermost has begun its transaction.
    int _actionDepth = 0;
    bool _inTransaction = false;
    // The open action's changes, while they go to the file (to be made again in memory).
    std::vector<std::function<bool()>> _changes;

    int _writePoints = 0;
    int _failFromPoint = 0;
    std::function<void()> _commitObserver;
};

} // namespace Store
