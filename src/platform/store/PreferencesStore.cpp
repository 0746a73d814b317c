/*
 * Keeps integer preferences by key in the preferences table of the shared save database. Reads
 * step a cached SELECT directly, while both writes go through one helper into Database::Change, so
 * they join an open action or commit alone.
 */
#include "platform/store/PreferencesStore.h"

#include "platform/core/Log.h"

#include <limits>
#include <optional>
#include <utility>

namespace Store {
namespace {

constexpr std::string_view SelectPreference = "SELECT value FROM preferences WHERE key = ?1";
constexpr std::string_view UpsertPreference =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr std::string_view DeletePreference = "DELETE FROM preferences WHERE key = ?1";

} // namespace

PreferencesStore::PreferencesStore(std::shared_ptr<Database> database) : _database(std::move(database)) {}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    Statement statement = _database->Prepare(SelectPreference);
    statement.BindText(1, key);
    Statement::StepResult step = statement.Step();
    if (step == Statement::StepResult::Error)
        Core::Log::Error("Preferences: cannot read \"{}\" ({}); using the default", key, statement.ErrorMessage());
    if (step != Statement::StepResult::Row)
        return defaultValue;
    // Read as 64 bits so the range test sees the full value: 3000000000 exceeds int's 2147483647
    // and gives the default instead of a wrapped number.
    int64_t value = statement.ColumnInt(0);
    if (!statement.ColumnIsInteger(0) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        Core::Log::Warning("Preferences: \"{}\" does not hold a whole number; using the default", key);
        return defaultValue;
    }
    return static_cast<int>(value);
}

bool PreferencesStore::SetInt(std::string_view key, int value) { return Change(UpsertPreference, key, &value); }

bool PreferencesStore::DeleteKey(std::string_view key) { return Change(DeletePreference, key, nullptr); }

// A failed read also gives false, and a key whose value GetInt rejects still gives true.
bool PreferencesStore::HasKey(std::string_view key) const {
    Statement statement = _database->Prepare(SelectPreference);
    statement.BindText(1, key);
    return statement.Step() == Statement::StepResult::Row;
}

bool PreferencesStore::Change(std::string_view sql, std::string_view key, const int* value) {
    // The closure may run again after this call returns, so it owns copies of key and value; sql
    // views a constant.
    return _database->Change(
        [db = _database.get(), sql, key = std::string(key), value = value ? std::optional<int>(*value) : std::nullopt] {
            // Prepared inside the closure because falling back to memory replaces the connection
            // and clears the cached statements.
            Statement statement = db->Prepare(sql);
            statement.BindText(1, key);
            if (value)
                statement.BindInt(2, *value);
            return statement.Run();
        });
}

} // namespace Store
