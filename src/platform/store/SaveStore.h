#pragma once

#include "platform/core/DateTime.h"
#include "platform/store/Database.h"
#include "platform/store/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Store {

struct IntPair {
    int First = 0;
    int Second = 0;

    bool operator==(const IntPair&) const = default;
};

// The kinds of value a key can hold, as the database's type column spells them: "int",
// "float", "bool", "text", "datetime", "intpair", "record".
enum class ValueType { Int, Float, Bool, Text, DateTime, IntPair, Record };
std::string_view ValueTypeName(ValueType type);

// Typed key/value saves. A load returns the default when the key is absent, and also when it
// holds another type or a damaged value (with a warning in the log), so a bad save never stops
// the game. Keys are bound as data, never spliced into SQL. Each save and each delete is one
// transaction, or part of the open action's (Database::Action). A save that the file cannot take
// is kept in memory for the session (Database says so once); false only when even that fails.
class SaveStore {
public:
    explicit SaveStore(std::shared_ptr<Database> database);

    int LoadInt(std::string_view key, int defaultValue) const;
    float LoadFloat(std::string_view key, float defaultValue) const;
    bool LoadBool(std::string_view key, bool defaultValue) const;
    std::string LoadString(std::string_view key, std::string_view defaultValue) const;
    Core::DateTime LoadDateTime(std::string_view key, Core::DateTime defaultValue) const;
    IntPair LoadIntPair(std::string_view key, IntPair defaultValue) const;
    Record LoadRecord(std::string_view key, const Record& defaultValue) const;

    bool SaveInt(std::string_view key, int value);
    bool SaveFloat(std::string_view key, float value);
    bool SaveBool(std::string_view key, bool value);
    bool SaveString(std::string_view key, std::string_view value);
    bool SaveDateTime(std::string_view key, Core::DateTime value);
    bool SaveIntPair(std::string_view key, IntPair value);
    bool SaveRecord(std::string_view key, const Record& value);

    // Removing an absent key is harmless and succeeds.
    bool Delete(std::string_view key);
    // True whatever type the key holds.
    bool HasKey(std::string_view key) const;

    const std::shared_ptr<Database>& GetDatabase() const { return _database; }

private:
    struct Encoded;

    template <typename T, typename Decode>
    std::optional<T> Find(std::string_view key, ValueType type, Decode decode) const;
    std::optional<Record> FindRecordFields(std::string_view key, int64_t count) const;
    bool Write(std::string_view key, const Encoded& value, const Record* fields);
    static bool InsertFields(Database& db, std::string_view key, const Record& fields);

    std::shared_ptr<Database> _database;
};

} // namespace Store
