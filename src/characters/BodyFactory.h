#pragma once

#include "platform/core/Ref.h"
#include "platform/media/BodyLook.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Core {
class GameObject;
class World;
} // namespace Core
namespace Progression {
struct Monster;
struct MonsterAbility;
struct MonsterBodyLook;
} // namespace Progression
namespace Abilities {
class PercBase;
}

namespace Characters {

// Turns a monster stage into an inactive body template and keeps one per monster: a child
// object named after the body with a Media::Renderer (the stage's look), a Media::Animator,
// MonsterVisuals, MonsterStats, the body's active ability component and the body's perks.
// One factory serves one world; it registers itself as that world's service, where
// BodyControl::SwipeBody finds it.
//
// Ability kinds are built by registered builders, keyed by the kind's name in designer data.
// The factory knows none itself (the abilities sit on the floor above): whoever makes a factory
// registers every kind the monster data knows with Abilities::AbilityKindBuilders::RegisterAll
// (PercChargedAttack, CallPerc, Dash, ImmortalGhost, MushTrail and WebTrail) before the first
// body is built. A kind without a builder gives a body without an active ability (and a warning). Perks come from
// the perk source, which maps a perk id to its template; without one (or for an unknown id) the
// body goes without that perk.
class BodyFactory {
public:
    using AbilityBuilder =
        std::function<void(Core::GameObject& body, const Progression::MonsterAbility& ability, BodyFactory& factory)>;
    using PercSource = std::function<const Core::GameObject*(std::string_view percId)>;

    explicit BodyFactory(Core::World& world);
    ~BodyFactory();
    BodyFactory(const BodyFactory&) = delete;
    BodyFactory& operator=(const BodyFactory&) = delete;

    // The factory registered with the world, if any.
    static BodyFactory* Of(Core::World& world);
    Core::World& GetWorld() const { return _world; }

    // The body template of the monster, built on first use.
    const Core::GameObject& TemplateFor(const Progression::Monster& monster);

    // Replaces the builder of a kind.
    void RegisterAbility(std::string kind, AbilityBuilder builder);
    bool HasAbilityBuilder(std::string_view kind) const;
    void SetPercSource(PercSource source) { _percSource = std::move(source); }
    // A copy of the perk's template under parent; null when no source knows the id.
    Abilities::PercBase* AddPerc(Core::GameObject& parent, std::string_view percId);

    static Media::BodyLook ToBodyLook(const Progression::MonsterBodyLook& look);

private:
    void Fill(Core::GameObject& body, const Progression::Monster& monster);
    void AddAbility(Core::GameObject& body, const Progression::Monster& monster);

    Core::World& _world;
    std::map<std::string, AbilityBuilder, std::less<>> _abilityBuilders;
    PercSource _percSource;
    std::map<const Progression::Monster*, Core::Ref<Core::GameObject>> _templates;
};

} // namespace Characters
