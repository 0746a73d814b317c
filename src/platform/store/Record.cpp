/*
 * Keeps named values in a vector in insertion order and finds them by linear search. Set is the
 * one way in, also for the initializer list, so names stay unique and a repeated name keeps its
 * first position with its last value.
 */
#include "platform/store/Record.h"

#include <algorithm>

namespace Store {

Record::Record(std::initializer_list<RecordField> fields) {
    for (const RecordField& field : fields)
        Set(field.Name, field.Value);
}

void Record::Set(std::string_view name, FieldValue value) {
    auto it = std::find_if(_fields.begin(), _fields.end(), [name](const RecordField& f) { return f.Name == name; });
    if (it != _fields.end())
        it->Value = std::move(value);
    else
        _fields.push_back({std::string(name), std::move(value)});
}

const FieldValue* Record::Find(std::string_view name) const {
    auto it = std::find_if(_fields.begin(), _fields.end(), [name](const RecordField& f) { return f.Name == name; });
    return it != _fields.end() ? &it->Value : nullptr;
}

std::string_view FieldTypeName(const FieldValue& value) {
    // Indexed by the variant's alternative number, so this order must match the order of types in
    // FieldValue.
    static constexpr std::string_view names[] = {"int", "float", "bool", "text"};
    return names[value.index()];
}

} // namespace Store
