/*
 * Combines the groups on an object and its ancestors into one answer for a widget. Nothing is
 * cached: each query walks up to the root and skips groups that are inactive or disabled, so a
 * change shows at the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

#include <cmath>

namespace UI {
namespace {
// Asked for every widget on every frame, so it walks the components in place.
template <typename F> void ForEachLiveGroup(const Core::GameObject& object, F&& visit) {
    for (const Core::GameObject* o = &object; o; o = o->Parent())
        for (int i = 0; i < o->ComponentCount(); ++i)
            if (const CanvasGroup* g = Core::ComponentAs<CanvasGroup>(o->GetComponentAt(i));
                g && g->IsActiveAndEnabled())
                visit(*g);
}
} // namespace

// NaN becomes fully transparent.
void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isnan(alpha) ? 0.0f : Core::Mathf::Clamp01(alpha); }

bool CanvasGroup::AllowsInteraction(const Core::GameObject& object) {
    bool allowed = true;
    ForEachLiveGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g._interactable; });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const Core::GameObject& object) {
    float alpha = 1.0f;
    // Nested groups at 0.5 and 0.5 give 0.25; with no live group the result stays 1.
    ForEachLiveGroup(object, [&](const CanvasGroup& g) { alpha *= g._alpha; });
    return alpha;
}

} // namespace UI
