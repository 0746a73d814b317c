#pragma once

#include <optional>
#include <string>

namespace Content {

// The values a designer number may take, and how an error message states them.
class NumberRange {
public:
    static NumberRange Any() { return {}; }
    static NumberRange AtLeast(double min) { return {min, false, std::nullopt}; }
    static NumberRange Above(double min) { return {min, true, std::nullopt}; }
    // Both ends included.
    static NumberRange Between(double min, double max) { return {min, false, max}; }
    // Above min, up to and including max.
    static NumberRange AboveUpTo(double min, double max) { return {min, true, max}; }

    bool Contains(double value) const;
    // ">= 1", "> 0", "from 0 to 7", "> 0 and <= 10", or empty for any number.
    std::string Describe() const;

private:
    NumberRange() = default;
    NumberRange(std::optional<double> min, bool minExclusive, std::optional<double> max)
        : _min(min), _minExclusive(minExclusive), _max(max) {}

    std::optional<double> _min;
    bool _minExclusive = false;
    std::optional<double> _max;
};

} // namespace Content
