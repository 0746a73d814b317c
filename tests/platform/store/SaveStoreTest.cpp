/*
 * Checks that the save store returns exactly what was saved, or the caller's default when it
 * cannot. Tables of small closures run the same steps for each type: save, perhaps close and alter
 * the database with raw SQL, load, then compare the value and count the warnings. Other tests look
 * at the tables directly to check the stored form, the treatment of odd keys and the removal of
 * old record fields. The last test kills a writing process again and again and checks that what it
 * leaves behind is consistent.
 */
#include "platform/store/SaveStore.h"

#include "platform/core/Log.h"
#include "platform/store/StoreTestSupport.h"

#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Core::DateTime;
using Store::Database;
using Store::IntPair;
using Store::Record;
using Store::SaveStore;
using StoreTest::RawDb;
using StoreTest::TempFolder;

// Overloads so one table can hold cases of every type.
bool SaveAny(SaveStore& s, std::string_view key, int v) { return s.SaveInt(key, v); }
bool SaveAny(SaveStore& s, std::string_view key, float v) { return s.SaveFloat(key, v); }
bool SaveAny(SaveStore& s, std::string_view key, bool v) { return s.SaveBool(key, v); }
bool SaveAny(SaveStore& s, std::string_view key, const std::string& v) { return s.SaveString(key, v); }
bool SaveAny(SaveStore& s, std::string_view key, DateTime v) { return s.SaveDateTime(key, v); }
bool SaveAny(SaveStore& s, std::string_view key, IntPair v) { return s.SaveIntPair(key, v); }
bool SaveAny(SaveStore& s, std::string_view key, const Record& v) { return s.SaveRecord(key, v); }

// The type of the default picks the overload, and with it the typed loader that is called.
int LoadAny(const SaveStore& s, std::string_view key, int d) { return s.LoadInt(key, d); }
float LoadAny(const SaveStore& s, std::string_view key, float d) { return s.LoadFloat(key, d); }
bool LoadAny(const SaveStore& s, std::string_view key, bool d) { return s.LoadBool(key, d); }
std::string LoadAny(const SaveStore& s, std::string_view key, const std::string& d) { return s.LoadString(key, d); }
DateTime LoadAny(const SaveStore& s, std::string_view key, DateTime d) { return s.LoadDateTime(key, d); }
IntPair LoadAny(const SaveStore& s, std::string_view key, IntPair d) { return s.LoadIntPair(key, d); }
Record LoadAny(const SaveStore& s, std::string_view key, const Record& d) { return s.LoadRecord(key, d); }

// Floats must come back bit for bit (sign of zero, NaN, infinities included).
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
// Compares field by field in order. Floats go through the bitwise overload, because a NaN is
// unequal to itself and a record holding one would otherwise never match its own copy.
bool Same(const Record& a, const Record& b) {
    if (a.Fields().size() != b.Fields().size())
        return false;
    for (size_t i = 0; i < a.Fields().size(); ++i) {
        const auto& fa = a.Fields()[i];
        const auto& fb = b.Fields()[i];
        // Checking the held type first means that the std::get<float> below cannot throw.
        if (fa.Name != fb.Name || fa.Value.index() != fb.Value.index())
            return false;
        const float* x = std::get_if<float>(&fa.Value);
        if (x ? !Same(*x, std::get<float>(fb.Value)) : fa.Value != fb.Value)
            return false;
    }
    return true;
}
// Takes the remaining types. For floats and records the plain functions above are the better
// match, so they do not end up here.
template <typename T> bool Same(const T& a, const T& b) { return a == b; }

// One saved value with its type hidden inside the closures, so that a single vector can hold cases
// of different types.
struct RoundTrip {
    std::string Key;
    std::function<bool(SaveStore&)> Save;
    // Loads with a default unlike the saved value, so a silent default cannot pass.
    std::function<bool(const SaveStore&)> ReadsBack;
};

// Both the value and the unlike default deduce T, so they must have the same type, which is why
// the table spells out std::string(...). The closures copy their arguments because they outlive
// this call.
template <typename T> RoundTrip Case(std::string key, T value, T unlike) {
    return {key, [key, value](SaveStore& s) { return SaveAny(s, key, value); },
            [key, value, unlike](const SaveStore& s) { return Same(LoadAny(s, key, unlike), value); }};
}

std::vector<RoundTrip> RoundTrips() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Record stats{{"PlayTime", 187.31f}, {"LocalLevel", 7}, {"KillsCount", 12}, {"WasLastBattleWinned", true}};
    // Puts quotes and SQL text, a NaN, the smallest int, a false and an empty string into one
    // record, so each has to survive as a field too.
    Record mixed{{"Name", std::string("O'Brien \"x\"; DROP TABLE saved_values")},
                 {"Nothing", nan},
                 {"Low", INT_MIN},
                 {"Off", false},
                 {"Empty", std::string()}};
    // The values sit at the edges of their types. Negative zero equals its default 0.0f under ==,
    // so only the bitwise comparison notices a lost sign. "0012" would come back as 12 if it were
    // stored as a number, and the text with an inner NUL needs its length given because the
    // literal would otherwise end at the NUL.
    return {
        Case("int/zero", 0, 1),
        Case("int/min", INT_MIN, 0),
        Case("int/max", INT_MAX, 0),
        Case("float/tenth", 0.1f, 0.0f),
        Case("float/negative-zero", -0.0f, 0.0f),
        Case("float/whole", 3.0f, 0.0f),
        Case("float/smallest", std::numeric_limits<float>::denorm_min(), 0.0f),
        Case("float/largest", std::numeric_limits<float>::max(), 0.0f),
        Case("float/infinity", -inf, 0.0f),
        Case("float/nan", nan, 0.0f),
        Case("bool/true", true, false),
        Case("bool/false", false, true),
        Case("text/empty", std::string(), std::string("x")),
        Case("text/digits-stay-text", std::string("0012"), std::string()),
        Case("text/unicode", std::string("Ünïcødé ✓ монстр"), std::string()),
        Case("text/inner-nul", std::string("a\0b", 3), std::string()),
        Case("text/long", std::string(100000, 'q'), std::string()),
        Case("datetime/min", DateTime::MinValue(), DateTime::FromParts(2000, 1, 1)),
        Case("datetime/max", DateTime::MaxValue(), DateTime()),
        Case("datetime/leap-microsecond", DateTime::FromParts(2024, 2, 29, 23, 59, 59, 999999), DateTime()),
        Case("datetime/one-microsecond", DateTime::FromParts(1, 1, 1, 0, 0, 0, 1), DateTime::FromParts(2000, 1, 1)),
        Case("pair/zero", IntPair{0, 0}, IntPair{1, 1}),
        Case("pair/negative", IntPair{-1, -1}, IntPair{0, 0}),
        Case("pair/extremes", IntPair{INT_MIN, INT_MAX}, IntPair{0, 0}),
        Case("record/empty", Record{}, Record{{"x", 1}}),
        Case("record/stats", stats, Record{}),
        Case("record/mixed", mixed, Record{}),
    };
}

// Every type, in the session that wrote it and after the database was closed and reopened.
TEST(SaveStore, EveryTypeRoundTripsAndSurvivesReopen) {
    TempFolder folder;
    auto cases = RoundTrips();
    {
        SaveStore store(Database::Open(folder.Path()));
        // All cases are saved before the first is read back, so a save that disturbed another key
        // would be noticed.
        for (const auto& c : cases)
            ASSERT_TRUE(c.Save(store)) << c.Key;
        for (const auto& c : cases)
            EXPECT_TRUE(c.ReadsBack(store)) << c.Key << " (same session)";
    }
    // The block above has closed the first store, so these values can only come from the file.
    SaveStore reopened(Database::Open(folder.Path()));
    for (const auto& c : cases) {
        EXPECT_TRUE(reopened.HasKey(c.Key)) << c.Key;
        EXPECT_TRUE(c.ReadsBack(reopened)) << c.Key << " (after reopen)";
    }
}

TEST(SaveStore, StoredFormIsReadableWithKeysAsSpelled) {
    TempFolder folder;
    {
        SaveStore store(Database::Open(folder.Path()));
        store.SaveInt("Monster_3_Stage_0", 1);
        // The last argument is in microseconds, so 89 is stored as the fraction .000089, padded to
        // six digits.
        store.SaveDateTime("DailyGiftClaimTime", DateTime::FromParts(2026, 3, 4, 5, 6, 7, 89));
        store.SaveIntPair("PassedBMap_1", {-1, 0});
        store.SaveRecord("LBRStatistics", Record{{"KillsCount", 4}});
    }
    RawDb raw(folder.SaveFile());
    // Fixes the text form of the rows, since a change here would make existing saves unreadable. A
    // record has one row in this table, and its fields lie in a table of their own.
    EXPECT_EQ(
        raw.Column("SELECT key || '|' || type || '|' || value FROM saved_values ORDER BY key"),
        (std::vector<std::string>{"DailyGiftClaimTime|datetime|2026-03-04T05:06:07.000089", "LBRStatistics|record|1",
                                  "Monster_3_Stage_0|int|1", "PassedBMap_1|intpair|-1,0"}));
    EXPECT_EQ(raw.Column("SELECT name || '=' || value FROM saved_record_fields WHERE key = 'LBRStatistics'"),
              (std::vector<std::string>{"KillsCount=4"}));
}

TEST(SaveStore, AbsentKeyReadsTheDefaultWithoutWarning) {
    Core::LogCapture log;
    SaveStore store(Database::OpenInMemory());
    EXPECT_EQ(store.LoadInt("Money", 100), 100);
    EXPECT_EQ(store.LoadString("PlayerName", "Player -1"), "Player -1");
    EXPECT_EQ(store.LoadIntPair("PassedBMap_2", {-1, -1}), (IntPair{-1, -1}));
    EXPECT_EQ(store.LoadRecord("LBRStatistics", Record{{"KillsCount", 0}}), (Record{{"KillsCount", 0}}));
    EXPECT_FALSE(store.HasKey("Money"));
    // A missing key is the normal state of a new game, so neither the loads nor HasKey may log
    // anything.
    EXPECT_TRUE(log.Entries().empty());
}

// One sample of each type, and a loader that reports whether it fell back to the default.
struct TypeProbe {
    // Also searched for in the warning text, so it has to be spelled the way the store names the
    // type.
    std::string_view Name;
    std::function<void(SaveStore&, std::string_view)> SaveSample;
    // Returns true when the load gave back the default it passed in. That default must differ from
    // the sample, as -7 does from 1, or the two outcomes would look alike.
    std::function<bool(const SaveStore&, std::string_view)> ReadsDefault;
};

std::vector<TypeProbe> TypeProbes() {
    // Samples chosen to be valid under several types' encodings (1 as int/bool, ISO text as
    // text/date-time), so only the type column can tell them apart.
    const DateTime when = DateTime::FromParts(2020, 5, 6);
    return {
        {"int", [](SaveStore& s, std::string_view k) { s.SaveInt(k, 1); },
         [](const SaveStore& s, std::string_view k) { return s.LoadInt(k, -7) == -7; }},
        {"float", [](SaveStore& s, std::string_view k) { s.SaveFloat(k, 1.0f); },
         [](const SaveStore& s, std::string_view k) { return s.LoadFloat(k, -7.0f) == -7.0f; }},
        {"bool", [](SaveStore& s, std::string_view k) { s.SaveBool(k, true); },
         [](const SaveStore& s, std::string_view k) { return !s.LoadBool(k, false); }},
        {"text", [when](SaveStore& s, std::string_view k) { s.SaveString(k, when.ToIsoString()); },
         [](const SaveStore& s, std::string_view k) { return s.LoadString(k, "dflt") == "dflt"; }},
        {"datetime", [when](SaveStore& s, std::string_view k) { s.SaveDateTime(k, when); },
         [](const SaveStore& s, std::string_view k) { return s.LoadDateTime(k, DateTime()) == DateTime(); }},
        {"intpair",
         [](SaveStore& s, std::string_view k) {
             s.SaveIntPair(k, {1, 1});
         },
         [](const SaveStore& s, std::string_view k) {
             return s.LoadIntPair(k, {-7, -7}) == IntPair{-7, -7};
         }},
        {"record",
         [](SaveStore& s, std::string_view k) {
             s.SaveRecord(k, Record{{"a", 1}});
         },
         [](const SaveStore& s, std::string_view k) { return s.LoadRecord(k, Record{}).Empty(); }},
    };
}

TEST(SaveStore, WrongTypeReadsTheDefaultWithOneWarning) {
    SaveStore store(Database::OpenInMemory());
    auto probes = TypeProbes();
    // Tries each of the seven stored types with each of the seven loaders: 7 pairs match and 42 do
    // not. All samples go to the same key, so each save also replaces a value of another type.
    for (const auto& stored : probes) {
        stored.SaveSample(store, "Key");
        for (const auto& asked : probes) {
            // A new capture for each pair, so that the count below belongs to a single load.
            Core::LogCapture log;
            bool readDefault = asked.ReadsDefault(store, "Key");
            // Both loops refer to elements of the same vector, so equal addresses mean the same
            // type.
            if (&asked == &stored) {
                // Loading a value as its own type must not give the default, which also shows that
                // the probe is able to answer false.
                EXPECT_FALSE(readDefault) << stored.Name << " read as itself";
                EXPECT_TRUE(log.Entries().empty());
                continue;
            }
            EXPECT_TRUE(readDefault) << stored.Name << " read as " << asked.Name;
            auto warnings = log.Messages(Core::LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u) << stored.Name << " read as " << asked.Name;
            // The warning must name the quoted key and the type that was found, which is what one
            // needs to trace a bad value.
            EXPECT_NE(warnings[0].find("\"Key\""), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(stored.Name), std::string::npos) << warnings[0];
        }
    }
}

// Values edited or damaged outside the game read as the default, with a warning.
TEST(SaveStore, DamagedValueReadsTheDefaultWithWarning) {
    struct Damage {
        std::string_view What;
        std::function<void(SaveStore&)> Save;
        // Raw SQL run between two sessions. The save under test is the only one in the file, so
        // the statements need no key.
        std::string Tamper;
        std::function<bool(const SaveStore&)> ReadsDefault;
    };
    // The tampered values come close to valid ones. 4294967296 is 2 to the power of 32, so cutting
    // it to 32 bits would give 0 instead of the default -1. With one of its two field rows
    // deleted, a record must be refused as a whole, not loaded with the field that is left.
    const std::vector<Damage> damages = {
        {"int holding text", [](SaveStore& s) { s.SaveInt("K", 5); }, "UPDATE saved_values SET value = 'five'",
         [](const SaveStore& s) { return s.LoadInt("K", -1) == -1; }},
        {"int beyond 32 bits", [](SaveStore& s) { s.SaveInt("K", 5); }, "UPDATE saved_values SET value = 4294967296",
         [](const SaveStore& s) { return s.LoadInt("K", -1) == -1; }},
        {"bool of 2", [](SaveStore& s) { s.SaveBool("K", true); }, "UPDATE saved_values SET value = 2",
         [](const SaveStore& s) { return s.LoadBool("K", false) == false; }},
        {"date-time that does not exist", [](SaveStore& s) { s.SaveDateTime("K", DateTime::FromParts(2001, 1, 1)); },
         "UPDATE saved_values SET value = '2001-02-30T00:00:00.000000'",
         [](const SaveStore& s) { return s.LoadDateTime("K", DateTime()) == DateTime(); }},
        {"pair missing a half",
         [](SaveStore& s) {
             s.SaveIntPair("K", {1, 2});
         },
         "UPDATE saved_values SET value = '1,'",
         [](const SaveStore& s) {
             return s.LoadIntPair("K", {-1, -1}) == IntPair{-1, -1};
         }},
        {"record missing a field row",
         [](SaveStore& s) {
             s.SaveRecord("K", Record{{"a", 1}, {"b", 2}});
         },
         "DELETE FROM saved_record_fields WHERE position = 1",
         [](const SaveStore& s) { return s.LoadRecord("K", Record{}).Empty(); }},
        {"record field of unknown type",
         [](SaveStore& s) {
             s.SaveRecord("K", Record{{"a", 1}});
         },
         "UPDATE saved_record_fields SET type = 'blob'",
         [](const SaveStore& s) { return s.LoadRecord("K", Record{}).Empty(); }},
    };
    for (const auto& damage : damages) {
        TempFolder folder;
        {
            // The writer is closed before the file is altered, so the next store has to read the
            // changed rows.
            SaveStore writer(Database::Open(folder.Path()));
            damage.Save(writer);
        }
        ASSERT_EQ(RawDb(folder.SaveFile()).Exec(damage.Tamper), "") << damage.What;
        SaveStore store(Database::Open(folder.Path()));
        // The capture starts after the open, so the one warning expected below comes from the
        // load.
        Core::LogCapture log;
        EXPECT_TRUE(damage.ReadsDefault(store)) << damage.What;
        EXPECT_EQ(log.Messages(Core::LogLevel::Warning).size(), 1u) << damage.What;
    }
}

TEST(SaveStore, KeysAreDataNotSql) {
    // Besides quotes and SQL text the list has LIKE wildcards, the empty key, and keys that differ
    // only in case or in outer spaces. Each must stay a key of its own. The length 10 keeps the
    // part after the NUL: 3 letters, the NUL and 6 more.
    const std::vector<std::string> keys = {
        "'",
        "\"",
        "'; DROP TABLE saved_values; --",
        "x'); DELETE FROM saved_values; --",
        "%",
        "_",
        "",
        " Money ",
        "money",
        "Money",
        "ключ",
        std::string("nul\0inside", 10),
        "back\\slash",
    };
    TempFolder folder;
    {
        SaveStore store(Database::Open(folder.Path()));
        for (size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(store.SaveInt(keys[i], static_cast<int>(i))) << i;
            // Uses the key as a field name as well, so the table of record fields gets the same
            // odd strings.
            ASSERT_TRUE(store.SaveRecord(keys[i] + "/r", Record{{keys[i], static_cast<int>(i)}})) << i;
        }
    }
    SaveStore store(Database::Open(folder.Path()));
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each key holds its own index, so a mix-up shows as another number. If "money" and
        // "Money" were one key, both would read 9, the later save.
        EXPECT_EQ(store.LoadInt(keys[i], -1), static_cast<int>(i)) << "key #" << i;
        EXPECT_EQ(store.LoadRecord(keys[i] + "/r", Record{}), (Record{{keys[i], static_cast<int>(i)}})) << i;
    }
    // Patterns and near misses are not matches.
    for (std::string_view probe : {"Mon%", "M_ney", "MONEY", "''", "%%"})
        EXPECT_FALSE(store.HasKey(probe)) << probe;
    RawDb raw(folder.SaveFile());
    // 13 keys with an int and a record each make 26 rows, which also shows that no key dropped or
    // emptied the table.
    EXPECT_EQ(raw.Column("SELECT count(*) FROM saved_values"),
              (std::vector<std::string>{std::to_string(keys.size() * 2)}));
}

TEST(SaveStore, DeleteRemovesOnlyThatKeyAndItsFields) {
    TempFolder folder;
    SaveStore store(Database::Open(folder.Path()));
    store.SaveRecord("LBRStatistics", Record{{"KillsCount", 3}, {"LocalLevel", 2}});
    store.SaveInt("Money", 70);
    // Begins with the name of a key deleted below, so a delete by prefix would remove it too.
    store.SaveInt("Money2", 71);

    EXPECT_TRUE(store.Delete("LBRStatistics"));
    EXPECT_TRUE(store.Delete("Money"));
    // Nothing is stored under this key, and the delete still succeeds.
    EXPECT_TRUE(store.Delete("NeverSaved"));

    EXPECT_FALSE(store.HasKey("Money"));
    EXPECT_EQ(store.LoadInt("Money", 100), 100);
    EXPECT_EQ(store.LoadRecord("LBRStatistics", Record{}), Record{});
    EXPECT_EQ(store.LoadInt("Money2", 0), 71);
    // Counted in the table itself, because field rows left without their record would not show
    // through the store.
    EXPECT_EQ(RawDb(folder.SaveFile()).Column("SELECT count(*) FROM saved_record_fields"),
              std::vector<std::string>{"0"});
}

TEST(SaveStore, OverwriteReplacesTypeAndRecordFields) {
    TempFolder folder;
    SaveStore store(Database::Open(folder.Path()));
    store.SaveRecord("K", Record{{"a", 1}, {"b", 2.5f}, {"c", true}});
    // Has fewer fields than the record it replaces. Unless the old rows are removed first, some of
    // a, b and c would remain beside z.
    store.SaveRecord("K", Record{{"z", std::string("last")}});
    EXPECT_EQ(store.LoadRecord("K", Record{}), (Record{{"z", std::string("last")}}));

    // Changing from a record to a plain value must clear the record's field rows as well.
    store.SaveInt("K", 9);
    EXPECT_EQ(store.LoadInt("K", 0), 9);
    EXPECT_EQ(RawDb(folder.SaveFile()).Column("SELECT count(*) FROM saved_record_fields"),
              std::vector<std::string>{"0"});
}

// The values a writer at iteration i stores; a torn or mixed save would not match any i.
std::string TextFor(int i) { return std::string(5000 + i % 97, static_cast<char>('a' + i % 26)); }
// Every field follows from i, so a record mixed from two iterations equals none of them. For i = 3
// the fields are 3, 1.5, true and 3000 letters p followed by "3".
Record RecordFor(int i) {
    return Record{
        {"i", i}, {"half", i / 2.0f}, {"odd", i % 2 == 1}, {"pad", std::string(3000, 'p') + std::to_string(i)}};
}

// Which iteration wrote this text, or -1 when it matches none near the counter.
int IterationOfText(const std::string& text, int counter) {
    // The text is saved first and the counter last, so a kill between them leaves text from
    // counter + 1. The two candidates cannot be confused, because neighbouring iterations use
    // different letters; the same text returns only after 26 * 97 = 2522 iterations.
    for (int i : {counter, counter + 1})
        if (text == TextFor(i))
            return i;
    return -1;
}

// The writer: continues from the stored counter, saves in a fixed order and reports each
// finished iteration on the pipe. It never returns; the test kills it.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, int reportFd) {
    Core::Log::SetStderrEnabled(false);
    SaveStore store(Database::Open(folder));
    // A counter that was never saved reads as 0, so the first writer starts at 1. An iteration
    // that was cut short before its counter was saved is done again with the same number.
    for (int i = store.LoadInt("Counter", 0) + 1;; ++i) {
        // The && keeps the order and stops at the first failure. With the counter saved last, a
        // stored counter of i means that text, record and pair are from iteration i or later.
        bool ok = store.SaveString("Text", TextFor(i)) && store.SaveRecord("Record", RecordFor(i)) &&
                  store.SaveIntPair("Pair", {i, -i}) && store.SaveInt("Counter", i);
        // Reported only after all four saves have returned, so the test may demand that a reported
        // iteration is on disk. _exit ends the child without running the exit handlers and buffer
        // flushes it inherited from the test process.
        if (!ok || write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(1);
    }
}

// Starts a writer, lets it finish a few iterations, kills it after a pause that differs by
// round (so the kill lands at different points of an iteration) and returns the last
// iteration it reported finished.
int KillWriterMidway(const std::filesystem::path& folder, int round) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // Does not return, so the child never goes on into the parent's code below.
        RunWriter(folder, fds[1]);
    }
    // The parent must give up its own copy of the write end. Otherwise the reads would never see
    // the end of the pipe after the child is dead, and the last loop would hang.
    close(fds[1]);
    int reported = 0, value = 0, seen = 0;
    // Waits for 40 finished iterations so that the writer is well under way. If it exits early the
    // read returns 0 and seen stays below 40.
    while (seen < 40 && read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
        reported = value;
        ++seen;
    }
    // A pause in microseconds: 0 for round 0, 53 for round 1, 371 for round 7, then 424 % 400 = 24
    // for round 8.
    usleep(static_cast<useconds_t>(round * 53 % 400));
    // SIGKILL cannot be caught, so no destructor or database close runs in the writer.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Iterations finished between the last read and the kill are still in the pipe.
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        reported = value;
    close(fds[0]);
    // A writer that ended by itself, or before 40 reports, gives -1, which the test treats as a
    // failed round.
    return WIFSIGNALED(status) && seen == 40 ? reported : -1;
}

TEST(SaveStore, KilledWriterLeavesNoTornValue) {
    TempFolder folder;
    // All rounds share one folder, so each writer continues from what the previous killed one left
    // behind.
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        int reported = KillWriterMidway(folder.Path(), round);
        ASSERT_GT(reported, 0) << "the writer did not run until killed";

        Core::LogCapture log;
        SaveStore store(Database::Open(folder.Path()));
        int counter = store.LoadInt("Counter", -1);
        // The counter may be one ahead of the report when the kill falls between the last save and
        // the write to the pipe, but it must never be behind.
        EXPECT_GE(counter, reported) << "a finished save was lost";
        // Saved in the order text, record, pair, counter: each is from the counter's iteration or the next.
        int textIteration = IterationOfText(store.LoadString("Text", ""), counter);
        Record record = store.LoadRecord("Record", Record{});
        // A record without the field gives -1, and the comparison with RecordFor(-1) then fails.
        int recordIteration = record.Get<int>("i").value_or(-1);
        EXPECT_EQ(record, RecordFor(recordIteration));
        IntPair pair = store.LoadIntPair("Pair", {});
        EXPECT_EQ(pair.Second, -pair.First);
        // The saving order read backwards. A kill after the record but before the pair of
        // iteration 58 leaves counter 57, pair 57, record 58 and text 58. A text that matches no
        // iteration gives -1 and breaks the chain.
        EXPECT_TRUE(counter <= pair.First && pair.First <= recordIteration && recordIteration <= textIteration)
            << counter << " " << pair.First << " " << recordIteration << " " << textIteration;
        // Opening and loading after a kill must be silent: no file moved aside and no value
        // replaced by its default.
        EXPECT_TRUE(log.Entries().empty());
    }
}

} // namespace
