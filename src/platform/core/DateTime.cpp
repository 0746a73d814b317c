/*
 * Converts between calendar parts, ISO text and one count of microseconds since 0001-01-01, which
 * is all a value stores. Parts and parsed text go through TryFromParts, where PartsAreValid must
 * pass before TicksOf does its arithmetic; CivilDate undoes that arithmetic for the date getters
 * and for printing. Because the count stays between 0 and MaxTicks, divisions and remainders on it
 * never meet a negative number.
 */
#include "platform/core/DateTime.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Core {
namespace {

constexpr int64_t SecondsPerDay = 86'400;

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table unchecked, so it must already be 1 to 12; PartsAreValid tests that
// before calling here.
constexpr int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 0001-01-01 to the given date, counting in 400-year eras that start on 1 March so
// the leap day falls at the end of each era year.
constexpr int64_t DaysFromCivil(int year, int month, int day) {
    // January and February belong to the year that began the March before, so 2024-02-29 is
    // counted in 2023.
    int64_t y = year - (month <= 2 ? 1 : 0);
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March,
    // 31 for April, 61 for May.
    int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 0000-03-01 is day 0 of era 0; 0001-01-01 is 306 days later.
    return era * 146'097 + dayOfEra - 306;
}

// The last microsecond of 9999-12-31: the start of the following day, less one.
constexpr int64_t MaxTicks = (DaysFromCivil(9999, 12, 31) + 1) * DateTime::MicrosecondsPerDay - 1;

bool PartsAreValid(int year, int month, int day, int hour, int minute, int second, int microsecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && microsecond >= 0 &&
           microsecond < DateTime::MicrosecondsPerSecond;
}

int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int microsecond) {
    int64_t seconds = DaysFromCivil(year, month, day) * SecondsPerDay + hour * 3600 + minute * 60 + second;
    return seconds * DateTime::MicrosecondsPerSecond + microsecond;
}

// Reads exactly count decimal digits at text[pos]; no signs or spaces.
std::optional<int> ReadDigits(std::string_view text, size_t pos, size_t count) {
    // Text that is too short gives empty here, so callers may ask for any field without checking
    // the length first.
    if (pos + count > text.size())
        return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool HasAt(std::string_view text, size_t pos, char c) { return pos < text.size() && text[pos] == c; }

int64_t TimeOfDay(int64_t ticks) { return ticks % DateTime::MicrosecondsPerDay; }

} // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int microsecond) {
    if (auto value = TryFromParts(year, month, day, hour, minute, second, microsecond))
        return *value;
    throw std::out_of_range(fmt::format("DateTime: {:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:06} is not a valid date-time",
                                        year, month, day, hour, minute, second, microsecond));
}

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                               int microsecond) {
    if (!PartsAreValid(year, month, day, hour, minute, second, microsecond))
        return std::nullopt;
    return DateTime(TicksOf(year, month, day, hour, minute, second, microsecond));
}

DateTime DateTime::MaxValue() { return DateTime(MaxTicks); }

DateTime DateTime::FromTicks(int64_t ticks) { return DateTime(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)); }

DateTime::Civil DateTime::CivilDate() const {
    // The inverse of DaysFromCivil, shifted back to the era calendar that starts on 0000-03-01.
    int64_t days = _ticks / MicrosecondsPerDay + 306;
    int64_t era = days / 146'097;
    int64_t dayOfEra = days - era * 146'097;
    // The corrections take out leap days so that dividing by 365 gives whole years. On the last
    // day of an era, 146096, the sum is 146096 - 100 + 4 - 1 = 145999, giving year 399; without
    // the last term it would be 146000 and give 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, April.
    int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Shifted months 0 to 9 are March to December; 10 and 11 are January and February, which also
    // move the year on by one below.
    int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int DateTime::Year() const { return CivilDate().Year; }
int DateTime::Month() const { return CivilDate().Month; }
int DateTime::Day() const { return CivilDate().Day; }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(_ticks) / (3600 * MicrosecondsPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(_ticks) / (60 * MicrosecondsPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(_ticks) / MicrosecondsPerSecond % 60); }
int DateTime::Microsecond() const { return static_cast<int>(_ticks % MicrosecondsPerSecond); }

// Adding 1 lines the day count up with Sunday as 0: day 0 gives 1, Monday, and day 6 gives 7 % 7 =
// 0, Sunday.
DateTime::Weekday DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Weekday>((_ticks / MicrosecondsPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(_ticks - TimeOfDay(_ticks)); }

DateTime DateTime::AddSeconds(double seconds) const {
    double delta = std::round(seconds * static_cast<double>(MicrosecondsPerSecond));
    // NaN must leave here, since it would fail both range comparisons and reach the integer
    // conversion.
    if (std::isnan(delta))
        return *this;
    // Compared in double before converting, so no huge or infinite delta reaches an integer.
    if (delta >= static_cast<double>(MaxTicks - _ticks))
        return MaxValue();
    if (delta <= -static_cast<double>(_ticks))
        return MinValue();
    return DateTime(_ticks + static_cast<int64_t>(delta));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * static_cast<double>(SecondsPerDay)); }

// The subtraction is exact in integers, but beyond 2^53 microseconds, about 285 years, the
// conversion to double may round.
double DateTime::SecondsBetween(DateTime later, DateTime earlier) {
    return static_cast<double>(later._ticks - earlier._ticks) / static_cast<double>(MicrosecondsPerSecond);
}

std::string DateTime::ToIsoString() const {
    Civil date = CivilDate();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}", date.Year, date.Month, date.Day, Hour(), Minute(),
                       Second(), Microsecond());
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    auto year = ReadDigits(text, 0, 4);
    auto month = ReadDigits(text, 5, 2);
    auto day = ReadDigits(text, 8, 2);
    if (!year || !HasAt(text, 4, '-') || !month || !HasAt(text, 7, '-') || !day)
        return std::nullopt;
    // Exactly ten characters make a bare date; longer text must carry a full time, so a date
    // followed by stray characters is refused.
    if (text.size() == 10)
        return TryFromParts(*year, *month, *day);

    auto hour = ReadDigits(text, 11, 2);
    auto minute = ReadDigits(text, 14, 2);
    auto second = ReadDigits(text, 17, 2);
    if (!HasAt(text, 10, 'T') || !hour || !HasAt(text, 13, ':') || !minute || !HasAt(text, 16, ':') || !second)
        return std::nullopt;
    int microsecond = 0;
    if (text.size() > 19) {
        // The size is at least 20 here, so this can't wrap below zero; a bare trailing point
        // leaves 0 digits and is refused.
        size_t digits = text.size() - 20;
        if (!HasAt(text, 19, '.') || digits < 1 || digits > 6)
            return std::nullopt;
        auto fraction = ReadDigits(text, 20, digits);
        if (!fraction)
            return std::nullopt;
        microsecond = *fraction;
        // Pads the fraction to six places: ".5" reads as 5 and becomes 500000, ".25" becomes
        // 250000.
        for (size_t i = digits; i < 6; ++i)
            microsecond *= 10;
    }
    // The digits may still name no real moment, such as 30 February or second 60; that gives empty
    // here.
    return TryFromParts(*year, *month, *day, *hour, *minute, *second, microsecond);
}

} // namespace Core
