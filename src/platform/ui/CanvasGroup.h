#pragma once

#include "platform/core/Component.h"

namespace Core {
class GameObject;
}

namespace UI {

// Fades and gates a whole branch of widgets: its alpha multiplies into everything below it,
// and a group that is not interactable makes every control below it ignore the user.
class CanvasGroup : public Core::Component {
public:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true; // whether the branch catches pointer input at all

    float Alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // False when a live group on the object or one of its parents is not interactable.
    static bool AllowsInteraction(const Core::GameObject& object);
    // The product of the alphas of the live groups on the object and its parents.
    static float EffectiveAlpha(const Core::GameObject& object);

    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_alpha", &CanvasGroup::_alpha),
                            Core::Field("_interactable", &CanvasGroup::_interactable),
                            Core::Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts));
    }
};

} // namespace UI
