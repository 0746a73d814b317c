#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Characters {
class Character;
}

namespace Abilities {

// A buff, debuff or pickup effect: a component on a holder object attached as a child of
// its character. Attaching applies the change (OnAdd) and lists the changer in the
// character's ChangersList; removal, which happens whenever the component is destroyed,
// undoes it against the stats as they are then (OnEnd), raises OnExpired and takes it off the
// list. The once-a-second tick and the concrete members come with the stat changers.
class StatsChanger : public Core::Component {
public:
    // Raised when the changer is removed from its character, after OnEnd.
    Core::Event<> OnExpired;

    // The carrier; runtime only, never copied with a template.
    Characters::Character* CurrentCharacter() const { return _currentCharacter.Get(); }
    // A character attaches the changer (list, then OnAdd); none only clears the field.
    void SetCurrentCharacter(Characters::Character* character);

    // Ends the changer: its holder object is destroyed, and with it the change is undone.
    void Remove();

    void OnDestroy() override;

protected:
    virtual void OnAdd() = 0;
    virtual void OnEnd() = 0;

private:
    Core::Ref<Characters::Character> _currentCharacter;
};

} // namespace Abilities
