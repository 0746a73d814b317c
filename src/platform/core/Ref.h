#pragma once

#include "platform/core/Object.h"

#include <cstddef>
#include <type_traits>

namespace Core {

class CloneContext;

// A weak handle to a game object or component. It reads as absent (null) once its target is
// destroyed; game code stores other objects only through it.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target)
            _handle = static_cast<const Object*>(target)->GetHandle();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* o = ObjectTable::Resolve(_handle);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    Handle GetHandle() const { return _handle; }
    void Reset() { _handle = {}; }

    // Two refs are equal when they name the same live target, or are both absent.
    template <typename U> bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(static_cast<const Object*>(Get())) ==
               static_cast<const void*>(static_cast<const Object*>(other.Get()));
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    friend class CloneContext;
    // Remapping a link works on handles alone, so it needs no complete type.
    static Ref FromHandle(Handle handle) {
        Ref ref;
        ref._handle = handle;
        return ref;
    }

    Handle _handle;
};

} // namespace Core
