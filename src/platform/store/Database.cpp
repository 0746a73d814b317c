#include "platform/store/Database.h"

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/MoveAside.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <utility>
#include <vector>

namespace Store {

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

struct Attempt {
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> Handle{nullptr, sqlite3_close_v2};
    Failure Kind = Failure::None;
    std::string Reason;
};

Failure Classify(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Failure::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Failure::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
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

void FailFromConnection(Attempt& attempt) {
    Fail(attempt, Classify(sqlite3_extended_errcode(attempt.Handle.get())), sqlite3_errmsg(attempt.Handle.get()));
}

// Runs sql and returns the first column of each row, or nullopt on an error (left in the handle).
std::optional<std::vector<std::string>> QueryColumn(sqlite3* db, std::string_view sql, std::string_view arg = {}) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        return std::nullopt;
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
    if (rows->size() != 1 || rows->front() != "ok") {
        Fail(attempt, Failure::Corrupt, rows->empty() ? "integrity check failed" : rows->front());
        return false;
    }
    return true;
}

bool CreateTables(Attempt& attempt) {
    sqlite3* db = attempt.Handle.get();
    std::string script = "BEGIN IMMEDIATE;";
    for (const TableShape& table : Tables())
        script += std::string(table.Create) + ";";
    script += "COMMIT;";
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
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
        if (shape == Tables().end() ||
            !std::equal(columns->begin(), columns->end(), shape->Columns.begin(), shape->Columns.end())) {
            Fail(attempt, Failure::Corrupt, fmt::format("it holds a table '{}' that a save does not have", name));
            return false;
        }
    }
    return true;
}

enum class Target { File, ReadOnlyFile, Memory };

Attempt TryOpen(const std::string& path, Target target, std::chrono::milliseconds busyTimeout) {
    Attempt attempt;
    sqlite3* raw = nullptr;
    int flags = target == Target::ReadOnlyFile ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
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
    // A file without write permission opens quietly read-only; say so now, not at the first save.
    if (target == Target::File && sqlite3_db_readonly(raw, "main") == 1) {
        Fail(attempt, Failure::ReadOnly, "the file is read-only");
        return attempt;
    }
    // Reads first: nothing touches the file until it is known to be a readable save.
    if (!CheckIntegrity(attempt) || !CheckShapes(attempt))
        return attempt;
    if (target == Target::ReadOnlyFile) {
        // Missing tables cannot be made here, and every read of them would fail.
        auto names =
            QueryColumn(attempt.Handle.get(),
                        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'");
        if (!names || names->empty() || names->front() != std::to_string(Tables().size()))
            Fail(attempt, Failure::Other, "it is read-only and lacks the save tables");
        return attempt;
    }
    if (target == Target::File && !ChooseJournal(attempt))
        return attempt;
    CreateTables(attempt);
    return attempt;
}

} // namespace

Database::Database(Key, std::unique_ptr<Connection> connection, Access access, std::filesystem::path path)
    : _connection(std::move(connection)), _access(access), _path(std::move(path)) {}

Database::~Database() = default;

std::shared_ptr<Database> Database::OpenInMemory() {
    Attempt attempt = TryOpen(":memory:", Target::Memory, std::chrono::milliseconds(0));
    if (attempt.Kind != Failure::None)
        Core::Log::Error("Save store: cannot create an in-memory store ({})", attempt.Reason);
    auto connection = std::make_unique<Connection>(attempt.Handle.release());
    return std::make_shared<Database>(Key{}, std::move(connection), Access::InMemory, std::filesystem::path());
}

std::shared_ptr<Database> Database::Open(const std::filesystem::path& folder, std::chrono::milliseconds busyTimeout) {
    std::string error;
    if (!DataFolder::Ensure(folder, error)) {
        Core::Log::Error("Save store: {}; this session's progress will not be kept", error);
        return OpenInMemory();
    }
    std::filesystem::path path = folder / FileName;
    // Made private before SQLite creates it (0644 less the umask); its log and index files take
    // the save's own mode. A failure here shows again, with its reason, when the file is opened.
    DataFolder::EnsurePrivateFile(path, error);
    auto make = [&path](Attempt& attempt, Access access) {
        auto connection = std::make_unique<Connection>(attempt.Handle.release());
        return std::make_shared<Database>(Key{}, std::move(connection), access, path);
    };

    Attempt attempt = TryOpen(path.string(), Target::File, busyTimeout);
    if (attempt.Kind == Failure::Corrupt) {
        attempt.Handle.reset();
        std::filesystem::path aside = MoveAside(path, LocalTimeStamp(), error);
        if (aside.empty()) {
            Core::Log::Error("Save store: '{}' is not a readable save ({}) and cannot be moved aside ({}); it is left "
                             "untouched and this session's progress will not be kept",
                             path.string(), attempt.Reason, error);
            return OpenInMemory();
        }
        Core::Log::Error("Save store: '{}' is not a readable save ({}); moved it to '{}' and started a fresh store",
                         path.string(), attempt.Reason, aside.string());
        attempt = TryOpen(path.string(), Target::File, busyTimeout);
    }
    if (attempt.Kind == Failure::None)
        return make(attempt, Access::ReadWrite);

    if (attempt.Kind == Failure::ReadOnly) {
        Attempt reading = TryOpen(path.string(), Target::ReadOnlyFile, busyTimeout);
        if (reading.Kind == Failure::None) {
            Core::Log::Error("Save store: '{}' cannot be written ({}); saved progress is read from it but nothing is "
                             "saved this session",
                             path.string(), attempt.Reason);
            return make(reading, Access::ReadOnly);
        }
    }
    Core::Log::Error("Save store: cannot open '{}' ({}); it is left untouched and this session's progress will not be "
                     "kept",
                     path.string(), attempt.Reason);
    return OpenInMemory();
}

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

void Database::ReportDroppedWrite() {
    if (std::exchange(_droppedWriteReported, true))
        return;
    Core::Log::Warning("Save store: '{}' is read-only; changes are not saved this session", _path.string());
}

Database::Transaction::Transaction(Database& db, Kind kind) : _db(db) {
    _active = _db.Prepare(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN").Run();
}

Database::Transaction::~Transaction() {
    if (_active)
        _db.Prepare("ROLLBACK").Run();
}

bool Database::Transaction::Commit() {
    if (!_active)
        return false;
    if (!_db.Prepare("COMMIT").Run())
        return false; // still active: the destructor rolls back
    _active = false;
    return true;
}

} // namespace Store
