#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>

namespace Characters {
class Character;
}

namespace Abilities {

// A buff, debuff or pickup effect: a component on a holder object attached as a child of
// its character. Attaching applies the change (OnAdd) and lists the changer in the
// character's ChangersList; while it lives a changer that IsProcess ticks once a second;
// removal, which happens whenever the component is destroyed, undoes it against the stats as
// they are then (OnEnd), raises OnExpired and takes it off the list.
class StatsChanger : public Core::Component {
public:
    // Raised when the changer is removed from its character, after OnEnd.
    Core::Event<StatsChanger> OnExpired;

    // Copies the template's holder under the character (keeping its local placement) and
    // attaches the copy. Never refuses and never merges: callers that want one changer of a
    // kind compare GetHashCode with the character's ChangersList first.
    template <typename T> static T& BuffToCharacter(const T& buff, Characters::Character& character) {
        return static_cast<T&>(AttachCopy(buff, character, {}));
    }
    // The same, with the initialiser run on the copy before it is attached.
    template <typename T, typename Init>
    static T& BuffToCharacter(const T& buff, Characters::Character& character, Init&& initAction) {
        return static_cast<T&>(
            AttachCopy(buff, character, [&initAction](StatsChanger& copy) { initAction(static_cast<T&>(copy)); }));
    }

    // The carrier; runtime only, never copied with a template.
    Characters::Character* CurrentCharacter() const { return _currentCharacter.Get(); }
    // A character attaches the changer (list, OnAdd, then the tick routine when the holder is
    // active); none only clears the field.
    void SetCurrentCharacter(Characters::Character* character);
    // Counts the changers attached to a character in the world, so a watcher knows when a list
    // has gained one.
    static uint64_t Attachments(Core::World& world);

    // Ends the changer: its holder object is destroyed, and with it the change is undone.
    void Remove();

    // The string hash of the text form: equal numbers mean the same kind of changer.
    virtual int GetHashCode() const;
    // The kind's fixed text form.
    virtual std::string ToString() const { return "StatsChanger"; }
    // True when the changer needs the once-a-second tick at all.
    virtual bool IsProcess() const { return false; }
    // True while the changer should stay; read before every tick.
    virtual bool IsStatus() const { return false; }

    // A changer placed inside a character's hierarchy (not attached through BuffToCharacter)
    // attaches itself to the nearest character above it.
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnAdd() = 0;
    virtual void OnEnd() = 0;
    virtual void OnTimeAction() {}

    // Once a second from attaching: removes the changer when IsStatus is false, else acts.
    Core::Routine EverySecondAction();

private:
    static uint64_t& AttachCount(Core::World& world);
    static StatsChanger& AttachCopy(const StatsChanger& buff, Characters::Character& character,
                                    const std::function<void(StatsChanger&)>& initAction);

    Core::Ref<Characters::Character> _currentCharacter;
    bool _wasAttached = false;
};

} // namespace Abilities
