#include "characters/actions/PercBase.h"

#include "characters/Character.h"
#include "platform/core/CloneContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Abilities {

void PercBase::EnablePerc() {
    if (_isEnabled) {
        Core::Log::Warning("Perc can't be enabled more than once");
        return;
    }
    _isEnabled = true;
    ++EnableCount();
    OnPercEnable();
}

uint64_t& PercBase::EnableCount() {
    static uint64_t count = 0;
    return count;
}

void PercBase::DisablePerc() {
    if (!_isEnabled) {
        Core::Log::Warning("Perc can't be disabled more than once");
        return;
    }
    _isEnabled = false;
    OnPercDisable();
}

void PercBase::Awake() { OnAwakeCalled(); }

void PercBase::Start() { OnStartCalled(); }

void PercBase::OnDestroy() { OnDestroyCalled(); }

void PercBase::OnStartCalled() {
    if (!CurrentCharacter) {
        Core::GameObject* parent = GetGameObject().Parent();
        Characters::Character* owner = parent ? parent->GetComponent<Characters::Character>() : nullptr;
        CurrentCharacter = owner ? owner : GetComponent<Characters::Character>();
    }
    if (!CurrentCharacter) {
        Core::Log::Error("Character component was not found, perc can't operate.");
        return;
    }
    if (_enableOnStart)
        EnablePerc();
}

void PercBase::CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) {
    const auto& s = static_cast<const PercBase&>(source);
    _enableOnStart = s._enableOnStart;
    PercIcon = s.PercIcon;
    PercName = s.PercName;
    PercDescription = s.PercDescription;
    CurrentCharacter = context.Map(s.CurrentCharacter);
}

} // namespace Abilities
