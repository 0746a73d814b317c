/*
 * Moves the owner, and a bot's controller object with it, to the flying layer and restores the
 * saved layers afterwards. The body's disabled event switches the perk off through a pair of
 * listeners.
 */
#include "abilities/perks/Flying.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/IAiActionContext.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/PathRequester.h"

namespace Abilities {

// Uses CurrentCharacter unchecked, so callers make sure there is an owner first.
Core::GameObject* Flying::BotController() const {
    Core::GameObject& owner = CurrentCharacter->GetGameObject();
    if (owner.ChildCount() == 0)
        return nullptr;
    // The bot controller is the component that answers the actions' readiness questions.
    Core::GameObject& first = owner.GetChild(0);
    return first.GetComponent<IAiActionContext>() ? &first : nullptr;
}

void Flying::OnPercEnable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (!owner)
        return;
    Core::GameObject& object = owner->GetGameObject();
    // Saved before the change, since OnPercDisable has no other source for the old layer.
    _oldLayer = object.Layer();
    object.SetLayer(_layerForFlyingEntities);

    // Drops connections left from an earlier enabling, so one event does not call the handlers
    // twice.
    RemoveBodyListeners();
    if (Characters::BodyControl* body = owner->Control.Get()) {
        _disableListener = body->OnBodyDisabled.AddListener(*this, [this] { DisablePerc(); });
        _removalListener = body->OnBodyDisabled.AddListener(*this, [this] { RemoveBodyListeners(); });
    }

    if (Core::GameObject* controller = BotController()) {
        if (auto* requester = controller->GetComponent<Navigation::PathRequester>())
            requester->SetGraphRestriction({_flyingGroundMaskName});
        // Kept apart from _oldLayer: with the owner on layer 3 and the controller on layer 5, each
        // gets its own back.
        _oldControllerLayer = controller->Layer();
        controller->SetLayer(_layerForFlyingEntities);
    }
}

void Flying::OnPercDisable() {
    Characters::Character* owner = CurrentCharacter.Get();
    if (!owner)
        return;
    owner->GetGameObject().SetLayer(_oldLayer);
    // Looked up again and not remembered, so the owner's first child at this moment is the one
    // restored.
    if (Core::GameObject* controller = BotController()) {
        if (auto* requester = controller->GetComponent<Navigation::PathRequester>())
            requester->AllowAllGraphs();
        controller->SetLayer(_oldControllerLayer);
    }
}

void Flying::RemoveBodyListeners() {
    _disableListener.Disconnect();
    _removalListener.Disconnect();
}

} // namespace Abilities
