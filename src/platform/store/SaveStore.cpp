/*
 * Keeps each key as one saved_values row, a type name and a value, with a record's fields in rows
 * of saved_record_fields. The Save methods encode their value and hand it to Write, which replaces
 * whatever the key held inside one Database::Change. The Load methods go through Find, which
 * compares the stored type name before a decoder checks the value itself, and they fall back to
 * the caller's default when either check fails. Each encoder and its decoder must stay exact
 * inverses, or existing saves will read as damaged.
 */
#include "platform/store/SaveStore.h"

#include "platform/core/Log.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <variant>

namespace Store {
namespace {

constexpr std::string_view SelectValue = "SELECT type, value FROM saved_values WHERE key = ?1";
constexpr std::string_view SelectKey = "SELECT 1 FROM saved_values WHERE key = ?1";
// The conflict clause needs key to be unique in the table. Type and value are overwritten
// together, so a key that changes type never pairs its new value with the old type name.
constexpr std::string_view UpsertValue = "INSERT INTO saved_values (key, type, value) VALUES (?1, ?2, ?3) "
                                         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view DeleteValue = "DELETE FROM saved_values WHERE key = ?1";
// The order matters beyond looks: records compare their fields in sequence, so rows read in
// another order would make an unequal record.
constexpr std::string_view SelectFields =
    "SELECT name, type, value FROM saved_record_fields WHERE key = ?1 ORDER BY position";
constexpr std::string_view InsertField =
    "INSERT INTO saved_record_fields (key, position, name, type, value) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr std::string_view DeleteFields = "DELETE FROM saved_record_fields WHERE key = ?1";

// What goes into a value column: nothing (a NaN float, which the database cannot hold as a
// real), an integer, a real or a text.
using Column = std::variant<std::monostate, int64_t, double, std::string>;

// The decoders test which kind of value a column holds, so each alternative must be bound with its
// matching call.
void BindColumn(Statement& statement, int index, const Column& column) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                statement.BindNull(index);
            else if constexpr (std::is_same_v<V, int64_t>)
                statement.BindInt(index, v);
            else if constexpr (std::is_same_v<V, double>)
                statement.BindDouble(index, v);
            else
                statement.BindText(index, v);
        },
        column);
}

Column FloatColumn(float value) {
    if (std::isnan(value))
        return std::monostate{};
    // Every float is exactly representable as a double, so the cast back in DecodeFloat returns
    // the same number.
    return static_cast<double>(value);
}

// {3, -7} becomes "3,-7", the form DecodeIntPair splits at the comma.
std::string PairText(IntPair pair) { return fmt::format("{},{}", pair.First, pair.Second); }

std::optional<int> DecodeInt(const Statement& s, int column) {
    if (!s.ColumnIsInteger(column))
        return std::nullopt;
    int64_t value = s.ColumnInt(column);
    // The column holds 64 bits. A stored 3000000000 does not fit an int, so it counts as damage
    // instead of being narrowed to another number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> DecodeFloat(const Statement& s, int column) {
    // Null is how FloatColumn stores NaN, so it is a valid value here and must be tested before
    // the check for a real.
    if (s.ColumnIsNull(column))
        return std::numeric_limits<float>::quiet_NaN();
    if (!s.ColumnIsReal(column))
        return std::nullopt;
    return static_cast<float>(s.ColumnDouble(column));
}

std::optional<bool> DecodeBool(const Statement& s, int column) {
    // Only 0 and 1 are ever written for a bool, so a 2 is treated as damage, not as true.
    if (!s.ColumnIsInteger(column) || (s.ColumnInt(column) != 0 && s.ColumnInt(column) != 1))
        return std::nullopt;
    return s.ColumnInt(column) == 1;
}

std::optional<std::string> DecodeText(const Statement& s, int column) {
    if (!s.ColumnIsText(column))
        return std::nullopt;
    return s.ColumnText(column);
}

std::optional<Core::DateTime> DecodeDateTime(const Statement& s, int column) {
    if (!s.ColumnIsText(column))
        return std::nullopt;
    return Core::DateTime::ParseIso(s.ColumnText(column));
}

std::optional<int> ParseWholeInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use: "12x" parses as 12 with end
    // at the x. Requiring end to reach the end of the text refuses such leftovers, while ec covers
    // missing digits and overflow.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<IntPair> DecodeIntPair(const Statement& s, int column) {
    if (!s.ColumnIsText(column))
        return std::nullopt;
    std::string text = s.ColumnText(column);
    // Splitting at the first comma is enough: "1,2,3" leaves "2,3" as the second half, which
    // ParseWholeInt refuses.
    size_t comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    auto first = ParseWholeInt(std::string_view(text).substr(0, comma));
    auto second = ParseWholeInt(std::string_view(text).substr(comma + 1));
    if (!first || !second)
        return std::nullopt;
    return IntPair{*first, *second};
}

// Decodes the field count in a record's main row. Zero is valid and means an empty record; a
// negative count is damage.
std::optional<int64_t> DecodeCount(const Statement& s, int column) {
    if (!s.ColumnIsInteger(column) || s.ColumnInt(column) < 0)
        return std::nullopt;
    return s.ColumnInt(column);
}

Column FieldColumn(const FieldValue& value) {
    return std::visit(
        [](const auto& v) -> Column {
            using V = std::decay_t<decltype(v)>;
            // Int and bool both reach the last branch and become int64_t; the type name stored
            // beside the value tells them apart on load.
            if constexpr (std::is_same_v<V, float>)
                return FloatColumn(v);
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return static_cast<int64_t>(v);
        },
        value);
}

// Picks the decoder by the stored type name, which must match the spelling FieldTypeName writes.
// An unknown name gives nullopt, and that makes FindRecordFields refuse the whole record.
std::optional<FieldValue> DecodeField(std::string_view type, const Statement& s, int column) {
    // Wraps a decoded T as a FieldValue, naming the alternative so that no conversion can choose
    // another. An empty result stays empty.
    auto widen = [](auto decoded) -> std::optional<FieldValue> {
        using T = typename decltype(decoded)::value_type;
        if (decoded)
            return FieldValue(std::in_place_type<T>, std::move(*decoded));
        return std::nullopt;
    };
    if (type == "int")
        return widen(DecodeInt(s, column));
    if (type == "float")
        return widen(DecodeFloat(s, column));
    if (type == "bool")
        return widen(DecodeBool(s, column));
    if (type == "text")
        return widen(DecodeText(s, column));
    return std::nullopt;
}

void WarnDamaged(std::string_view key, ValueType type) {
    Core::Log::Warning("Save store: \"{}\" holds a damaged {} value; using the default", key, ValueTypeName(type));
}

} // namespace

// These names are stored in the type column and compared by Find. Changing one makes existing rows
// of that type load as the default.
std::string_view ValueTypeName(ValueType type) {
    switch (type) {
    case ValueType::Int:
        return "int";
    case ValueType::Float:
        return "float";
    case ValueType::Bool:
        return "bool";
    case ValueType::Text:
        return "text";
    case ValueType::DateTime:
        return "datetime";
    case ValueType::IntPair:
        return "intpair";
    case ValueType::Record:
        return "record";
    }
    // Reached only by a value outside the enumerators; without a default label, a compiler can
    // warn when a new one has no case.
    return "?";
}

// A value ready to bind. For a record, Value is only the field count, and the fields travel to
// Write separately.
struct SaveStore::Encoded {
    ValueType Type;
    Column Value;
};

SaveStore::SaveStore(std::shared_ptr<Database> database) : _database(std::move(database)) {}

// Returns the decoded value, or nullopt with the reason logged, except for an absent key, which is
// normal and stays silent. The decoder receives the statement while it stands on its row, plus the
// value's column, and returns an optional T.
template <typename T, typename Decode>
std::optional<T> SaveStore::Find(std::string_view key, ValueType type, Decode decode) const {
    Statement statement = _database->Prepare(SelectValue);
    statement.BindText(1, key);
    switch (statement.Step()) {
    case Statement::StepResult::Done:
        return std::nullopt;
    case Statement::StepResult::Error:
        Core::Log::Error("Save store: cannot read \"{}\" ({}); using the default", key, statement.ErrorMessage());
        return std::nullopt;
    case Statement::StepResult::Row:
        break;
    }
    std::string stored = statement.ColumnText(0);
    // Checked before decoding because different types can share a form: an int saved as 1 would
    // otherwise pass DecodeBool as true.
    if (stored != ValueTypeName(type)) {
        Core::Log::Warning("Save store: \"{}\" holds a {} value, not {}; using the default", key, stored,
                           ValueTypeName(type));
        return std::nullopt;
    }
    std::optional<T> value = decode(statement, 1);
    if (!value)
        WarnDamaged(key, type);
    return value;
}

int SaveStore::LoadInt(std::string_view key, int defaultValue) const {
    return Find<int>(key, ValueType::Int, DecodeInt).value_or(defaultValue);
}

float SaveStore::LoadFloat(std::string_view key, float defaultValue) const {
    return Find<float>(key, ValueType::Float, DecodeFloat).value_or(defaultValue);
}

bool SaveStore::LoadBool(std::string_view key, bool defaultValue) const {
    return Find<bool>(key, ValueType::Bool, DecodeBool).value_or(defaultValue);
}

std::string SaveStore::LoadString(std::string_view key, std::string_view defaultValue) const {
    auto value = Find<std::string>(key, ValueType::Text, DecodeText);
    return value ? std::move(*value) : std::string(defaultValue);
}

Core::DateTime SaveStore::LoadDateTime(std::string_view key, Core::DateTime defaultValue) const {
    return Find<Core::DateTime>(key, ValueType::DateTime, DecodeDateTime).value_or(defaultValue);
}

IntPair SaveStore::LoadIntPair(std::string_view key, IntPair defaultValue) const {
    return Find<IntPair>(key, ValueType::IntPair, DecodeIntPair).value_or(defaultValue);
}

// A record loads whole or not at all: Find supplies the expected field count from the main row,
// then FindRecordFields must decode exactly that many field rows.
Record SaveStore::LoadRecord(std::string_view key, const Record& defaultValue) const {
    // One snapshot for the row and its fields, so a save by another process cannot slip between.
    Database::ReadSnapshot snapshot(*_database);
    auto count = Find<int64_t>(key, ValueType::Record, DecodeCount);
    if (!count)
        return defaultValue;
    auto record = FindRecordFields(key, *count);
    if (!record) {
        // Find has only vouched for the main row, so damage among the field rows is reported here.
        WarnDamaged(key, ValueType::Record);
        return defaultValue;
    }
    return std::move(*record);
}

// Rebuilds the record in position order. A field that does not decode, a repeated name, a read
// error or a wrong number of rows gives nullopt, never a partial record.
std::optional<Record> SaveStore::FindRecordFields(std::string_view key, int64_t count) const {
    Statement statement = _database->Prepare(SelectFields);
    statement.BindText(1, key);
    Record record;
    Statement::StepResult step;
    while ((step = statement.Step()) == Statement::StepResult::Row) {
        std::string name = statement.ColumnText(0);
        auto value = DecodeField(statement.ColumnText(1), statement, 2);
        // Set would replace an earlier field of the same name, so a duplicate has to be caught
        // before it.
        if (!value || record.Find(name))
            return std::nullopt;
        record.Set(name, std::move(*value));
    }
    // The loop ends on Done and on Error alike, so the last step decides which it was. With a
    // count of 3 and only two rows left, the record is refused.
    if (step == Statement::StepResult::Error || static_cast<int64_t>(record.Fields().size()) != count)
        return std::nullopt;
    return record;
}

bool SaveStore::SaveInt(std::string_view key, int value) {
    return Write(key, {ValueType::Int, static_cast<int64_t>(value)}, nullptr);
}

bool SaveStore::SaveFloat(std::string_view key, float value) {
    return Write(key, {ValueType::Float, FloatColumn(value)}, nullptr);
}

bool SaveStore::SaveBool(std::string_view key, bool value) {
    return Write(key, {ValueType::Bool, static_cast<int64_t>(value ? 1 : 0)}, nullptr);
}

bool SaveStore::SaveString(std::string_view key, std::string_view value) {
    return Write(key, {ValueType::Text, std::string(value)}, nullptr);
}

bool SaveStore::SaveDateTime(std::string_view key, Core::DateTime value) {
    return Write(key, {ValueType::DateTime, value.ToIsoString()}, nullptr);
}

bool SaveStore::SaveIntPair(std::string_view key, IntPair value) {
    return Write(key, {ValueType::IntPair, PairText(value)}, nullptr);
}

bool SaveStore::SaveRecord(std::string_view key, const Record& value) {
    // The value column holds the field count, so lost field rows are noticed on load.
    return Write(key, {ValueType::Record, static_cast<int64_t>(value.Fields().size())}, &value);
}

// Replaces everything under the key. Null fields mean a plain value; SaveRecord passes its record,
// which is written after the main row. The change stops with false at the first statement that
// fails.
bool SaveStore::Write(std::string_view key, const Encoded& value, const Record* fields) {
    // The change owns copies: it may be made again, in memory, after this call has returned.
    return _database->Change([db = _database.get(), key = std::string(key), value,
                              fields = fields ? std::optional<Record>(*fields) : std::nullopt] {
        // Any earlier record under this key leaves no field rows behind.
        Statement clear = db->Prepare(DeleteFields);
        clear.BindText(1, key);
        if (!clear.Run())
            return false;
        Statement upsert = db->Prepare(UpsertValue);
        upsert.BindText(1, key);
        upsert.BindText(2, ValueTypeName(value.Type));
        BindColumn(upsert, 3, value.Value);
        // Field rows are written only once the main row with their count is in; a plain value ends
        // here.
        return upsert.Run() && (!fields || InsertFields(*db, key, *fields));
    });
}

// Numbers the rows from 0 in the record's order, which SelectFields sorts by. The key's earlier
// field rows must already be gone, as Write ensures, or old and new would mix and fail the count
// check on load.
bool SaveStore::InsertFields(Database& db, std::string_view key, const Record& fields) {
    int64_t position = 0;
    for (const RecordField& field : fields.Fields()) {
        // Scoped to one pass, so the cached statement is reset and its bindings cleared before the
        // next field uses it.
        Statement insert = db.Prepare(InsertField);
        insert.BindText(1, key);
        insert.BindInt(2, position++);
        insert.BindText(3, field.Name);
        insert.BindText(4, FieldTypeName(field.Value));
        BindColumn(insert, 5, FieldColumn(field.Value));
        if (!insert.Run())
            return false;
    }
    return true;
}

bool SaveStore::Delete(std::string_view key) {
    return _database->Change([db = _database.get(), key = std::string(key)] {
        // Both tables are cleared whatever type the key held; for a plain value the first delete
        // just matches no rows.
        for (std::string_view sql : {DeleteFields, DeleteValue}) {
            Statement statement = db->Prepare(sql);
            statement.BindText(1, key);
            if (!statement.Run())
                return false;
        }
        return true;
    });
}

// Looks only for the row, not its type or value, so it can be true for a key whose load still
// returns the default. A failed read gives false, like an absent key.
bool SaveStore::HasKey(std::string_view key) const {
    Statement statement = _database->Prepare(SelectKey);
    statement.BindText(1, key);
    return statement.Step() == Statement::StepResult::Row;
}

} // namespace Store
