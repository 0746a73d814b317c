#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Store {

// The value of one record field. Only these four kinds are stored, which is all the
// game's records need and keeps each field readable in the database.
using FieldValue = std::variant<int, float, bool, std::string>;

struct RecordField {
    std::string Name;
    FieldValue Value;

    bool operator==(const RecordField&) const = default;
};

// A small structured value kept under one key: named fields in a fixed order. Game records
// convert to and from it field for field, so the stored form reads back exactly.
class Record {
public:
    Record() = default;
    Record(std::initializer_list<RecordField> fields);

    // Replaces the field of that name in place, or appends a new one.
    void Set(std::string_view name, FieldValue value);
    // The field's value, or null when there is no field of that name.
    const FieldValue* Find(std::string_view name) const;
    // The field's value when it exists and holds a T.
    template <typename T> std::optional<T> Get(std::string_view name) const {
        const FieldValue* value = Find(name);
        if (const T* typed = value ? std::get_if<T>(value) : nullptr)
            return *typed;
        return std::nullopt;
    }

    const std::vector<RecordField>& Fields() const { return _fields; }
    bool Empty() const { return _fields.empty(); }

    bool operator==(const Record&) const = default;

private:
    std::vector<RecordField> _fields;
};

// "int", "float", "bool" or "text": the kind as the database spells it.
std::string_view FieldTypeName(const FieldValue& value);

} // namespace Store
