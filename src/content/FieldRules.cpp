/*
 * Builders fill in one FieldRule each for tables of designer fields, Join merges such tables, and
 * FindFieldRule looks a field up by key. A rule keeps only a view of its key, so the key's
 * characters must outlive it; string literals do.
 */
#include "content/FieldRules.h"

#include <algorithm>

namespace Content {

namespace {
FieldRule WithForm(std::string_view key, FieldRule::Form form, bool required) {
    FieldRule rule(key);
    rule.StringForm = form;
    rule.Required = required;
    return rule;
}
} // namespace

FieldRule NameField(std::string_view key, bool required) { return WithForm(key, FieldRule::Form::Name, required); }

FieldRule TextField(std::string_view key, bool required) { return WithForm(key, FieldRule::Form::Text, required); }

FieldRule RequiredField(std::string_view key, NumberRange range) {
    FieldRule rule(key, range);
    rule.Required = true;
    return rule;
}

FieldRule ReadByKind(std::string_view key) {
    FieldRule rule(key);
    rule.ReadByKind = true;
    return rule;
}

std::vector<FieldRule> Join(std::initializer_list<std::span<const FieldRule>> lists) {
    std::vector<FieldRule> joined;
    for (std::span<const FieldRule> list : lists)
        joined.insert(joined.end(), list.begin(), list.end());
    return joined;
}

// The first match wins, so in a joined list an earlier rule hides a later one for the same key.
const FieldRule* FindFieldRule(std::span<const FieldRule> rules, std::string_view key) {
    auto it = std::find_if(rules.begin(), rules.end(), [&](const FieldRule& rule) { return rule.Key == key; });
    return it == rules.end() ? nullptr : &*it;
}

} // namespace Content
