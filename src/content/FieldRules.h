#pragma once

#include "content/JsonReader.h"
#include "platform/core/DesignerFields.h"

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Content {

// What designer data may hold for one designer field beyond what its type says: a number's
// range, whether it must be given, what a string must look like, or that the kind reads it
// itself (a link, a value whose range depends on another field).
struct FieldRule {
    enum class Form { AnyString, Text, Name };

    FieldRule(std::string_view key, NumberRange range = NumberRange::Any()) : Key(key), Range(range) {}

    std::string_view Key;
    NumberRange Range = NumberRange::Any();
    Form StringForm = Form::AnyString;
    bool Required = false;
    bool ReadByKind = false;
};

// A name (letters, digits, _ - . /), a non-empty text; given or not.
FieldRule NameField(std::string_view key, bool required = false);
FieldRule TextField(std::string_view key, bool required = false);
// A number that must be given.
FieldRule RequiredField(std::string_view key, NumberRange range);
// Listed among the keys, read by the kind's own code.
FieldRule ReadByKind(std::string_view key);

// The rules of several lists, in order.
std::vector<FieldRule> Join(std::initializer_list<std::span<const FieldRule>> lists);

// Sets what was read on the built component.
template <typename T> using Setter = std::function<void(T&)>;

// The designer fields of T that designer data gives as plain values.
template <typename V>
constexpr bool IsPlainDesignerValue =
    std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, std::string>;

const FieldRule* FindFieldRule(std::span<const FieldRule> rules, std::string_view key);

namespace Detail {
template <typename V> V ReadPlainValue(const JsonReader& r, const FieldRule& rule) {
    const std::string_view key = rule.Key;
    if constexpr (std::is_same_v<V, bool>)
        return r.Bool(key);
    else if constexpr (std::is_same_v<V, int>)
        return r.Int(key, rule.Range);
    else if constexpr (std::is_same_v<V, float>)
        return static_cast<float>(r.Number(key, rule.Range));
    else if (rule.StringForm == FieldRule::Form::Name)
        return r.Name(key);
    else if (rule.StringForm == FieldRule::Form::Text)
        return r.Text(key);
    else
        return r.Member(key, "a string").AsString();
}
} // namespace Detail

// The keys designer data may use for T: its plain fields and those with a rule, in the order T
// lists them, less those of Skip (a base whose keys are listed apart).
template <typename T, typename Skip = void>
std::vector<std::string_view> DesignerKeys(std::span<const FieldRule> rules) {
    std::vector<std::string_view> skipped;
    if constexpr (!std::is_void_v<Skip>)
        Core::ForEachDesignerField<Skip>([&](const auto& field) { skipped.push_back(field.Key); });
    std::vector<std::string_view> keys;
    Core::ForEachDesignerField<T>([&](const auto& field) {
        using V = typename std::decay_t<decltype(field)>::Value;
        if (std::find(skipped.begin(), skipped.end(), field.Key) != skipped.end())
            return;
        if (IsPlainDesignerValue<V> || FindFieldRule(rules, field.Key))
            keys.push_back(field.Key);
    });
    return keys;
}

// Reads the plain designer fields of T that the reader holds (and fails on a required one it
// lacks), each checked by its rule; fields left out keep T's own defaults. Checking happens
// here, setting later, so a bad file builds nothing.
template <typename T> Setter<T> ReadDesignerFields(const JsonReader& r, std::span<const FieldRule> rules) {
    for (const FieldRule& rule : rules) {
        bool known = false;
        Core::ForEachDesignerField<T>([&](const auto& field) { known = known || field.Key == rule.Key; });
        if (!known)
            throw std::logic_error("a content rule names \"" + std::string(rule.Key) + "\", not a designer field");
    }
    std::vector<Setter<T>> sets;
    Core::ForEachDesignerField<T>([&](const auto& field) {
        using V = typename std::decay_t<decltype(field)>::Value;
        if constexpr (IsPlainDesignerValue<V>) {
            const FieldRule* found = FindFieldRule(rules, field.Key);
            const FieldRule rule = found ? *found : FieldRule(field.Key);
            if (rule.ReadByKind || (!rule.Required && !r.Has(field.Key)))
                return;
            sets.push_back(
                [member = field.Member, value = Detail::ReadPlainValue<V>(r, rule)](T& c) { c.*member = value; });
        }
    });
    return [sets = std::move(sets)](T& component) {
        for (const Setter<T>& set : sets)
            set(component);
    };
}

} // namespace Content
