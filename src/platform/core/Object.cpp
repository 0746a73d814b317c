/*
 * Takes a handle slot at construction and gives it back once, on early release or destruction.
 */
#include "platform/core/Object.h"

namespace Core {
Object::Object(int instanceId) : _handle(ObjectTable::Register(this)), _instanceId(instanceId) {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    if (_handle.IsNull())
        return;
    ObjectTable::Unregister(_handle);
    _handle = {};
}

} // namespace Core
