#include "modes/FloatinTextAdapter.h"

#include "platform/core/CloneContext.h"

namespace Menu {

Core::Ref<FloatinTextAdapter> FloatinTextAdapter::_instance;

void FloatinTextAdapter::Spawn(const std::string& value, const Core::Vector3& pos) {
    FloatinTextAdapter* adapter = _instance.Get();
    if (!adapter || !adapter->spawner)
        return;
    adapter->spawner->Spawn(value, pos, Direction, 1.0f);
}

void FloatinTextAdapter::Awake() { _instance = this; }

void FloatinTextAdapter::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    spawner = context.Map(static_cast<const FloatinTextAdapter&>(source).spawner);
}

} // namespace Menu
