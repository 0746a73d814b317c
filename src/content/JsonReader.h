#pragma once

#include "content/JsonDocument.h"
#include "content/NumberRange.h"

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Content {

// A view of one value in a designer file that knows where it stands (file and JSON pointer) and
// reads it with type and range checks. Every failed check throws one ContentError naming the
// file, the value's pointer and what was expected ("expected a number > 0, got \"ten\""). The
// document must outlive the readers taken from it.
class JsonReader {
public:
    static constexpr std::size_t Unbounded = std::numeric_limits<std::size_t>::max();

    // The document's root.
    explicit JsonReader(const JsonDocument& document);
    // Readers point into the document, so a temporary one would leave them dangling.
    explicit JsonReader(JsonDocument&&) = delete;

    const std::string& File() const { return *_file; }
    // The JSON pointer of this value; empty for the root.
    const std::string& Pointer() const { return _pointer; }
    const nlohmann::json& Json() const { return *_value; }

    [[noreturn]] void Fail(std::string_view problem) const;
    // Fails at the member `key` of this object, whether or not it is present.
    [[noreturn]] void FailAt(std::string_view key, std::string_view problem) const;
    // "expected <what>, got <this value>".
    [[noreturn]] void FailExpected(std::string_view what) const;

    // This value as a given type.
    bool AsBool() const;
    int AsInt(const NumberRange& range = NumberRange::Any()) const;
    double AsNumber(const NumberRange& range = NumberRange::Any()) const;
    // Any string, empty included.
    std::string AsString() const;
    // A string that is not empty.
    std::string AsText() const;
    // An asset name or id: letters, digits and _ - . / only.
    std::string AsName() const;
    // One of a fixed set of strings; gives its position in `choices`.
    std::size_t AsChoice(std::span<const std::string_view> choices) const;
    void ExpectObject() const;
    // The elements of this array, whose length must be within [minCount, maxCount].
    std::vector<JsonReader> AsElements(std::size_t minCount = 0, std::size_t maxCount = Unbounded) const;

    // Members of this object (which it must be).
    bool Has(std::string_view key) const;
    // Fails at the first member whose key is not listed.
    void AllowKeys(std::span<const std::string_view> keys) const;
    void AllowKeys(std::initializer_list<std::string_view> keys) const;
    // A member of any type; fails with "missing, expected <what>" when absent.
    JsonReader Member(std::string_view key, std::string_view what) const;
    std::optional<JsonReader> OptionalMember(std::string_view key) const;

    JsonReader Object(std::string_view key) const;
    std::optional<JsonReader> OptionalObject(std::string_view key) const;
    std::vector<JsonReader> Array(std::string_view key, std::size_t minCount = 0,
                                  std::size_t maxCount = Unbounded) const;
    // An absent array reads as empty.
    std::vector<JsonReader> OptionalArray(std::string_view key, std::size_t minCount = 0,
                                          std::size_t maxCount = Unbounded) const;
    bool Bool(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback) const;
    int Int(std::string_view key, const NumberRange& range = NumberRange::Any()) const;
    int Int(std::string_view key, const NumberRange& range, int fallback) const;
    double Number(std::string_view key, const NumberRange& range = NumberRange::Any()) const;
    double Number(std::string_view key, const NumberRange& range, double fallback) const;
    std::string String(std::string_view key, std::string fallback) const;
    std::string Text(std::string_view key) const;
    std::string Name(std::string_view key) const;
    std::string Name(std::string_view key, std::string fallback) const;
    std::size_t Choice(std::string_view key, std::span<const std::string_view> choices) const;

    // What each reader expects, as its messages say it.
    static std::string WholeNumberExpectation(const NumberRange& range);
    static std::string NumberExpectation(const NumberRange& range);
    static std::string ChoiceExpectation(std::span<const std::string_view> choices);
    static std::string ArrayExpectation(std::size_t minCount, std::size_t maxCount);
    static constexpr std::string_view NameExpectation = "a name of letters, digits, '_', '-', '.' and '/'";

private:
    JsonReader(const std::string* file, const nlohmann::json* value, std::string pointer)
        : _file(file), _value(value), _pointer(std::move(pointer)) {}

    std::string ChildPointer(std::string_view key) const;
    // Member, with the expectation its message names worked out only when the key is missing.
    template <class What> JsonReader MemberOr(std::string_view key, What&& what) const;
    // Fails when this string is longer than maxLength bytes.
    void CheckLength(std::size_t maxLength, std::string_view what) const;
    const nlohmann::json* Find(std::string_view key) const;

    const std::string* _file;
    const nlohmann::json* _value;
    std::string _pointer;
};

} // namespace Content
