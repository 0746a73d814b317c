/*
 * Checks the record, an ordered list of named values of different types, for how it replaces
 * fields, reads them by type and compares.
 */
#include "platform/store/Record.h"

#include <gtest/gtest.h>

namespace {

using Store::Record;

TEST(Record, SetReplacesInPlaceAndGetChecksTheType) {
    Record record{{"a", 1}, {"b", 2.5f}};
    // Replacing changes value and type but keeps the field at its first position.
    record.Set("a", std::string("one"));
    record.Set("c", true);

    ASSERT_EQ(record.Fields().size(), 3u);
    EXPECT_EQ(record.Fields()[0].Name, "a");
    EXPECT_EQ(record.Get<std::string>("a"), "one");
    // The field exists but now holds text, so asking for an int gives nothing instead of a
    // conversion.
    EXPECT_EQ(record.Get<int>("a"), std::nullopt);
    EXPECT_EQ(record.Get<float>("b"), 2.5f);
    EXPECT_EQ(record.Get<bool>("c"), true);
    EXPECT_EQ(record.Get<int>("missing"), std::nullopt);
}

TEST(Record, EqualityFollowsFieldOrder) {
    EXPECT_EQ((Record{{"a", 1}, {"b", 2}}), (Record{{"a", 1}, {"b", 2}}));
    EXPECT_NE((Record{{"a", 1}, {"b", 2}}), (Record{{"b", 2}, {"a", 1}}));
    // An int 1 and a bool true differ by type, even though the numbers match.
    EXPECT_NE((Record{{"a", 1}}), (Record{{"a", true}}));
}

} // namespace
