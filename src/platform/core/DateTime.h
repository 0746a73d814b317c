#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Core {

// A local date and time (no time zone) with microsecond resolution, from 0001-01-01 to
// 9999-12-31 in the proleptic Gregorian calendar. Every value is a valid date: operations that
// would leave the range stop at its ends. The default value is MinValue().
struct DateTime {
    enum Weekday : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

    static constexpr int64_t MicrosecondsPerSecond = 1'000'000;
    static constexpr int64_t MicrosecondsPerDay = 86'400 * MicrosecondsPerSecond;

    constexpr DateTime() = default;

    // Throws std::out_of_range for a part outside its range (month 13, 30 February, hour 24, ...).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int microsecond = 0);
    // The same, with an empty result instead of the exception.
    static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                                int second = 0, int microsecond = 0);
    static constexpr DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue();

    // Microseconds since 0001-01-01T00:00:00.
    constexpr int64_t Ticks() const { return _ticks; }
    // Values outside [MinValue, MaxValue] are clamped to the nearer end.
    static DateTime FromTicks(int64_t ticks);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Microsecond() const;
    Weekday DayOfWeek() const;
    // The same day at midnight.
    DateTime Date() const;

    // Rounded to the nearest microsecond; clamped at the range's ends; NaN changes nothing.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    // later - earlier in seconds (negative when later is the earlier one).
    static double SecondsBetween(DateTime later, DateTime earlier);
    double operator-(const DateTime& earlier) const { return SecondsBetween(*this, earlier); }

    constexpr auto operator<=>(const DateTime&) const = default;

    // "2026-12-22T21:05:04.000000"
    std::string ToIsoString() const;
    // Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction of 1 to 6 digits, or a bare date
    // "YYYY-MM-DD" (midnight). Anything else, or a date or time that does not exist, gives empty.
    static std::optional<DateTime> ParseIso(std::string_view text);

private:
    constexpr explicit DateTime(int64_t ticks) : _ticks(ticks) {}

    struct Civil {
        int Year, Month, Day;
    };
    Civil CivilDate() const;

    int64_t _ticks = 0;
};

} // namespace Core
