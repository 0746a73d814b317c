#include "platform/store/Database.h"

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/MoveAside.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <utility>
#include <vector>

namespace Store {

// Sole owner of the open handle. sqlite3_close_v2 puts the real closing off while statements are
// still open.
struct Database::Connection {
    sqlite3* Handle = nullptr;

    explicit Connection(sqlite3* handle) : Handle(handle) {}
    ~Connection() { sqlite3_close_v2(Handle); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

void Database::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

namespace {

// The tables and their columns, in order. The value columns have no declared type on
// purpose: any declared type would give them an affinity that rewrites values (text "12"
// into the integer 12, whole reals into integers).
struct TableShape {
    std::string_view Name;
    std::string_view Create;
    std::vector<std::string_view> Columns;
};

// CheckShapes compares files with Name and Columns, while CreateTables runs Create, so the two
// must agree. If a column were added to Create alone, a file made here would fail its check on the
// next open and be moved aside as corrupt.
const std::array<TableShape, 3>& Tables() {
    static const std::array<TableShape, 3> tables{{
        {"saved_values",
         "CREATE TABLE IF NOT EXISTS saved_values (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
         {"key", "type", "value"}},
        {"saved_record_fields",
         "CREATE TABLE IF NOT EXISTS saved_record_fields (key TEXT NOT NULL, position INTEGER NOT NULL, "
         "name TEXT NOT NULL, type TEXT NOT NULL, value, PRIMARY KEY (key, position))",
         {"key", "position", "name", "type", "value"}},
        {"preferences",
         "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
         {"key", "value"}},
    }};
    return tables;
}

enum class Failure { None, Corrupt, ReadOnly, Locked, Other };

// One try at opening. The deleter closes the handle unless it is released, and Kind stays None
// only if no step failed.
struct Attempt {
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> Handle{nullptr, sqlite3_close_v2};
    Failure Kind = Failure::None;
    std::string Reason;
};

Failure Classify(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Failure::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Failure::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    // Counting this as ReadOnly makes Open try a plain read before it gives up on the file.
    case SQLITE_CANTOPEN:
        return Failure::ReadOnly;
    default:
        return Failure::Other;
    }
}

void Fail(Attempt& attempt, Failure kind, std::string reason) {
    attempt.Kind = kind;
    attempt.Reason = std::move(reason);
}

// The code and message belong to the latest failed call on the handle, so this must run before
// another call replaces them.
void FailFromConnection(Attempt& attempt) {
    Fail(attempt, Classify(sqlite3_extended_errcode(attempt.Handle.get())), sqlite3_errmsg(attempt.Handle.get()));
}

// Runs sql and returns the first column of each row, or nullopt on an error (left in the handle).
std::optional<std::vector<std::string>> QueryColumn(sqlite3* db, std::string_view sql, std::string_view arg = {}) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        return std::nullopt;
    // Owned from here on, so every return below finalizes the statement.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (!arg.empty())
        sqlite3_bind_text64(raw, 1, arg.data(), arg.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    std::vector<std::string> rows;
    for (;;) {
        int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE)
            return rows;
        if (rc != SQLITE_ROW)
            return std::nullopt;
        // A NULL column gives a null pointer and is stored as an empty string. SQLite's text is
        // valid only until the next step, so it is copied.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        rows.emplace_back(text ? text : "");
    }
}

bool ChooseJournal(Attempt& attempt) {
    sqlite3* db = attempt.Handle.get();
    auto mode = QueryColumn(db, "PRAGMA journal_mode=WAL");
    if (!mode) {
        FailFromConnection(attempt);
        return false;
    }
    bool wal = !mode->empty() && mode->front() == "wal";
    if (!wal)
        Core::Log::Info("Save store: write-ahead log not available here, using the rollback journal");
    if (!QueryColumn(db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL")) {
        FailFromConnection(attempt);
        return false;
    }
    return true;
}

bool CheckIntegrity(Attempt& attempt) {
    auto rows = QueryColumn(attempt.Handle.get(), "PRAGMA quick_check");
    if (!rows) {
        FailFromConnection(attempt);
        return false;
    }
    // quick_check gives the single row "ok" for a sound database, and otherwise rows that describe
    // problems; the first becomes the reason.
    if (rows->size() != 1 || rows->front() != "ok") {
        Fail(attempt, Failure::Corrupt, rows->empty() ? "integrity check failed" : rows->front());
        return false;
    }
    return true;
}

bool CreateTables(Attempt& attempt) {
    sqlite3* db = attempt.Handle.get();
    // One transaction covers all the tables, so a failure halfway leaves none of the new ones
    // behind. IMMEDIATE asks for the write lock before the first CREATE.
    std::string script = "BEGIN IMMEDIATE;";
    for (const TableShape& table : Tables())
        script += std::string(table.Create) + ";";
    script += "COMMIT;";
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The error is recorded first, as the ROLLBACK would replace it in the handle. If BEGIN
        // itself failed, the ROLLBACK has nothing to undo and its error is ignored.
        FailFromConnection(attempt);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// Checked before anything is written, so a file that is not ours is moved aside unchanged.
// Tables of ours may be missing (they are created next); any other table, or one of ours with
// other columns, means this is not a save of this game.
bool CheckShapes(Attempt& attempt) {
    sqlite3* db = attempt.Handle.get();
    // Names that start with "sqlite_" are SQLite's own tables. A newly created file gives no names
    // at all and passes.
    auto names =
        QueryColumn(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'");
    if (!names) {
        FailFromConnection(attempt);
        return false;
    }
    for (const std::string& name : *names) {
        auto shape =
            std::find_if(Tables().begin(), Tables().end(), [&](const TableShape& t) { return t.Name == name; });
        auto columns = QueryColumn(db, "SELECT name FROM pragma_table_info(?1)", name);
        if (!columns) {
            FailFromConnection(attempt);
            return false;
        }
        // Order counts as well: "key, value" matches preferences, "value, key" does not. The first
        // test must stay first, since an unknown table has no shape to read columns from.
        if (shape == Tables().end() ||
            !std::equal(columns->begin(), columns->end(), shape->Columns.begin(), shape->Columns.end())) {
            Fail(attempt, Failure::Corrupt, fmt::format("it holds a table '{}' that a save does not have", name));
            return false;
        }
    }
    return true;
}

// ImmutableFile reads the main file as it lies, with no lock and no log: only right when the log
// holds nothing (see Database::Open).
enum class Target { File, ReadOnlyFile, ImmutableFile, Memory };

// Whether a log or journal beside the save may hold changes the main file lacks.
bool HoldsChanges(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return !ec && size > 0;
}

// A file URI for path, every byte outside the unreserved ones and '/' percent-encoded.
std::string FileUri(const std::string& path, std::string_view query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri + "?" + std::string(query);
}

Attempt TryOpen(const std::string& path, Target target, std::chrono::milliseconds busyTimeout,
                Database::FileMode mode = Database::FileMode::AsFound) {
    Attempt attempt;
    sqlite3* raw = nullptr;
    const bool immutable = target == Target::ImmutableFile;
    const bool readOnly = target == Target::ReadOnlyFile || immutable || mode == Database::FileMode::AsReadOnly;
    int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const std::string name = immutable ? FileUri(path, "immutable=1") : path;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
    attempt.Handle.reset(raw);
    if (rc != SQLITE_OK) {
        if (raw)
            FailFromConnection(attempt);
        else
            Fail(attempt, Failure::Other, "out of memory");
        return attempt;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));
    // Read only to be copied into memory: an exclusive lock keeps the log's index in this
    // process's memory, so nothing at all is written (a full disk cannot take the index file).
    if (target == Target::ReadOnlyFile && !QueryColumn(raw, "PRAGMA locking_mode=EXCLUSIVE")) {
        FailFromConnection(attempt);
        return attempt;
    }
    // A file without write permission opens quietly read-only; say so now, not at the first save.
    if (target == Target::File && sqlite3_db_readonly(raw, "main") == 1) {
        Fail(attempt, Failure::ReadOnly, "the file is read-only");
        return attempt;
    }
    // Reads first: nothing touches the file until it is known to be a readable save.
    if (!CheckIntegrity(attempt) || !CheckShapes(attempt))
        return attempt;
    // Tables missing from a read-only file are made in the copy in memory the session runs on.
    if (target == Target::ReadOnlyFile || immutable)
        return attempt;
    if (target == Target::File && !ChooseJournal(attempt))
        return attempt;
    CreateTables(attempt);
    return attempt;
}

// Copies what the file holds into a fresh store in memory, tables made where missing; nullptr
// (with the reason) when not even that works.
sqlite3* CopyIntoMemory(sqlite3* file, std::string& reason) {
    Attempt memory;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    memory.Handle.reset(raw);
    if (rc != SQLITE_OK) {
        reason = raw ? sqlite3_errmsg(raw) : "out of memory";
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    if (file) {
        // An in-memory copy must have the file's page size.
        auto pageSize = QueryColumn(file, "PRAGMA page_size");
        if (pageSize && !pageSize->empty())
            QueryColumn(raw, "PRAGMA page_size=" + pageSize->front());
        sqlite3_backup* backup = sqlite3_backup_init(raw, "main", file, "main");
        if (!backup) {
            reason = sqlite3_errmsg(raw);
            return nullptr;
        }
        const int step = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (step != SQLITE_DONE) {
            reason = sqlite3_errstr(step);
            return nullptr;
        }
    }
    // A read-only file may lack some of the tables.
    if (!CreateTables(memory)) {
        reason = memory.Reason;
        return nullptr;
    }
    return memory.Handle.release();
}

constexpr std::string_view InjectedFailure = "database or disk is full (a test's failing write point)";

} // namespace

Database::Database(Key, std::unique_ptr<Connection> connection, Access access, std::filesystem::path path)
    : _connection(std::move(connection)), _access(access), _path(std::move(path)) {}

Database::~Database() = default;

std::shared_ptr<Database> Database::OpenInMemory(std::string notKeptReason) {
    Attempt attempt = TryOpen(":memory:", Target::Memory, std::chrono::milliseconds(0));
    if (attempt.Kind != Failure::None)
        Core::Log::Error("Save store: cannot create an in-memory store ({})", attempt.Reason);
    auto connection = std::make_unique<Connection>(attempt.Handle.release());
    auto database = std::make_shared<Database>(Key{}, std::move(connection), Access::InMemory, std::filesystem::path());
    database->_notKeptReason = std::move(notKeptReason);
    return database;
}

std::shared_ptr<Database> Database::Open(const std::filesystem::path& folder, std::chrono::milliseconds busyTimeout,
                                         FileMode mode) {
    std::string error;
    if (!DataFolder::Ensure(folder, error)) {
        Core::Log::Error("Save store: {}; this session's progress will not be kept", error);
        return OpenInMemory(error);
    }
    std::filesystem::path path = folder / FileName;
    // Made private before SQLite creates it (0644 less the umask); its log and index files take
    // the save's own mode. A failure here shows again, with its reason, when the file is opened.
    DataFolder::EnsurePrivateFile(path, error);
    auto make = [&path](Attempt& attempt, Access access) {
        auto connection = std::make_unique<Connection>(attempt.Handle.release());
        return std::make_shared<Database>(Key{}, std::move(connection), access, path);
    };

    Attempt attempt = TryOpen(path.string(), Target::File, busyTimeout, mode);
    if (attempt.Kind == Failure::Corrupt) {
        attempt.Handle.reset();
        std::filesystem::path aside = MoveAside(path, LocalTimeStamp(), error);
        if (aside.empty()) {
            Core::Log::Error("Save store: '{}' is not a readable save ({}) and cannot be moved aside ({}); it is left "
                             "untouched and this session's progress will not be kept",
                             path.string(), attempt.Reason, error);
            return OpenInMemory(fmt::format("'{}' is not a readable save", path.string()));
        }
        Core::Log::Error("Save store: '{}' is not a readable save ({}); moved it to '{}' and started a fresh store",
                         path.string(), attempt.Reason, aside.string());
        attempt = TryOpen(path.string(), Target::File, busyTimeout, mode);
    }
    if (attempt.Kind == Failure::None)
        return make(attempt, Access::ReadWrite);

    // A file that cannot be written (read-only, a full disk, another program's write lock) is still
    // read, so the game shows the progress it holds rather than a fresh start.
    if (attempt.Kind != Failure::Corrupt) {
        Attempt reading = TryOpen(path.string(), Target::ReadOnlyFile, busyTimeout);
        // Even a read makes the log's index file, which a full disk refuses. When the log holds
        // nothing, everything saved is in the main file, which can then be read as it lies.
        if (reading.Kind != Failure::None && !HoldsChanges(path.string() + "-wal") &&
            !HoldsChanges(path.string() + "-journal"))
            reading = TryOpen(path.string(), Target::ImmutableFile, busyTimeout);
        if (reading.Kind == Failure::None) {
            auto database = make(reading, Access::ReadWrite);
            database->SwitchToCopyInMemory(attempt.Reason);
            return database;
        }
    }
    Core::Log::Error("Save store: cannot open '{}' ({}); it is left untouched and this session's progress will not be "
                     "kept",
                     path.string(), attempt.Reason);
    return OpenInMemory(attempt.Reason);
}

// The map keeps ownership and the Statement gets a plain pointer, so it must not be used after the
// Database is gone. Two Statements from the same text share one sqlite3_stmt, with its bindings
// and position. The key is the exact text, so one extra space makes a second entry. A failed
// prepare is not cached and is tried again on the next call.
Statement Database::Prepare(std::string_view sql) {
    sqlite3* db = _connection->Handle;
    auto it = _statements.find(std::string(sql));
    if (it == _statements.end()) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                               nullptr) != SQLITE_OK) {
            Core::Log::Error("Save store: cannot prepare a statement ({})", sqlite3_errmsg(db));
            return Statement(db, nullptr);
        }
        it = _statements.emplace(std::string(sql), std::unique_ptr<sqlite3_stmt, StatementDeleter>(raw)).first;
    }
    return Statement(db, it->second.get());
}

std::string Database::LastError() const { return sqlite3_errmsg(_connection->Handle); }

bool Database::RunSql(std::string_view sql) { return Prepare(sql).Run(); }

std::optional<std::string> Database::FileStep(const std::function<bool()>& step) {
    ++_writePoints;
    if (_failFromPoint > 0 && _writePoints >= _failFromPoint)
        return std::string(InjectedFailure);
    if (step())
        return std::nullopt;
    return LastError();
}

bool Database::Change(std::function<bool()> statements) {
    if (_actionDepth == 0) {
        Action single(*this);
        return Change(std::move(statements));
    }
    if (_access == Access::ReadWrite) {
        std::optional<std::string> failure;
        if (!_inTransaction) {
            // A write transaction takes the write lock at once, so a busy file fails here rather
            // than halfway through the action.
            failure = FileStep([this] { return RunSql("BEGIN IMMEDIATE"); });
            _inTransaction = !failure;
        }
        _changes.push_back(std::move(statements));
        if (!failure)
            failure = FileStep(_changes.back());
        if (!failure)
            return true;
        // Made again in memory, with the action's earlier changes.
        return FallBackToMemory(*failure);
    }
    if (!_inTransaction)
        _inTransaction = RunSql("BEGIN IMMEDIATE");
    return RunInMemory(statements);
}

bool Database::RunInMemory(const std::function<bool()>& statements) {
    if (statements())
        return true;
    Core::Log::Error("Save store: a change was refused even in memory ({})", LastError());
    return false;
}

void Database::Commit() {
    if (!std::exchange(_inTransaction, false))
        return;
    if (_access == Access::ReadWrite) {
        std::optional<std::string> failure = FileStep([this] { return RunSql("COMMIT"); });
        if (!failure) {
            _changes.clear();
            if (_commitObserver)
                _commitObserver();
            return;
        }
        _inTransaction = true;
        FallBackToMemory(*failure);
        _inTransaction = false;
    }
    if (!RunSql("COMMIT"))
        Core::Log::Error("Save store: cannot commit in memory ({})", LastError());
}

void Database::Rollback() {
    if (std::exchange(_inTransaction, false))
        RunSql("ROLLBACK");
    _changes.clear();
}

bool Database::FallBackToMemory(const std::string& reason) {
    // The file keeps what it held before the action, whole. A failed statement may already have
    // ended its transaction.
    if (_inTransaction && !sqlite3_get_autocommit(_connection->Handle))
        RunSql("ROLLBACK");
    SwitchToCopyInMemory(reason);
    _inTransaction = RunSql("BEGIN IMMEDIATE");
    bool ok = true;
    for (const std::function<bool()>& change : std::exchange(_changes, {}))
        ok = RunInMemory(change) && ok;
    return ok;
}

void Database::SwitchToCopyInMemory(const std::string& reason) {
    std::string why;
    sqlite3* copy = CopyIntoMemory(_connection->Handle, why);
    const bool copied = copy != nullptr;
    if (!copied) {
        // Not even a read of the file works: the session starts from nothing.
        Core::Log::Error("Save store: cannot read '{}' into memory ({})", _path.string(), why);
        copy = CopyIntoMemory(nullptr, why);
    }
    _statements.clear();
    _connection = std::make_unique<Connection>(copy);
    _access = copied ? Access::ReadOnly : Access::InMemory;
    _notKeptReason = reason;
    Core::Log::Error("Save store: progress cannot be saved to '{}' ({}); the game goes on from memory{} and nothing "
                     "changed from now on is kept",
                     _path.string(), reason, copied ? ", with the progress saved so far," : "");
}

Database::Action::Action(Database& db) : _db(db), _exceptions(std::uncaught_exceptions()) { ++_db._actionDepth; }

Database::Action::~Action() {
    if (--_db._actionDepth > 0)
        return;
    if (std::uncaught_exceptions() > _exceptions)
        _db.Rollback(); // an action cut short leaves the save as it was before it
    else
        _db.Commit();
}

Database::ReadSnapshot::ReadSnapshot(Database& db) : _db(db) {
    if (sqlite3_get_autocommit(_db._connection->Handle))
        _began = _db.RunSql("BEGIN");
}

Database::ReadSnapshot::~ReadSnapshot() {
    if (_began)
        _db.RunSql("ROLLBACK");
}

} // namespace Store
