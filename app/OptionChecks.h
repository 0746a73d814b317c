#pragma once

#include <CLI/CLI.hpp>

namespace App {

// Checks for command-line values, shared by every command, so that a value out of range is
// refused with one line (and exit 2) instead of being read as something else: "-1" as a seed
// would otherwise wrap to 2^64 - 1, and "nan" as a time would never compare.

// A seed: a whole number from 0 to 18446744073709551615, in decimal digits.
CLI::Validator SeedNumber();
// A finite number of at least min (inclusive) or above it, as the name says.
CLI::Validator FiniteAtLeast(double min);
CLI::Validator FiniteAbove(double min);
// A value that is not empty (a folder, a file, a name).
CLI::Validator NotEmpty();

} // namespace App
