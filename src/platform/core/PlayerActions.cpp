/*
 * Forwards a player action to the listener only if its span opened at depth zero. Listener and
 * depth are per thread, so spans on other threads don't count.
 */
#include "platform/core/PlayerActions.h"

namespace Core {

namespace {

thread_local IPlayerActionListener* g_listener = nullptr;
thread_local int g_depth = 0;

} // namespace

void PlayerActions::SetListener(IPlayerActionListener* listener) { g_listener = listener; }

IPlayerActionListener* PlayerActions::Listener() { return g_listener; }

// Depth is read before the increment: a click's span sees 0, one nested inside it sees 1.
PlayerActions::Span::Span() : _outermost(g_depth == 0) { ++g_depth; }

PlayerActions::Span::~Span() { --g_depth; }

void PlayerActions::Report(const Span& span, const PlayerAction& action) {
    if (g_listener && span.Outermost())
        g_listener->OnPlayerAction(action);
}

void PlayerActions::Report(const Span& span, PlayerAction::Kind what, const Component* target, float value) {
    if (!g_listener || !span.Outermost())
        return;
    PlayerAction action;
    action.What = what;
    action.Target = target;
    action.Value = value;
    g_listener->OnPlayerAction(action);
}

} // namespace Core
