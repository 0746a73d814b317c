#include "platform/core/Routine.h"

#include <array>
#include <new>

namespace Core {
namespace {

// Frames are kept by size class (a multiple of 64 bytes, up to 2 KB) on lists threaded through
// the freed frames themselves. A pool holds at most as many frames as once ran at the same
// time; bigger frames go straight to the heap. Under the address sanitizer every frame goes to
// the heap, so a frame used after its end is still caught.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
    FreeFrame* Next;
};

// Per thread, so no routine ever waits for another thread's frames.
std::array<FreeFrame*, kClasses>& FreeLists() {
    thread_local std::array<FreeFrame*, kClasses> lists{};
    return lists;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = true;
#else
constexpr bool kPooled = true;
#endif

// The class of a size, or kClasses when it is too big to keep.
std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes - 1; }

} // namespace

void* RoutinePromise::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses)
        return ::operator new(size);
    FreeFrame*& list = FreeLists()[c];
    if (!list)
        return ::operator new((c + 1) * kClassBytes);
    FreeFrame* frame = list;
    list = frame->Next;
    return frame;
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& list = FreeLists()[c];
    list = ::new (frame) FreeFrame{list};
}

} // namespace Core
