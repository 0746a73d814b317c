/*
 * Assembles body templates from monster data and hands out the same one on later requests for that
 * monster. TemplateFor looks in the cache and, on a miss, has Fill add the look, animator, stats,
 * ability and perks. The ability comes from a registered builder and the perks from the perk
 * source, so both have to be set before a monster's first request: a finished template is not
 * revisited.
 */
#include "characters/BodyFactory.h"

#include "characters/MonsterStats.h"
#include "characters/MonsterVisuals.h"
#include "characters/actions/PercBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/media/Renderer.h"
#include "progression/Monster.h"

#include <algorithm>
#include <string>

namespace Characters {

namespace {

Media::Color ToColor(const Progression::Rgb& rgb) {
    constexpr float full = 255.0f;
    // Maps channels of 0 to 255 onto 0 to 1, so 51 becomes 0.2; alpha is fixed at fully opaque.
    return {rgb.R / full, rgb.G / full, rgb.B / full, 1.0f};
}

} // namespace

BodyFactory::BodyFactory(Core::World& world) : _world(world) { _world.SetService<BodyFactory>(this); }

BodyFactory::~BodyFactory() {
    // A factory whose place another one has taken must not remove that one's registration.
    if (_world.GetService<BodyFactory>() == this)
        _world.SetService<BodyFactory>(nullptr);
}

BodyFactory* BodyFactory::Of(Core::World& world) { return world.GetService<BodyFactory>(); }

const Core::GameObject& BodyFactory::TemplateFor(const Progression::Monster& monster) {
    // The key is the monster's address, not its content, so two equal monsters get a template
    // each. The reference stays valid if building adds other entries, because std::map does not
    // move its elements.
    Core::Ref<Core::GameObject>& cached = _templates[&monster];
    // A template destroyed in the meantime reads as null and is built again under the same key.
    if (Core::GameObject* existing = cached.Get())
        return *existing;
    Core::GameObject& body = _world.CreateTemplate(monster.bodyTemplate.Name);
    Fill(body, monster);
    cached = body;
    return body;
}

void BodyFactory::Fill(Core::GameObject& body, const Progression::Monster& monster) {
    auto& renderer = body.AddComponent<Media::Renderer>();
    renderer._look = ToBodyLook(monster.bodyTemplate.Look);
    const Core::Vector3& scale = monster.bodyTemplate.Look.Scale;
    // The largest axis decides, so a scale of 1, 2 and 1.5 gives a radius of 2.
    renderer.SetLocalBoundsRadius(std::max({scale.x, scale.y, scale.z}));
    body.AddComponent<Media::Animator>()._controller = monster.Id;
    body.AddComponent<MonsterVisuals>();
    body.AddComponent<MonsterStats>().Stats = monster.stats;
    AddAbility(body, monster);
    // A perk that cannot be added is reported only when a perk source is set; without a source the
    // body goes without perks silently.
    for (const std::string& percId : monster.bodyTemplate.Percs)
        if (!AddPerc(body, percId) && _percSource)
            Core::Log::Warning("Perc '{}' of body '{}' is not available", percId, body.Name());
}

void BodyFactory::AddAbility(Core::GameObject& body, const Progression::Monster& monster) {
    const auto& ability = monster.bodyTemplate.Ability;
    if (!ability)
        return;
    auto builder = _abilityBuilders.find(ability->Kind);
    if (builder == _abilityBuilders.end()) {
        Core::Log::Warning("Ability '{}' of body '{}' cannot be built yet; the body has no active ability",
                           ability->Kind, body.Name());
        return;
    }
    // The factory goes along so that a builder can call back into it, for instance AddPerc.
    builder->second(body, *ability, *this);
}

void BodyFactory::RegisterAbility(std::string kind, AbilityBuilder builder) {
    // The last registration of a kind wins, but templates built earlier keep the ability they got.
    _abilityBuilders[std::move(kind)] = std::move(builder);
}

bool BodyFactory::HasAbilityBuilder(std::string_view kind) const {
    return _abilityBuilders.find(kind) != _abilityBuilders.end();
}

Abilities::PercBase* BodyFactory::AddPerc(Core::GameObject& parent, std::string_view percId) {
    const Core::GameObject* perc = _percSource ? _percSource(percId) : nullptr;
    if (!perc)
        return nullptr;
    Core::GameObject& copy = _world.Instantiate(*perc, &parent);
    return copy.GetComponentInChildren<Abilities::PercBase>(true);
}

Media::BodyLook BodyFactory::ToBodyLook(const Progression::MonsterBodyLook& look) {
    Media::BodyLook result;
    result.Shape = std::string(Progression::BodyShapeName(look.Shape));
    result.BodyColor = ToColor(look.BodyColor);
    result.AccentColor = ToColor(look.AccentColor);
    result.Scale = look.Scale;
    result.Horns = look.Horns;
    result.Eyes = look.Eyes;
    result.Creature = true;
    result.Ears = look.Ears;
    result.Legs = look.Legs;
    result.Spikes = look.Spikes;
    result.Tail = look.Tail;
    result.Wings = look.Wings;
    result.Shell = look.Shell;
    result.Hover = look.Hover;
    return result;
}

} // namespace Characters
