#pragma once

#include "platform/core/BlockPool.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <memory_resource>
#include <unordered_map>

namespace Core {

// Maps the objects of a template hierarchy to their copies while it is being instantiated,
// so designer links inside the template point into the copy; links to anything outside
// the template stay as they are.
class CloneContext {
public:
    void Add(const Object& original, Object& copy) { _copies[&original] = &copy; }

    template <typename T> T* Map(T* original) const {
        if (!original)
            return nullptr;
        auto it = _copies.find(static_cast<const Object*>(original));
        return it == _copies.end() ? original : static_cast<T*>(it->second);
    }
    template <typename T> Ref<T> Map(const Ref<T>& original) const {
        return Ref<T>::FromHandle(Map(original.GetHandle()));
    }
    // A stale handle maps to the null handle, as a link to a destroyed object reads as absent.
    Handle Map(Handle original) const {
        const Object* target = ObjectTable::Resolve(original);
        if (!target)
            return {};
        auto it = _copies.find(target);
        return it == _copies.end() ? original : it->second->GetHandle();
    }

private:
    // Its nodes and buckets go back to a pool kept for the next copy: effects and changers are
    // copied from templates all through a battle.
    std::pmr::unordered_map<const Object*, Object*> _copies{BlockPool::Resource()};
};

} // namespace Core
