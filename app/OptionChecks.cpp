/*
 * Builds the CLI11 validators for command-line values. Each returns an empty string to accept the
 * text and a message to refuse it, and leaves the text itself unchanged. Both number checks go
 * through FiniteFrom and ParseFinite.
 */
#include "OptionChecks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <string>

namespace App {
namespace {

// The whole text as a finite number, or a reason why it is none.
std::string ParseFinite(const std::string& text, double& value) {
    std::size_t used = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        return fmt::format("'{}' is not a number", text);
    }
    // std::stod stops at the first character it cannot use: "1.5x" gives 1.5 with used at 3 of 4,
    // and is refused here.
    if (used != text.size())
        return fmt::format("'{}' is not a number", text);
    // std::stod also reads "nan" and "inf" as numbers, so they are stopped here.
    if (!std::isfinite(value))
        return fmt::format("'{}' is not a finite number", text);
    return {};
}

CLI::Validator FiniteFrom(double min, bool exclusive) {
    const std::string description = fmt::format("finite number {} {}", exclusive ? ">" : ">=", min);
    // The limits are captured by value because the validator outlives this call.
    return CLI::Validator(
        [min, exclusive](std::string& text) -> std::string {
            double value = 0.0;
            if (std::string problem = ParseFinite(text, value); !problem.empty())
                return problem;
            // With min 0, "0" fails the exclusive check and passes the inclusive one.
            if (exclusive ? !(value > min) : !(value >= min))
                return fmt::format("{} is out of range: it must be {} {}", text, exclusive ? "above" : "at least", min);
            return {};
        },
        description);
}

} // namespace

CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            // Digits only: from_chars would take no sign, but no "0x" or spaces slip in either.
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            // For 18446744073709551616, one above the maximum, from_chars still consumes every
            // digit, so the text passes the first test and gets the range message. "-1" fails on
            // digits.
            auto [stop, ec] = std::from_chars(text.data(), end, value);
            if (!digits || ec == std::errc::invalid_argument || stop != end)
                return fmt::format("'{}' is not a seed: a seed is a whole number from 0 to {}", text, UINT64_MAX);
            if (ec == std::errc::result_out_of_range)
                return fmt::format("{} is out of range: a seed is at most {}", text, UINT64_MAX);
            return {};
        },
        "0 to 18446744073709551615");
}

CLI::Validator FiniteAtLeast(double min) { return FiniteFrom(min, false); }
CLI::Validator FiniteAbove(double min) { return FiniteFrom(min, true); }

CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? std::string("an empty value is not allowed") : "";
        },
        "not empty");
}

} // namespace App
