#include "client/LobbyTurntable.h"

#include "client/SceneRoots.h"
#include "menu/Lobby.h"
#include "platform/core/GameObject.h"

namespace Client {

namespace {

Menu::Lobby* FindIn(Core::GameObject& object) {
    if (!object.ActiveInHierarchy())
        return nullptr;
    if (auto* lobby = object.GetComponent<Menu::Lobby>(); lobby && lobby->IsActiveAndEnabled())
        return lobby;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (Menu::Lobby* lobby = FindIn(object.GetChild(i)))
            return lobby;
    return nullptr;
}

Core::Vector3 OnCanvas(Core::Vector2 point) { return {point.x, point.y, 0.0f}; }

} // namespace

Menu::Lobby* LobbyTurntable::FindLobby() {
    if (Menu::Lobby* lobby = _lobby.Get(); lobby && lobby->IsActiveAndEnabled())
        return lobby;
    _lobby.Reset();
    for (Core::GameObject* root : _roots.Roots())
        if (Menu::Lobby* lobby = root ? FindIn(*root) : nullptr) {
            _lobby = *lobby;
            return lobby;
        }
    return nullptr;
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
