/*
 * Fixes the exact error messages and the accepted values of the JSON reading layer. Text is parsed
 * into a JsonDocument, a JsonReader is placed on its root, and typed getters check presence, type
 * and range before they return a value. ErrorOf runs that path and turns a ContentError into a
 * string, so tables of broken input can be compared with whole messages. The document has to
 * outlive the reader made from it.
 */
#include "content/JsonReader.h"

#include "content/ContentError.h"
#include "content/JsonDocument.h"

#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using Content::ContentError;
using Content::JsonDocument;
using Content::JsonReader;
using Content::NumberRange;

namespace {

// The message a read gives on `text`, or "no error".
std::string ErrorOf(const std::string& text, const std::function<void(const JsonReader&)>& read) {
    // Parsing is inside the try as well, so malformed text and a bad value are reported by the
    // same route. An exception of another type passes through and fails the test.
    try {
        const JsonDocument document = JsonDocument::Parse(text, "data.json");
        read(JsonReader(document));
    } catch (const ContentError& error) {
        return error.what();
    }
    return "no error";
}

struct BrokenCase {
    const char* Name;
    std::string Text;
    // Calls the getter under test and drops its result, since what matters is the message it
    // throws.
    std::function<void(const JsonReader&)> Read;
    // Compared for equality, so a change of wording in the reader has to be made here too. In a
    // pointer, "~" is written ~0 and "/" is written ~1, so the key a/b~c becomes a~1b~0c and
    // cannot be taken for two levels. A long value is cut to 40 characters: the opening quote, 36
    // letters and three dots.
    const char* Message;
};

// Choice returns a position in this array, so "box" reads as 1, and the error message lists the
// names in this order.
constexpr std::array<std::string_view, 2> Shapes{"sphere", "box"};

TEST(JsonReader, EachBrokenValueGivesOneMessageWithFilePointerAndProblem) {
    // 3000000000 is beyond the int maximum of 2147483647 and must be refused before it is
    // narrowed, or it could wrap into an accepted number. 2000000000 does fit an int and is
    // stopped by the general limit of 1000000 either way. 1e308 fits a double, so the getter
    // refuses it, while -1e400 does not and already fails in the parser, which is why that message
    // has no pointer.
    const BrokenCase cases[] = {
        {"text for a whole number", R"({"v": "ten"})", [](const JsonReader& r) { r.Int("v", NumberRange::AtLeast(1)); },
         R"(data.json: /v: expected a whole number >= 1, got "ten")"},
        {"fraction for a whole number", R"({"v": 3.5})", [](const JsonReader& r) { r.Int("v"); },
         "data.json: /v: expected a whole number, got 3.5"},
        {"whole number beyond int", R"({"v": 3000000000})",
         [](const JsonReader& r) { r.Int("v", NumberRange::AtLeast(1)); },
         "data.json: /v: expected a whole number >= 1, got 3000000000"},
        {"negative beyond int", R"({"v": -3000000000})", [](const JsonReader& r) { r.Int("v"); },
         "data.json: /v: expected a whole number, got -3000000000"},
        {"number above a closed range", R"({"v": 1.5})",
         [](const JsonReader& r) { r.Number("v", NumberRange::Between(0, 1)); },
         "data.json: /v: expected a number from 0 to 1, got 1.5"},
        {"lower bound excluded", R"({"v": 0})", [](const JsonReader& r) { r.Number("v", NumberRange::Above(0)); },
         "data.json: /v: expected a number > 0, got 0"},
        {"above an upper bound", R"({"v": 1e300})",
         [](const JsonReader& r) { r.Number("v", NumberRange::AboveUpTo(0, 100)); },
         "data.json: /v: expected a number > 0 and <= 100, got 1e+300"},
        {"missing member", R"({})", [](const JsonReader& r) { r.Bool("v"); },
         "data.json: /v: missing, expected true or false"},
        {"pointer escapes / and ~", R"({"a/b~c": 1})", [](const JsonReader& r) { r.Text("a/b~c"); },
         "data.json: /a~1b~0c: expected a non-empty string, got 1"},
        {"nested pointer", R"({"list": [{}, {"x": null}]})",
         [](const JsonReader& r) { r.Array("list")[1].Number("x"); },
         "data.json: /list/1/x: expected a number, got null"},
        {"unknown key", R"({"Speed": 1, "Healt": 2})",
         [](const JsonReader& r) {
             // Looks for keys outside the list, not for missing ones: "Healt" is reported, and the
             // absent Health is not.
             r.AllowKeys({"Speed", "Health"});
         },
         "data.json: /Healt: unknown key (known keys: Speed, Health)"},
        {"root of another type", R"([1, 2])", [](const JsonReader& r) { r.Has("v"); },
         "data.json: expected an object, got an array"},
        {"array too short", R"({"v": [1, 2]})", [](const JsonReader& r) { r.Array("v", 3, 3); },
         "data.json: /v: expected an array of 3 entries, got 2 entries"},
        {"object for an array", R"({"v": {}})", [](const JsonReader& r) { r.Array("v", 1); },
         "data.json: /v: expected an array of at least 1 entry, got an object"},
        {"name with a space", R"({"v": "ember pup"})", [](const JsonReader& r) { r.Name("v"); },
         R"(data.json: /v: expected a name of letters, digits, '_', '-', '.' and '/', got "ember pup")"},
        {"unknown choice", R"({"v": "cube"})", [](const JsonReader& r) { r.Choice("v", Shapes); },
         R"(data.json: /v: expected one of "sphere", "box", got "cube")"},
        {"number too large for any field", R"({"v": 1e308})",
         [](const JsonReader& r) { r.Number("v", NumberRange::AtLeast(0)); },
         "data.json: /v: expected a number >= 0, at most 1000000 either way, got 1e+308"},
        {"number beyond a double", R"({"v": -1e400})", [](const JsonReader& r) { r.Number("v"); },
         "data.json: malformed JSON: number overflow parsing '-1e400'"},
        {"whole number too large for any field", R"({"v": 2000000000})", [](const JsonReader& r) { r.Int("v"); },
         "data.json: /v: expected a whole number, at most 1000000 either way, got 2000000000"},
        {"a name of a megabyte", "{\"v\": \"" + std::string(1 << 20, 'x') + "\"}",
         [](const JsonReader& r) { r.Name("v"); },
         "data.json: /v: expected a name of at most 64 characters, got 1048576 characters"},
        {"a text of a megabyte", "{\"v\": \"" + std::string(1 << 20, 'x') + "\"}",
         [](const JsonReader& r) { r.Text("v"); },
         "data.json: /v: expected a string of at most 1000 characters, got 1048576 characters"},
        {"long value shortened", R"({"v": "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"})",
         [](const JsonReader& r) { r.Int("v"); },
         R"(data.json: /v: expected a whole number, got "abcdefghijklmnopqrstuvwxyzabcdefghij...)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ErrorOf(c.Text, c.Read), c.Message);
    }
}

TEST(JsonReader, ReadsValidValuesAndFallsBackOnlyWhenAbsent) {
    const JsonDocument document = JsonDocument::Parse(R"({"i": 7, "n": 2, "b": true, "s": "", "c": "box"})", "d.json");
    const JsonReader r(document);
    // The value equals the upper end, so Between includes its bounds.
    EXPECT_EQ(r.Int("i", NumberRange::Between(0, 7)), 7);
    // A number written without a fraction is accepted where a double is read.
    EXPECT_DOUBLE_EQ(r.Number("n", NumberRange::Above(0)), 2.0);
    EXPECT_TRUE(r.Bool("b", false));
    // An empty string is present, so it is returned as it is; the fallback is for an absent key.
    EXPECT_EQ(r.String("s", "fallback"), "");
    EXPECT_EQ(r.Choice("c", Shapes), 1u);
    EXPECT_EQ(r.Int("absent", NumberRange::Any(), 5), 5);
    // An absent optional array reads as an empty one, so a caller can loop over it without a
    // check.
    EXPECT_EQ(r.OptionalArray("absent").size(), 0u);
    // A present value is checked even where a fallback exists.
    EXPECT_EQ(ErrorOf(R"({"i": "7"})", [](const JsonReader& r) { r.Int("i", NumberRange::Any(), 5); }),
              R"(data.json: /i: expected a whole number, got "7")");
}

TEST(JsonDocument, MalformedOrMissingFilesGiveOneMessage) {
    EXPECT_EQ(ErrorOf("{\n  \"a\": 1,\n}", [](const JsonReader&) {}),
              "data.json: line 3, column 1: malformed JSON: syntax error while parsing object key - unexpected '}'; "
              "expected string literal");
    // Empty text is malformed JSON and does not count as an empty object.
    EXPECT_EQ(ErrorOf("", [](const JsonReader&) {}),
              "data.json: line 1, column 1: malformed JSON: syntax error while parsing value - unexpected end of "
              "input; expected '[', '{', or a literal");

    const auto folder = std::filesystem::temp_directory_path();
    const auto missing = folder / "mr-no-such-designer-file.json";
    try {
        JsonDocument::Read(missing);
        ADD_FAILURE() << "a missing file was read";
    } catch (const ContentError& error) {
        // generic_string() writes the path with forward slashes, the form the message uses, so the
        // comparison does not depend on the platform's separator.
        EXPECT_EQ(std::string(error.what()), missing.generic_string() + ": file not found");
    }
    try {
        JsonDocument::Read(folder);
        ADD_FAILURE() << "a folder was read";
    } catch (const ContentError& error) {
        // The folder exists, so "file not found" would mislead; it needs its own refusal.
        // Problem() gives the bare problem without the path.
        EXPECT_EQ(error.Problem(), "not a regular file");
    }
}

} // namespace
