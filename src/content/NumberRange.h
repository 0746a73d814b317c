#pragma once

#include <optional>
#include <string>

namespace Content {

// The largest ground a map may have (a battle map's GroundSize): no distance, radius or size in
// designer data can sensibly exceed it.
inline constexpr double MaxMapSize = 1000;
// No designer number is larger than this either way; beyond it a value is a slip (1e308 as a
// radius) that would overflow the float or int the game keeps it in.
inline constexpr double LargestNumber = 1e6;

// The values a designer number may take, and how an error message states them. Every range also
// holds only finite numbers.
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
