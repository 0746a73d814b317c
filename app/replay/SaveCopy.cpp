/*
 * Turns the tables of a save into one JSON object and back again. Reading, checking and restoring
 * walk the same constant list of tables, so a row is a plain array whose cells are known by
 * position alone. RestoreSave runs IsSaveCopy first, and its inserts rely on the row lengths and
 * cell types that check has established.
 */
#include "replay/SaveCopy.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace App {
namespace {

// ColumnCount says how many entries of Columns are in use; the rest are null pointers and must not
// be formatted.
struct Table {
    const char* Name;
    std::array<const char*, 5> Columns;
    int ColumnCount;
};

// The column order here is the cell order inside the JSON rows. Reordering or adding a column
// changes what existing copies mean, or makes IsSaveCopy refuse them.
constexpr std::array<Table, 3> Tables{{
    {"saved_values", {"key", "type", "value"}, 3},
    {"saved_record_fields", {"key", "position", "name", "type", "value"}, 5},
    {"preferences", {"key", "value"}, 2},
}};

std::string ColumnList(const Table& table) {
    std::string list;
    for (int i = 0; i < table.ColumnCount; ++i)
        list += fmt::format("{}{}", i ? ", " : "", table.Columns[static_cast<size_t>(i)]);
    return list;
}

// The stored type of the value decides the JSON type, so an integer comes back as an integer and
// not as a real. Whatever is neither integer, real nor text becomes null.
nlohmann::json Cell(const Store::Statement& row, int column) {
    if (row.ColumnIsInteger(column))
        return row.ColumnInt(column);
    if (row.ColumnIsReal(column))
        return row.ColumnDouble(column);
    if (row.ColumnIsText(column))
        return row.ColumnText(column);
    return nullptr;
}

// Integers are tested first because is_number is also true for them, and they would otherwise be
// bound as doubles.
void Bind(Store::Statement& statement, int index, const nlohmann::json& cell) {
    if (cell.is_number_integer())
        statement.BindInt(index, cell.get<int64_t>());
    else if (cell.is_number())
        statement.BindDouble(index, cell.get<double>());
    else if (cell.is_string())
        statement.BindText(index, cell.get<std::string>());
    else
        statement.BindNull(index);
}

bool IsCell(const nlohmann::json& cell) { return cell.is_number() || cell.is_string() || cell.is_null(); }

} // namespace

nlohmann::json CopySave(Store::Database& database) {
    nlohmann::json copy = nlohmann::json::object();
    // Taken before the first select and held until the return, so it spans the reading of the
    // three tables.
    const Store::Database::ReadSnapshot snapshot(database);
    for (const Table& table : Tables) {
        nlohmann::json rows = nlohmann::json::array();
        Store::Statement select =
            database.Prepare(fmt::format("SELECT {} FROM {} ORDER BY rowid", ColumnList(table), table.Name));
        while (select.Step() == Store::Statement::StepResult::Row) {
            nlohmann::json row = nlohmann::json::array();
            for (int i = 0; i < table.ColumnCount; ++i)
                row.push_back(Cell(select, i));
            rows.push_back(std::move(row));
        }
        copy[table.Name] = std::move(rows);
    }
    return copy;
}

bool IsSaveCopy(const nlohmann::json& copy, std::string& error) {
    if (!copy.is_object()) {
        error = "its copy of the save is no object";
        return false;
    }
    for (const Table& table : Tables) {
        const auto rows = copy.find(table.Name);
        if (rows == copy.end() || !rows->is_array()) {
            error = fmt::format("its copy of the save lacks \"{}\"", table.Name);
            return false;
        }
        // The length is compared before the cells are looked at, and one bad row refuses the whole
        // copy. Booleans, arrays and objects are no cells, since Bind would store them as null.
        for (const nlohmann::json& row : *rows)
            if (!row.is_array() || static_cast<int>(row.size()) != table.ColumnCount ||
                !std::all_of(row.begin(), row.end(), IsCell)) {
                error = fmt::format("a row of \"{}\" in its copy of the save is not {} values", table.Name,
                                    table.ColumnCount);
                return false;
            }
    }
    return true;
}

bool RestoreSave(const nlohmann::json& copy, Store::Database& into, std::string& error) {
    if (!IsSaveCopy(copy, error))
        return false;
    const Store::Database::Action action(into);
    for (const Table& table : Tables) {
        std::string marks;
        // For "preferences" this gives "?, ?", and the statement becomes INSERT INTO preferences
        // (key, value) VALUES (?, ?).
        for (int i = 0; i < table.ColumnCount; ++i)
            marks += i ? ", ?" : "?";
        const std::string sql = fmt::format("INSERT INTO {} ({}) VALUES ({})", table.Name, ColumnList(table), marks);
        for (const nlohmann::json& row : copy.at(table.Name)) {
            // The callable holds its own copies of the statement text and the row and merely
            // points at the database, so it does not lean on the loop's variables. Bind indices
            // start at 1, the row's cells at 0.
            const bool stored = into.Change([db = &into, sql, row] {
                Store::Statement insert = db->Prepare(sql);
                for (int i = 0; i < static_cast<int>(row.size()); ++i)
                    Bind(insert, i + 1, row[static_cast<size_t>(i)]);
                return insert.Run();
            });
            if (!stored) {
                error = fmt::format("a row of \"{}\" in its copy of the save cannot be stored", table.Name);
                return false;
            }
        }
    }
    return true;
}

} // namespace App
