#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Store {

// One use of a prepared statement owned by the database's cache. Bindings are 1-based,
// columns 0-based. Leaving scope resets the statement and clears its bindings, so a
// half-read query never holds a read snapshot open (that would stall WAL checkpoints).
// A statement that failed to prepare is invalid: every Step reports an error.
class Statement {
public:
    enum class StepResult { Row, Done, Error };

    Statement() = default;
    Statement(sqlite3* db, sqlite3_stmt* statement) : _db(db), _statement(statement) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsValid() const { return _statement != nullptr; }

    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);
    // The text is copied, so the caller's buffer need not outlive the statement.
    void BindText(int index, std::string_view value);
    void BindNull(int index);

    StepResult Step();
    // Steps until the statement is done; false on an error.
    bool Run();

    bool ColumnIsNull(int column) const;
    bool ColumnIsInteger(int column) const;
    bool ColumnIsReal(int column) const;
    bool ColumnIsText(int column) const;
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

    // The extended result code and message of the last failed call on this connection.
    int ErrorCode() const;
    std::string ErrorMessage() const;

private:
    void Release();

    sqlite3* _db = nullptr;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace Store
