#pragma once

#include "platform/store/Statement.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Store {

// The game's one save database ("save.db" in the data folder), shared by the save store and
// the preferences store.
//
// Journal: write-ahead log with synchronous=NORMAL. Every save is its own transaction, and a
// transaction in the log is either complete (its commit frame is there and checksummed) or
// ignored on the next open, so a killed process never leaves a half-written value, and
// everything committed before the kill is kept (the log is in the OS cache). Only a power cut
// can drop the last few commits, never tear one; that trade buys cheap saves, which matters
// because the game saves on every settings change. Where the log cannot be used (a file
// system without shared memory), the rollback journal with synchronous=FULL gives the same
// atomicity.
//
// Opening never fails: a file that is not a readable database is moved aside (kept) and a
// fresh one is made; a file that cannot be written is read but not changed; a locked file or
// a folder that cannot be made is left alone and the game runs on an in-memory store for the
// session.
// Each of these says so in one log line.
class Database {
public:
    static constexpr std::string_view FileName = "save.db";
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};

    enum class Access { ReadWrite, ReadOnly, InMemory };

    // Opens or creates <folder>/save.db, creating the folder if needed. busyTimeout is how long
    // to wait for another program's lock before giving up on the file for this session.
    static std::shared_ptr<Database> Open(const std::filesystem::path& folder,
                                          std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
    // A store that lives as long as the object: for tests and the fallbacks above.
    static std::shared_ptr<Database> OpenInMemory();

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
    bool CanWrite() const { return _access != Access::ReadOnly; }
    // Empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return _path; }

    // The cached prepared form of sql (prepared on first use, reused after). An invalid
    // statement comes back when sql does not prepare; the reason is in the log.
    Statement Prepare(std::string_view sql);
    // The message of the last failed call on this connection.
    std::string LastError() const;
    // Says once per database that a save was dropped because the file is read-only.
    void ReportDroppedWrite();

    // A transaction that rolls back unless committed. A write transaction takes the write
    // lock at once, so a busy database fails at the start rather than halfway through.
    class Transaction {
    public:
        enum class Kind { Read, Write };
        Transaction(Database& db, Kind kind);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        bool Active() const { return _active; }
        bool Commit();

    private:
        Database& _db;
        bool _active = false;
    };

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };

    std::unique_ptr<Connection> _connection;
    // Declared after the connection: statements are finalized before it closes.
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, StatementDeleter>> _statements;
    Access _access;
    std::filesystem::path _path;
    bool _droppedWriteReported = false;
};

} // namespace Store
