#include "modes/Hub.h"

#include "characters/Character.h"
#include "characters/PlayerCharacterInput.h"
#include "modes/DefaultBattleServices.h"
#include "modes/IBattleServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

namespace Modes {

namespace {

// Only the collider that carries the Character counts, so a character whose body has more
// volumes of its own still enters a zone once.
Characters::Character* VisitorOf(Physics::Collider& collider) {
    return collider.GetGameObject().GetComponent<Characters::Character>();
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the full
// DefaultBattleServices type, which the header only forward-declares.
Hub::Hub() = default;
Hub::~Hub() = default;

// Resolved again on each call, so services given to the world later take over even after the
// defaults were made.
IBattleServices& Hub::Services() { return ResolveServices(_services, GetWorld(), _defaultServices); }

void Hub::OnStartGame() {
    // Comes before the early return, so the button is hidden even when there is no player.
    ShowBuyHill(false);
    Characters::Character* player = ArrivingPlayer();
    if (!player)
        return;
    _player = player;
    if (Media::VirtualCamera* camera = _camera.Get()) {
        camera->Follow = player->GetGameObject();
        camera->LookAt = player->GetGameObject();
    }
    if (Characters::PlayerCharacterInput* input = _inputUI.Get())
        input->SetCharacter(player);
    // The amount is the whole Health stat, so it does not depend on how much was lost in the
    // battle.
    player->Heal(player->Stats().Health, false);
}

// The character from the won stage, moved to the origin, or a new one from the template (at
// the template's own place) that is kept across loads like the battle's.
Characters::Character* Hub::ArrivingPlayer() {
    if (Characters::Character* player = Characters::Character::PlayerCharacter(GetWorld()).Get()) {
        player->GetTransform().SetPosition(Core::Vector3::Zero());
        return player;
    }
    const Core::GameObject* original = _playerTemplate.Get();
    if (!original) {
        Core::Log::Error("The hub has no player character and no player template");
        return nullptr;
    }
    const Core::Transform& place = original->GetTransform();
    Core::GameObject& object = GetWorld().Instantiate(*original, place.Position(), place.Rotation());
    GetWorld().DontDestroyOnLoad(object);
    if (const Progression::SavedValues* saved = _valuesBalancer ? _valuesBalancer->Values : nullptr)
        object.SetName(saved->PlayerName());
    auto* player = object.GetComponent<Characters::Character>();
    if (!player)
        Core::Log::Error("The hub's player template has no Character");
    return player;
}

void Hub::ShowBuyHill(bool visible) {
    if (UI::Button* button = _buyHill.Get())
        button->GetGameObject().SetActive(visible);
}

void Hub::EnterHillerTrigger(Physics::Collider& collider) {
    if (VisitorOf(collider))
        ShowBuyHill(true);
}

void Hub::ExitHillerTrigger(Physics::Collider& collider) {
    if (VisitorOf(collider))
        ShowBuyHill(false);
}

void Hub::EnterMenuTrigger(Physics::Collider& collider) {
    if (Characters::Character* character = VisitorOf(collider))
        LeaveToMenu(*character);
}

void Hub::LeaveToMenu(Characters::Character& character) {
    // The battle is given up: the next one from the lobby starts at stage 1.
    if (Progression::SavedValues* saved = _valuesBalancer ? _valuesBalancer->Values : nullptr)
        saved->SetCurrentStage(0);
    GetWorld().Destroy(character.GetGameObject());
    Services().LoadScene(_menuSceneName);
}

void Hub::LeaveFromPause() {
    GetWorld().GetTime().SetTimeScale(1.0f);
    if (Characters::Character* player = Characters::Character::PlayerCharacter(GetWorld()).Get())
        LeaveToMenu(*player);
    else
        Services().LoadScene(_menuSceneName);
}

// Unlike the way to the menu, this keeps both the character and the saved stage, so the player
// walks on into the next battle.
void Hub::EnterBattleTrigger(Physics::Collider& collider) {
    if (VisitorOf(collider))
        Services().LoadScene("Battle");
}

} // namespace Modes
