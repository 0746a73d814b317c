/*
 * Checks DateTime as a count of whole microseconds starting at 0001-01-01T00:00. Known dates go
 * through parts, ISO text and ticks and back, then a walk over the calendar compares DateTime with
 * a day counter kept by the test itself. Further tests cover refused parts and text, rounding of
 * fractional offsets, and clamping to the span from MinValue to MaxValue. The tests share only the
 * helpers Parts, Make and ExpectParts and no state, so their order does not matter.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Core {
namespace {

// The tables fill this by position, so the member order must stay that of the FromParts arguments:
// {2000, 2, 29, 13, 14, 15, 16} means 13:14:15 and 16 microseconds.
struct Parts {
    int Year, Month, Day, Hour, Minute, Second, Microsecond;
};

void ExpectParts(DateTime t, const Parts& p) {
    EXPECT_EQ(t.Year(), p.Year);
    EXPECT_EQ(t.Month(), p.Month);
    EXPECT_EQ(t.Day(), p.Day);
    EXPECT_EQ(t.Hour(), p.Hour);
    EXPECT_EQ(t.Minute(), p.Minute);
    EXPECT_EQ(t.Second(), p.Second);
    EXPECT_EQ(t.Microsecond(), p.Microsecond);
}

// Lets std::out_of_range from FromParts pass through, which the rejection test relies on.
DateTime Make(const Parts& p) {
    return DateTime::FromParts(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second, p.Microsecond);
}

TEST(DateTimeTest, PartsIsoTextAndWeekdayAgree) {
    struct Case {
        Parts In;
        std::string Iso;
        DateTime::Weekday Weekday;
    };
    const std::vector<Case> cases = {
        {{1, 1, 1, 0, 0, 0, 0}, "0001-01-01T00:00:00.000000", DateTime::Monday},
        {{1970, 1, 1, 0, 0, 0, 0}, "1970-01-01T00:00:00.000000", DateTime::Thursday},
        {{2000, 2, 29, 13, 14, 15, 16}, "2000-02-29T13:14:15.000016", DateTime::Tuesday},
        {{2024, 2, 29, 23, 59, 59, 999999}, "2024-02-29T23:59:59.999999", DateTime::Thursday},
        {{2026, 12, 22, 21, 5, 4, 0}, "2026-12-22T21:05:04.000000", DateTime::Tuesday},
        {{9999, 12, 31, 23, 59, 59, 999999}, "9999-12-31T23:59:59.999999", DateTime::Friday},
    };
    // The literal text and weekday in each row matter: with round trips alone, a formatter and a
    // parser that were wrong in the same way would still agree with each other.
    for (const Case& c : cases) {
        DateTime t = Make(c.In);
        ExpectParts(t, c.In);
        EXPECT_EQ(t.ToIsoString(), c.Iso);
        EXPECT_EQ(t.DayOfWeek(), c.Weekday) << c.Iso;
        EXPECT_EQ(DateTime::ParseIso(c.Iso), t) << c.Iso;
        EXPECT_EQ(DateTime::FromTicks(t.Ticks()), t);
    }
    // Pins the start of the tick count: 719,162 days lie between 0001-01-01 and 1970-01-01. A
    // shifted starting day would survive the round trips above but not this line.
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), int64_t{719'162} * DateTime::MicrosecondsPerDay);
    EXPECT_EQ(DateTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue(), DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999999));
}

TEST(DateTimeTest, EveryDayOfTheCalendarFollowsThePreviousOne) {
    // Counts days with an independent leap-year rule. The calendar repeats every 400 years, so
    // the first two cycles, the present and the last cycle are checked day by day.
    auto daysIn = [](int year, int month) {
        const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : days[month - 1];
    };
    // Year 801 is included to step out of the second cycle. The range 1900 to 2100 holds two
    // century years without a leap day (1900, 2100) and one with it (2000).
    auto checked = [](int year) { return year <= 801 || (year >= 1900 && year <= 2100) || year >= 9600; };
    int64_t dayNumber = 0;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            int monthLength = daysIn(year, month);
            if (!checked(year)) {
                // Skipped months must still add their days, or the expected ticks of the next
                // checked year would be too low.
                dayNumber += monthLength;
                continue;
            }
            for (int day = 1; day <= monthLength; ++day, ++dayNumber) {
                // Noon makes the tick check cover the time of day too: day 0 must give 12 *
                // 3,600,000,000 = 43,200,000,000 ticks.
                DateTime t = DateTime::FromParts(year, month, day, 12);
                ASSERT_EQ(t.Ticks(), dayNumber * DateTime::MicrosecondsPerDay + 12 * 3'600'000'000LL)
                    << year << "-" << month << "-" << day;
                ASSERT_TRUE(t.Year() == year && t.Month() == month && t.Day() == day) << t.ToIsoString();
                // Day 0 is a Monday and the weekday numbers run from Sunday = 0, hence the + 1:
                // day 6, 0001-01-07, gives (6 + 1) % 7 = 0.
                ASSERT_EQ(static_cast<int>(t.DayOfWeek()), (dayNumber + 1) % 7);
            }
            // The day after the month's last must be refused, for example 30 February in a leap
            // year and 29 February in a common one.
            ASSERT_FALSE(DateTime::TryFromParts(year, month, monthLength + 1));
        }
    }
    // By now dayNumber is the total number of days in years 1 to 9999, so one tick less than that
    // many days is the last representable microsecond.
    EXPECT_EQ(dayNumber * DateTime::MicrosecondsPerDay - 1, DateTime::MaxValue().Ticks());
}

TEST(DateTimeTest, LeapDaysExistOnlyInLeapYears) {
    for (int year : {4, 1600, 2000, 2024, 2400})
        EXPECT_TRUE(DateTime::TryFromParts(year, 2, 29)) << year;
    // 1700, 1900 and 2100 divide by 100 but not by 400 and so have no leap day, while 1600, 2000
    // and 2400 above divide by 400 and keep theirs.
    for (int year : {1, 1700, 1900, 2023, 2100})
        EXPECT_FALSE(DateTime::TryFromParts(year, 2, 29)) << year;
}

TEST(DateTimeTest, FromPartsRejectsPartsOutOfRange) {
    // Each row breaks exactly one part, so a lost check on that part cannot hide behind another
    // one. April 31 needs the month's real length, not just a limit of 31.
    const std::vector<Parts> bad = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2026, 0, 1, 0, 0, 0, 0},       {2026, 13, 1, 0, 0, 0, 0},
        {2026, 4, 31, 0, 0, 0, 0}, {2026, 1, 0, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0, 0},      {2026, 1, 1, -1, 0, 0, 0},
        {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000000}, {2026, 1, 1, 0, 0, 0, -1},
    };
    for (const Parts& p : bad) {
        EXPECT_FALSE(DateTime::TryFromParts(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second, p.Microsecond));
        // Both entry points must refuse the same input: TryFromParts with a result that tests
        // false, FromParts with an exception.
        EXPECT_THROW(Make(p), std::out_of_range);
    }
}

TEST(DateTimeTest, ParseIsoReadsShortFormsAndFractions) {
    EXPECT_EQ(DateTime::ParseIso("2026-03-04"), DateTime::FromParts(2026, 3, 4));
    EXPECT_EQ(DateTime::ParseIso("2026-03-04T05:06:07"), DateTime::FromParts(2026, 3, 4, 5, 6, 7));
    // Fraction digits are read as decimal places, not as a plain number: ".5" is 500000
    // microseconds, while ".000123" below is 123.
    EXPECT_EQ(DateTime::ParseIso("2026-03-04T05:06:07.5"), DateTime::FromParts(2026, 3, 4, 5, 6, 7, 500000));
    EXPECT_EQ(DateTime::ParseIso("2026-03-04T05:06:07.000123"), DateTime::FromParts(2026, 3, 4, 5, 6, 7, 123));
}

TEST(DateTimeTest, ParseIsoRejectsMalformedOrImpossibleText) {
    // Mostly near misses of the accepted forms, such as a missing leading zero, a sign in a
    // digit's place, a seventh fraction digit or a zone suffix. The last entry passes its length,
    // 11, so that the NUL stays in the string; without it the text would be the valid date
    // 2026-01-01.
    const std::vector<std::string> bad = {
        "",
        "2026",
        "2026-13-01T00:00:00",
        "2026-02-30T00:00:00",
        "2023-02-29",
        "0000-01-01",
        "2026-01-01T24:00:00",
        "2026-01-01T12:60:00",
        "2026-01-01T12:00:60",
        "2026-1-01",
        "2026-01-1",
        "2026/01/01",
        "+026-01-01",
        " 2026-01-01",
        "2026-01-01 ",
        "2026-01-01 12:00:00",
        "2026-01-01T",
        "2026-01-01T12:00",
        "2026-01-01T12:00:00.",
        "2026-01-01T12:00:00.1234567",
        "2026-01-01T12:00:00.12a",
        "2026-01-01T12:00:00Z",
        "2026-01-01T12:00:00+01:00",
        "2026-01-01T-1:00:00",
        "abcd-ef-gh",
        std::string("2026-01-01\0", 11),
    };
    for (const std::string& text : bad)
        EXPECT_FALSE(DateTime::ParseIso(text)) << "'" << text << "'";
}

TEST(DateTimeTest, ArithmeticCrossesMonthAndYearEnds) {
    DateTime t = DateTime::FromParts(2024, 2, 28, 12);
    EXPECT_EQ(t.AddDays(1), DateTime::FromParts(2024, 2, 29, 12));
    EXPECT_EQ(t.AddDays(2), DateTime::FromParts(2024, 3, 1, 12));
    // 365 days back from 2024-02-28 12:00 is 2023-02-28 12:00, and the remaining half day leads to
    // midnight.
    EXPECT_EQ(t.AddDays(-365.5), DateTime::FromParts(2023, 2, 28, 0));
    EXPECT_EQ(DateTime::FromParts(2023, 12, 31, 23, 59, 59, 500000).AddSeconds(0.5), DateTime::FromParts(2024, 1, 1));
    // Offsets round to the nearest tick instead of being cut off: 0.4 microseconds changes
    // nothing, 0.6 moves one tick, and the same holds going backwards.
    EXPECT_EQ(t.AddSeconds(0.0000004), t);
    EXPECT_EQ(t.AddSeconds(0.0000006).Ticks(), t.Ticks() + 1);
    EXPECT_EQ(t.AddSeconds(-0.0000006).Ticks(), t.Ticks() - 1);

    // 90061.25 s is one day, one hour, one minute and 1.25 s, so later is 2024-02-29 13:01:01.25
    // and its Date() is 29 February.
    DateTime later = t.AddSeconds(90061.25);
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(later, t), 90061.25);
    EXPECT_DOUBLE_EQ(later - t, 90061.25);
    EXPECT_DOUBLE_EQ(t - later, -90061.25);
    EXPECT_LT(t, later);
    EXPECT_GT(later, t);
    EXPECT_NE(t, later);
    EXPECT_EQ(later.Date(), DateTime::FromParts(2024, 2, 29));
    EXPECT_EQ(later.Date().Date(), later.Date());
}

TEST(DateTimeTest, OperationsStopAtTheEndsOfTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    // Infinite and huge offsets must be clamped before they become integers, since converting an
    // out-of-range double to int64_t is undefined in C++.
    EXPECT_EQ(DateTime::FromParts(2026, 1, 1).AddSeconds(inf), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromParts(2026, 1, 1).AddSeconds(-inf), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromParts(2026, 1, 1).AddDays(1e300), DateTime::MaxValue());
    // NaN points to neither end of the range, so the time stays as it was.
    EXPECT_EQ(DateTime::FromParts(2026, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()),
              DateTime::FromParts(2026, 1, 1));
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTicks(std::numeric_limits<int64_t>::max()), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromTicks(std::numeric_limits<int64_t>::min()), DateTime::MinValue());
}

} // namespace
} // namespace Core
