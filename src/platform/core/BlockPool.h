#pragma once

#include <cstddef>
#include <memory_resource>

namespace Core {

// Blocks of memory for what a battle makes and drops all the time (objects, components,
// routine frames), kept by size class once freed and handed out again, so steady play stops
// asking the heap once it has warmed up. Big blocks go straight to the heap, as does everything
// under the address sanitizer (so a block used after it was given back is still caught).
namespace BlockPool {

void* Take(std::size_t size);
// `size` is the one the block was taken with.
void Give(void* block, std::size_t size) noexcept;
// The same for containers: a pool resource of the thread's (the heap under the sanitizer).
std::pmr::memory_resource* Resource();

} // namespace BlockPool
} // namespace Core
