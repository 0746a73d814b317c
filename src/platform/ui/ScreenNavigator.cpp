/*
 * Keeps a stack of screens whose last entry is the one on show. Open pushes onto it and Back pops
 * from it. Entries whose object has been destroyed are pruned before the top is read, so both work
 * on live screens only.
 */
#include "platform/ui/ScreenNavigator.h"

#include "platform/core/PlayerActions.h"
namespace UI {

void ScreenNavigator::DropDestroyed() {
    std::erase_if(_history, [](const Core::Ref<Core::GameObject>& s) { return !s; });
}

void ScreenNavigator::Open(Core::GameObject& screen) {
    Core::GameObject* current = Current();
    if (current == &screen)
        return;
    if (current)
        current->SetActive(false);
    // Pushed before it is activated, so code that runs on activation already gets this screen from
    // Current.
    _history.emplace_back(&screen);
    screen.SetActive(true);
}

bool ScreenNavigator::Back() {
    const Core::PlayerActions::Span span;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::Back, this);
    DropDestroyed();
    if (_history.size() < 2)
        return false;
    // The pointer is taken first because pop_back destroys the entry that holds it.
    Core::GameObject* leaving = _history.back().Get();
    _history.pop_back();
    leaving->SetActive(false);
    // The hook that hid the old screen may have destroyed the one we return to.
    DropDestroyed();
    if (Core::GameObject* previous = Current())
        previous->SetActive(true);
    return true;
}

Core::GameObject* ScreenNavigator::Current() {
    DropDestroyed();
    return _history.empty() ? nullptr : _history.back().Get();
}

std::vector<Core::GameObject*> ScreenNavigator::History() {
    DropDestroyed();
    std::vector<Core::GameObject*> screens;
    for (const auto& s : _history)
        screens.push_back(s.Get());
    return screens;
}

void ScreenNavigator::Awake() {
    // A screen opened before this runs wins over the initial one.
    if (Core::GameObject* initial = _initialScreen.Get(); initial && _history.empty())
        Open(*initial);
}

} // namespace UI
