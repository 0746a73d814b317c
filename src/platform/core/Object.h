#pragma once

#include "platform/core/BlockPool.h"
#include "platform/core/Handle.h"

#include <cstddef>

namespace Core {

// Base of everything a Ref<T> can point at (game objects and components). Each instance has
// an id unique in its world, never reused, handed out in creation order by the world (so a
// battle's ids do not depend on what else the process has made), and a handle slot that is
// released the moment the instance is destroyed, so every Ref to it reads as absent from then on.
class Object {
public:
    // A component gets its id once attached to an object of a world (0 until then).
    explicit Object(int instanceId = 0);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and components come and go all the time in a battle (effects, changers): their
    // memory is kept for the next ones.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }

    // Unique in its world; characters use it as their identifier.
    int InstanceId() const { return _instanceId; }
    Handle GetHandle() const { return _handle; }
    // False once destroyed (even while its memory waits to be reclaimed at the end of the frame).
    bool IsAlive() const { return !_handle.IsNull(); }

protected:
    // Releases the handle: every Ref to this object reads as absent from now on.
    void ReleaseHandle();

private:
    friend class GameObject;
    friend class World;

    Handle _handle;
    int _instanceId;
};

using ObjectTable = HandleTable<Object>;

} // namespace Core
