#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <string>

// Small writes to scene links that may be unset: an unset link is skipped, so a scene built
// without one of the lobby's widgets still works with the rest.
namespace Menu::Widgets {

inline void Show(const Core::Ref<Core::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

template <typename T> void Show(const Core::Ref<T>& component, bool shown) {
    if (component)
        component->GetGameObject().SetActive(shown);
}

inline void Write(const Core::Ref<UI::Text>& text, std::string content) {
    if (text)
        text->SetContent(std::move(content));
}

template <typename T> void SetSelectable(const Core::Ref<T>& control, bool selectable) {
    if (control)
        static_cast<UI::Selectable&>(*control).SetInteractable(selectable);
}

// The object's child at index, or null when it has fewer children.
inline Core::GameObject* ChildAt(const Core::GameObject& object, int index) {
    return index >= 0 && index < object.ChildCount() ? &object.GetChild(index) : nullptr;
}

} // namespace Menu::Widgets
