#pragma once

#include "client/UiPointerRouter.h"
#include "platform/core/Ref.h"

namespace Menu {
class Lobby;
}

namespace Client {

class SceneRoots;

// Drags on the lobby where its UI has nothing turn the shown model: the press, the drag and the
// release go to the lobby's turntable entry points with the pointer's place on the canvas.
// Outside the lobby it takes nothing, so a click there stays a click on the world.
class LobbyTurntable : public DragSurface {
public:
    explicit LobbyTurntable(const SceneRoots& roots) : _roots(roots) {}

    bool Begin(Core::Vector2 canvasPoint) override;
    void Move(Core::Vector2 canvasPoint) override;
    void End() override;

private:
    // The live lobby of the scene shown, or null.
    Menu::Lobby* FindLobby();

    const SceneRoots& _roots;
    Core::Ref<Menu::Lobby> _lobby;
    // The lobby the drag began on; a drag never carries over to another one.
    Core::Ref<Menu::Lobby> _dragged;
};

} // namespace Client
