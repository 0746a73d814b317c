/*
 * Publishes one feedback object as a world service, through which NoteClick finds it.
 */
#include "platform/ui/UiFeedback.h"

#include "platform/core/World.h"

namespace UI {

UiFeedback::UiFeedback(Core::World& world) : _world(&world) { world.SetService<UiFeedback>(this); }

UiFeedback::~UiFeedback() {
    // A later instance may have taken the slot, and its registration must survive this one.
    if (_world->GetService<UiFeedback>() == this)
        _world->SetService<UiFeedback>(nullptr);
}

UiFeedback* UiFeedback::Of(Core::World& world) { return world.GetService<UiFeedback>(); }

void UiFeedback::NoteClick(Core::World& world) {
    if (UiFeedback* feedback = Of(world))
        feedback->OnClick.Invoke();
}

} // namespace UI
