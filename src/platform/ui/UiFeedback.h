#pragma once

#include "platform/core/Event.h"

namespace Core {
class World;
}

namespace UI {

// What the user did to the world's controls, for feedback that belongs to no single control
// (a click sound). Buttons and toggles report every press that acted.
class UiFeedback {
public:
    // Registers itself as the world's feedback until it is destroyed.
    explicit UiFeedback(Core::World& world);
    ~UiFeedback();
    UiFeedback(const UiFeedback&) = delete;
    UiFeedback& operator=(const UiFeedback&) = delete;

    // The world's feedback, or null when nobody listens for it.
    static UiFeedback* Of(Core::World& world);
    // Raises OnClick of the world's feedback, if it has one.
    static void NoteClick(Core::World& world);

    // A button was clicked or a toggle flipped by the user.
    Core::Event<UiFeedback> OnClick;

private:
    Core::World* _world;
};

} // namespace UI
