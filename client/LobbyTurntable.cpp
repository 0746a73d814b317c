/*
 * Forwards a drag to the lobby, with each canvas point as a vector of z 0. Begin looks up the
 * lobby and stores it in _dragged; Move and End go by that alone and call nothing when it yields
 * null.
 */
#include "client/LobbyTurntable.h"

#include "client/SceneRoots.h"
#include "menu/Lobby.h"

namespace Client {

namespace {

Core::Vector3 OnCanvas(Core::Vector2 point) { return {point.x, point.y, 0.0f}; }

} // namespace

Menu::Lobby* LobbyTurntable::FindLobby() {
    // A remembered lobby that is no longer active and enabled is dropped and searched for anew.
    if (Menu::Lobby* lobby = _lobby.Get(); lobby && lobby->IsActiveAndEnabled())
        return lobby;
    _lobby.Reset();
    Menu::Lobby* lobby = _roots.FindLive<Menu::Lobby>();
    if (lobby)
        _lobby = *lobby;
    return lobby;
}

bool LobbyTurntable::Begin(Core::Vector2 canvasPoint) {
    Menu::Lobby* lobby = FindLobby();
    if (!lobby)
        return false;
    _dragged = *lobby;
    lobby->OnMouseDownOnMeshRotatorCatcher(OnCanvas(canvasPoint));
    return true;
}

void LobbyTurntable::Move(Core::Vector2 canvasPoint) {
    if (Menu::Lobby* lobby = _dragged.Get())
        lobby->OnMousePressedOnMeshRotatorCatcher(OnCanvas(canvasPoint));
}

void LobbyTurntable::End() {
    if (Menu::Lobby* lobby = _dragged.Get())
        lobby->OnMouseUpOnMeshRotatorCatcher();
    _dragged.Reset();
}

} // namespace Client
