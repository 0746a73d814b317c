/*
 * Walks a parsed designer file and turns its values into checked C++ values, stopping at the first
 * problem. A reader is a light cursor: the file name, one JSON value and the pointer that leads to
 * it. Lookups by key go through Find and yield child readers with a longer pointer, and the As
 * methods then check and convert the value a reader stands on. Failures end in Fail or FailAt,
 * which throw a ContentError with that pointer as its location. The expectation helpers word both
 * the missing and the wrong-value message, so the two agree.
 */
#include "content/JsonReader.h"

#include "content/ContentError.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace Content {

namespace {

// Long values are cut so the message stays one readable line.
constexpr std::size_t MaxShownLength = 40;
// Ids and texts of sane length: the longest a designer writes is well within these.
constexpr std::size_t MaxNameLength = 64;
constexpr std::size_t MaxTextLength = 1000;

// The isfinite test also turns away NaN and infinities, whatever the range would say of them.
bool WithinLargest(double value) { return std::isfinite(value) && std::abs(value) <= LargestNumber; }

std::string Length(std::size_t characters) { return fmt::format("{} characters", characters); }

std::string Describe(const nlohmann::json& value) {
    if (value.is_object())
        return "an object";
    if (value.is_array())
        return "an array";
    // With the replace handler, invalid UTF-8 in the value is substituted; the default handler
    // would throw here and hide the error being reported.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The three dots count towards the limit: a dump of 50 bytes is cut to 37 and ends up at 40.
    if (text.size() > MaxShownLength)
        text = text.substr(0, MaxShownLength - 3) + "...";
    return text;
}

std::string Entries(std::size_t count) { return count == 1 ? "1 entry" : fmt::format("{} entries", count); }

// JSON pointers use "/" as separator and "~" as escape, so both are escaped within a key: "a/b~c"
// becomes "a~1b~0c". Going character by character keeps the "~" of a fresh "~1" from being escaped
// again.
std::string EscapePointerToken(std::string_view key) {
    std::string token;
    for (char c : key) {
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else
            token += c;
    }
    return token;
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '/';
}

std::string JoinKeys(std::span<const std::string_view> keys) {
    std::string text;
    for (std::string_view key : keys)
        text += (text.empty() ? "" : ", ") + std::string(key);
    return text;
}

} // namespace

// The reader and those made from it hold pointers into the document, which must outlive them. The
// root's pointer is empty, meaning the whole file.
JsonReader::JsonReader(const JsonDocument& document) : JsonReader(&document.File, &document.Root, "") {}

void JsonReader::Fail(std::string_view problem) const { throw ContentError(*_file, _pointer, std::string(problem)); }

// Locates the problem at the member, even one that doesn't exist, so a missing key is reported
// where it belongs.
void JsonReader::FailAt(std::string_view key, std::string_view problem) const {
    throw ContentError(*_file, ChildPointer(key), std::string(problem));
}

void JsonReader::FailExpected(std::string_view what) const {
    Fail(fmt::format("expected {}, got {}", what, Describe(*_value)));
}

bool JsonReader::AsBool() const {
    if (!_value->is_boolean())
        FailExpected("true or false");
    return _value->get<bool>();
}

int JsonReader::AsInt(const NumberRange& range) const {
    // The message is only worked out for a value that fails: designer files are read at start-up.
    const auto fail = [&] { FailExpected(WholeNumberExpectation(range)); };
    // A number written with a fraction or exponent, such as 3.0, is stored as floating point and
    // refused here.
    if (!_value->is_number_integer())
        fail();
    std::int64_t value = 0;
    // The parser stores non-negative integers as unsigned. They are compared with INT_MAX before
    // the cast, since one above the signed 64-bit maximum would otherwise turn negative.
    if (_value->is_number_unsigned()) {
        const auto unsignedValue = _value->get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(INT_MAX))
            fail();
        value = static_cast<std::int64_t>(unsignedValue);
    } else {
        value = _value->get<std::int64_t>();
    }
    if (value < INT_MIN || value > INT_MAX || !range.Contains(static_cast<double>(value)))
        fail();
    // Tested apart from the range, so that a value within the range but beyond the general limit
    // gets a message that names that limit.
    if (!WithinLargest(static_cast<double>(value)))
        FailExpected(fmt::format("{}, at most {} either way", WholeNumberExpectation(range), LargestNumber));
    return static_cast<int>(value);
}

double JsonReader::AsNumber(const NumberRange& range) const {
    // The type test comes first because get<double> throws the library's own error on a
    // non-number. Whole numbers are accepted too.
    if (!_value->is_number() || !range.Contains(_value->get<double>()))
        FailExpected(NumberExpectation(range));
    if (!WithinLargest(_value->get<double>()))
        FailExpected(fmt::format("{}, at most {} either way", NumberExpectation(range), LargestNumber));
    return _value->get<double>();
}

std::string JsonReader::AsString() const {
    if (!_value->is_string())
        FailExpected("a string");
    CheckLength(MaxTextLength, "a string");
    return _value->get<std::string>();
}

std::string JsonReader::AsText() const {
    if (!_value->is_string() || _value->get_ref<const std::string&>().empty())
        FailExpected("a non-empty string");
    CheckLength(MaxTextLength, "a string");
    return _value->get<std::string>();
}

// The value must already be known to be a string, as get_ref throws otherwise. The message gives
// the length rather than the value, which Describe would cut short.
void JsonReader::CheckLength(std::size_t maxLength, std::string_view what) const {
    const std::size_t length = _value->get_ref<const std::string&>().size();
    if (length > maxLength)
        Fail(fmt::format("expected {} of at most {}, got {}", what, Length(maxLength), Length(length)));
}

std::string JsonReader::AsName() const {
    if (!_value->is_string())
        FailExpected(NameExpectation);
    const auto& name = _value->get_ref<const std::string&>();
    // The empty test is needed because all_of is true for an empty string.
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameCharacter))
        FailExpected(NameExpectation);
    CheckLength(MaxNameLength, "a name");
    return name;
}

std::size_t JsonReader::AsChoice(std::span<const std::string_view> choices) const {
    if (_value->is_string()) {
        const auto& text = _value->get_ref<const std::string&>();
        const auto it = std::find(choices.begin(), choices.end(), text);
        if (it != choices.end())
            return static_cast<std::size_t>(it - choices.begin());
    }
    // Reached by a value that isn't a string as well as by a string not among the choices. It
    // always throws, so no return follows.
    FailExpected(ChoiceExpectation(choices));
}

void JsonReader::ExpectObject() const {
    if (!_value->is_object())
        FailExpected("an object");
}

std::vector<JsonReader> JsonReader::AsElements(std::size_t minCount, std::size_t maxCount) const {
    if (!_value->is_array())
        FailExpected(ArrayExpectation(minCount, maxCount));
    const std::size_t count = _value->size();
    // Reports the entry count, since Describe would say only "an array".
    if (count < minCount || count > maxCount)
        Fail(fmt::format("expected {}, got {}", ArrayExpectation(minCount, maxCount), Entries(count)));
    std::vector<JsonReader> elements;
    elements.reserve(count);
    // Indices start at 0 and extend the pointer: the fourth entry of "/Monsters" is "/Monsters/3".
    for (std::size_t i = 0; i < count; ++i)
        elements.push_back(JsonReader(_file, &(*_value)[i], fmt::format("{}/{}", _pointer, i)));
    return elements;
}

bool JsonReader::Has(std::string_view key) const { return Find(key) != nullptr; }

// Catches misspelt keys, which would otherwise pass for absent optional ones. Absent keys aren't
// noticed here; an empty object passes.
void JsonReader::AllowKeys(std::span<const std::string_view> keys) const {
    ExpectObject();
    for (const auto& [key, value] : _value->items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            FailAt(key, "unknown key (known keys: " + JoinKeys(keys) + ")");
    }
}

void JsonReader::AllowKeys(std::initializer_list<std::string_view> keys) const {
    AllowKeys(std::span<const std::string_view>(keys.begin(), keys.size()));
}

// Takes a callable so that the expectation text is built only when the member is missing.
template <class What> JsonReader JsonReader::MemberOr(std::string_view key, What&& what) const {
    const nlohmann::json* value = Find(key);
    if (!value)
        FailAt(key, fmt::format("missing, expected {}", what()));
    return JsonReader(_file, value, ChildPointer(key));
}

JsonReader JsonReader::Member(std::string_view key, std::string_view what) const {
    return MemberOr(key, [what] { return std::string(what); });
}

std::optional<JsonReader> JsonReader::OptionalMember(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (!value)
        return std::nullopt;
    return JsonReader(_file, value, ChildPointer(key));
}

JsonReader JsonReader::Object(std::string_view key) const {
    JsonReader member = Member(key, "an object");
    member.ExpectObject();
    return member;
}

// Only absence gives nullopt; a member that is there but isn't an object still fails.
std::optional<JsonReader> JsonReader::OptionalObject(std::string_view key) const {
    auto member = OptionalMember(key);
    if (member)
        member->ExpectObject();
    return member;
}

std::vector<JsonReader> JsonReader::Array(std::string_view key, std::size_t minCount, std::size_t maxCount) const {
    return MemberOr(key, [&] { return ArrayExpectation(minCount, maxCount); }).AsElements(minCount, maxCount);
}

std::vector<JsonReader> JsonReader::OptionalArray(std::string_view key, std::size_t minCount,
                                                  std::size_t maxCount) const {
    // The minimum applies only to an array that is given: with a minimum of 1, a missing key gives
    // an empty list while "[]" fails.
    if (!Has(key))
        return {};
    return Array(key, minCount, maxCount);
}

bool JsonReader::Bool(std::string_view key) const { return Member(key, "true or false").AsBool(); }

bool JsonReader::Bool(std::string_view key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

int JsonReader::Int(std::string_view key, const NumberRange& range) const {
    return MemberOr(key, [&] { return WholeNumberExpectation(range); }).AsInt(range);
}

// The fallback is returned as it is, without being checked against the range.
int JsonReader::Int(std::string_view key, const NumberRange& range, int fallback) const {
    return Has(key) ? Int(key, range) : fallback;
}

double JsonReader::Number(std::string_view key, const NumberRange& range) const {
    return MemberOr(key, [&] { return NumberExpectation(range); }).AsNumber(range);
}

double JsonReader::Number(std::string_view key, const NumberRange& range, double fallback) const {
    return Has(key) ? Number(key, range) : fallback;
}

// An empty string that is given is kept and doesn't bring in the fallback; Text is the one that
// refuses it.
std::string JsonReader::String(std::string_view key, std::string fallback) const {
    return Has(key) ? Member(key, "a string").AsString() : std::move(fallback);
}

std::string JsonReader::Text(std::string_view key) const { return Member(key, "a non-empty string").AsText(); }

std::string JsonReader::Name(std::string_view key) const { return Member(key, NameExpectation).AsName(); }

std::string JsonReader::Name(std::string_view key, std::string fallback) const {
    return Has(key) ? Name(key) : std::move(fallback);
}

std::size_t JsonReader::Choice(std::string_view key, std::span<const std::string_view> choices) const {
    return MemberOr(key, [&] { return ChoiceExpectation(choices); }).AsChoice(choices);
}

std::string JsonReader::WholeNumberExpectation(const NumberRange& range) {
    const std::string limits = range.Describe();
    return limits.empty() ? "a whole number" : "a whole number " + limits;
}

std::string JsonReader::NumberExpectation(const NumberRange& range) {
    const std::string limits = range.Describe();
    return limits.empty() ? "a number" : "a number " + limits;
}

std::string JsonReader::ChoiceExpectation(std::span<const std::string_view> choices) {
    std::string text = "one of";
    for (std::size_t i = 0; i < choices.size(); ++i)
        text += fmt::format("{}\"{}\"", i == 0 ? " " : ", ", choices[i]);
    return text;
}

// For example, 3 and 3 give "an array of 3 entries", 1 and Unbounded "an array of at least 1
// entry", and 1 and 4 "an array of 1 to 4 entries".
std::string JsonReader::ArrayExpectation(std::size_t minCount, std::size_t maxCount) {
    if (minCount == 0 && maxCount == Unbounded)
        return "an array";
    if (minCount == maxCount)
        return "an array of " + Entries(minCount);
    if (maxCount == Unbounded)
        return "an array of at least " + Entries(minCount);
    return fmt::format("an array of {} to {} entries", minCount, maxCount);
}

std::string JsonReader::ChildPointer(std::string_view key) const { return _pointer + "/" + EscapePointerToken(key); }

// A key whose value is null counts as present: it gives a pointer to that null, so Has is true, no
// fallback applies and the typed read then fails with "got null".
const nlohmann::json* JsonReader::Find(std::string_view key) const {
    // Without this check a lookup in a non-object would find nothing, and optional members would
    // quietly take their fallbacks.
    ExpectObject();
    const auto it = _value->find(key); // the object's comparator takes the view as it is
    return it == _value->end() ? nullptr : &*it;
}

} // namespace Content
