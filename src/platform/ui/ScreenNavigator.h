#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace UI {

// Menu screens with a history: opening a screen hides the current one and shows the new one;
// going back hides the current one and shows the one before it. Screens are objects switched
// on and off; a destroyed screen drops out of the history.
class ScreenNavigator : public Core::Component {
public:
    // Shown and put first in the history when the navigator awakes.
    Core::Ref<Core::GameObject> _initialScreen;

    // Opening the screen already current does nothing.
    void Open(Core::GameObject& screen);
    // False (nothing changes) when there is no screen to go back to.
    bool Back();
    Core::GameObject* Current();
    // Live screens in the history, oldest first.
    std::vector<Core::GameObject*> History();

    void Awake() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("_initialScreen", &ScreenNavigator::_initialScreen));
    }

private:
    void DropDestroyed();

    std::vector<Core::Ref<Core::GameObject>> _history;
};

} // namespace UI
