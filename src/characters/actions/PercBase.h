#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace Characters {
class Character;
}

namespace Abilities {

// A perk: a passive upgrade of one character, switched on and off as a whole. The flag
// changes before the member's own step runs, so a member may switch itself off again from
// inside OnPercEnable.
class PercBase : public Core::Component {
public:
    // When bots think the perk's ability is worth using: Attack with an enemy targeted, Help
    // when hurt, None never.
    enum class PercMission { None = 0, Attack = 1, Help = 2 };

    // Designer fields.
    // Enable the perk when it first becomes active (off for reward templates, which are
    // enabled by whoever attaches them).
    bool _enableOnStart = false;
    // Shown by the perk choice window.
    std::string PercIcon;
    std::string PercName;
    // What the perk does, in a sentence or two.
    std::string PercDescription;

    // The owner; set by whoever attaches the perk, or found at start.
    Core::Ref<Characters::Character> CurrentCharacter;

    bool EnableOnStart() const { return _enableOnStart; }
    void SetEnableOnStart(bool value) { _enableOnStart = value; }
    bool IsEnabled() const { return _isEnabled; }
    virtual PercMission Mission() const = 0;

    // A second enable (or disable) in a row is refused with a warning.
    void EnablePerc();
    // Counts the perks switched on in the world, so a watcher knows when to look for new ones.
    static uint64_t Enables(Core::World& world);
    void DisablePerc();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(
            Core::Field("PercName", &PercBase::PercName), Core::Field("PercDescription", &PercBase::PercDescription),
            Core::Field("PercIcon", &PercBase::PercIcon), Core::Field("EnableOnStart", &PercBase::_enableOnStart),
            Core::Field("CurrentCharacter", &PercBase::CurrentCharacter));
    }

protected:
    virtual void OnPercEnable() = 0;
    virtual void OnPercDisable() = 0;
    virtual void OnAwakeCalled() {}
    // Finds the owner (parent object first, then its own) and enables the perk if asked to.
    virtual void OnStartCalled();
    virtual void OnDestroyCalled() {}

private:
    static uint64_t& EnableCount(Core::World& world);

    bool _isEnabled = false;
};

} // namespace Abilities
