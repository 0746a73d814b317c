#pragma once

#include "characters/actions/PercBase.h"
#include "platform/core/Connection.h"

#include <string>

namespace Core {
class GameObject;
}

namespace Abilities {

// The owner flies: its object moves to another collision layer and, for a bot, its path
// requests go over the flying graph only. An evolution switches the perk off.
class Flying : public PercBase {
public:
    int _layerForFlyingEntities = 0;
    std::string _flyingGroundMaskName = "Flying entities";

    PercMission Mission() const override { return PercMission::Help; }
    static constexpr auto DesignerFields() {
        return Core::Fields(PercBase::DesignerFields(),
                            Core::Field("_layerForFlyingEntities", &Flying::_layerForFlyingEntities),
                            Core::Field("_flyingGroundMaskName", &Flying::_flyingGroundMaskName));
    }

protected:
    void OnPercEnable() override;
    void OnPercDisable() override;

private:
    // The object of the bot controller (the owner's first child), or null for the player.
    Core::GameObject* BotController() const;
    void RemoveBodyListeners();

    int _oldLayer = 0;
    // The bot controller's own: a bot's senses sit on a layer of their own, not the owner's.
    int _oldControllerLayer = 0;
    Core::ScopedConnection _disableListener;
    Core::ScopedConnection _removalListener;
};

} // namespace Abilities
