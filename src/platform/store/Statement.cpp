/*
 * Wraps a borrowed SQLite statement for one use: bind, step, read columns, then release. Release
 * resets the handle but does not finalize it, so it can be used again. Binds on an invalid
 * statement do nothing and Step reports the error, so callers can check once, at the step. The
 * column readers have no such guard and need a current row.
 */
#include "platform/store/Statement.h"

#include <sqlite3.h>
#include <utility>

namespace Store {

Statement::~Statement() { Release(); }

// The source is left with null handles, so its destructor does not reset the statement that now
// belongs to the new object.
Statement::Statement(Statement&& other) noexcept
    : _db(std::exchange(other._db, nullptr)), _statement(std::exchange(other._statement, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is reset before its pointer is overwritten; otherwise it would
        // stay unreset with its bindings in place.
        Release();
        _db = std::exchange(other._db, nullptr);
        _statement = std::exchange(other._statement, nullptr);
    }
    return *this;
}

void Statement::Release() {
    if (_statement) {
        // Resetting does not clear bindings in SQLite, so both calls are needed. Without the
        // second, the next use could see old values in parameters it did not bind.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
        _statement = nullptr;
    }
}

void Statement::BindInt(int index, int64_t value) {
    if (_statement)
        sqlite3_bind_int64(_statement, index, value);
}

void Statement::BindDouble(int index, double value) {
    if (_statement)
        sqlite3_bind_double(_statement, index, value);
}

void Statement::BindText(int index, std::string_view value) {
    // The length is passed explicitly, so the view need not end in a null character.
    if (_statement)
        sqlite3_bind_text64(_statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Statement::BindNull(int index) {
    if (_statement)
        sqlite3_bind_null(_statement, index);
}

Statement::StepResult Statement::Step() {
    if (!_statement)
        return StepResult::Error;
    switch (sqlite3_step(_statement)) {
    case SQLITE_ROW:
        return StepResult::Row;
    case SQLITE_DONE:
        return StepResult::Done;
    default:
        return StepResult::Error;
    }
}

// Rows are stepped over and discarded, so this suits statements run for their effect.
bool Statement::Run() {
    for (;;) {
        StepResult result = Step();
        if (result != StepResult::Row)
            return result == StepResult::Done;
    }
}

bool Statement::ColumnIsNull(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }
// The type checks see the storage class of the value in the current row. ColumnInt and the other
// readers convert instead of failing, so only these checks reveal a mismatch.
bool Statement::ColumnIsInteger(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_INTEGER; }
bool Statement::ColumnIsReal(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_FLOAT; }
bool Statement::ColumnIsText(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_TEXT; }

int64_t Statement::ColumnInt(int column) const { return sqlite3_column_int64(_statement, column); }
double Statement::ColumnDouble(int column) const { return sqlite3_column_double(_statement, column); }

std::string Statement::ColumnText(int column) const {
    // Text first, then its length: the order the library asks for so the pointer stays valid.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    int length = sqlite3_column_bytes(_statement, column);
    // SQL NULL reads as an empty string. Using the byte length keeps any null characters inside
    // the text.
    return text ? std::string(text, static_cast<size_t>(length)) : std::string();
}

// The error belongs to the connection and not to this statement, so it should be read before
// another call on the same connection replaces it.
int Statement::ErrorCode() const { return _db ? sqlite3_extended_errcode(_db) : SQLITE_MISUSE; }
std::string Statement::ErrorMessage() const { return _db ? sqlite3_errmsg(_db) : "statement was not prepared"; }

} // namespace Store
