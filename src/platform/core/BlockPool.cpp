#include "platform/core/BlockPool.h"

#include "platform/core/Routine.h"

#include <array>
#include <new>

namespace Core::BlockPool {
namespace {

// Size classes of 16 bytes up to 2 KB, on lists threaded through the freed blocks themselves.
// A class holds at most as many blocks as were once in use at the same time.
constexpr std::size_t kClassBytes = 16;
constexpr std::size_t kClasses = 128;

struct FreeBlock {
    FreeBlock* Next;
};

// Per thread, so no thread ever waits for another's blocks.
std::array<FreeBlock*, kClasses>& FreeLists() {
    thread_local std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// The class of a size; kClasses and above are too big to keep.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kClassBytes; }

} // namespace

void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses)
        return ::operator new(size);
    FreeBlock*& list = FreeLists()[c];
    if (!list)
        return ::operator new((c + 1) * kClassBytes);
    FreeBlock* block = list;
    list = block->Next;
    return block;
}

void Give(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& list = FreeLists()[c];
    list = ::new (block) FreeBlock{list};
}

std::pmr::memory_resource* Resource() {
    if (!kPooled)
        return std::pmr::new_delete_resource();
    // Never destroyed: objects that outlive the thread's other locals still give memory back.
    thread_local auto* pool = new std::pmr::unsynchronized_pool_resource;
    return pool;
}

} // namespace Core::BlockPool

namespace Core {

void* RoutinePromise::operator new(std::size_t size) { return BlockPool::Take(size); }
void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept { BlockPool::Give(frame, size); }

} // namespace Core
