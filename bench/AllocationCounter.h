#pragma once

#include <atomic>
#include <cstddef>

// Counts heap allocations made through operator new in this program, so a benchmark can
// report allocations per iteration (steady-state frames must make none).
namespace BenchSupport {
inline std::atomic<long long> g_allocations{0};
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
} // namespace BenchSupport
