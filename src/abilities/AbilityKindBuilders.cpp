/*
 * Turns a monster ability from designer data into components on a body. RegisterAll gives the
 * factory one builder for each kind name; a builder adds the ability component, copies the values
 * it finds and falls back to zero, an empty text or the component's own default for the rest.
 * Perks are asked of the factory by id, while debuffs, shields and areas are made as templates in
 * the factory's world and handed to the component. Each call makes its own templates, named after
 * the body.
 */
#include "abilities/AbilityKindBuilders.h"

#include "abilities/active/CallPerc.h"
#include "abilities/active/Dash.h"
#include "abilities/active/ImmortalGhost.h"
#include "abilities/active/PercChargedAttack.h"
#include "abilities/areas/AreaTemplate.h"
#include "abilities/areas/Disabler.h"
#include "abilities/areas/MushTrail.h"
#include "abilities/areas/Trigger.h"
#include "abilities/areas/WebTrail.h"
#include "abilities/changers/ChangerTemplate.h"
#include "abilities/changers/FixedAttackShield.h"
#include "abilities/changers/SlowingDot.h"
#include "abilities/changers/Web.h"
#include "characters/BodyFactory.h"
#include "characters/Character.h"
#include "characters/actions/PercBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "progression/MonsterAbility.h"

#include <string>

namespace Abilities {

namespace {

using Progression::MonsterAbility;

// Takes a whole number as well as a fraction, so a cooldown held as the int 5 gives 5.0. The
// fallback is used only when neither type is found.
float Number(const MonsterAbility& ability, std::string_view name, float fallback) {
    if (const double* value = ability.Get<double>(name))
        return static_cast<float>(*value);
    if (const int* value = ability.Get<int>(name))
        return static_cast<float>(*value);
    return fallback;
}

// Unlike Number it asks for an int alone, so a value held as a double gives the fallback.
int Whole(const MonsterAbility& ability, std::string_view name, int fallback) {
    const int* value = ability.Get<int>(name);
    return value ? *value : fallback;
}

// A missing flag and one stored as false read the same.
bool Flag(const MonsterAbility& ability, std::string_view name) {
    const bool* value = ability.Get<bool>(name);
    return value && *value;
}

// A missing text and an empty one read the same, so callers that must tell them apart ask the
// ability directly, as BuildChargedAttack does.
std::string Text(const MonsterAbility& ability, std::string_view name) {
    const std::string* value = ability.Get<std::string>(name);
    return value ? *value : std::string();
}

// The perk is optional here: without an id the attack keeps its cooldown and nothing is logged.
// Only an id that the factory cannot supply is worth a warning.
void BuildChargedAttack(Core::GameObject& body, const MonsterAbility& ability, Characters::BodyFactory& factory) {
    auto& attack = body.AddComponent<PercChargedAttack>();
    attack._basicCooldown = Number(ability, "Cooldown", 0.0f);
    const std::string* percId = ability.Get<std::string>("ConnectedPerc");
    if (!percId)
        return;
    attack.ConnectedPerc = factory.AddPerc(body, *percId);
    if (!attack.ConnectedPerc)
        Core::Log::Warning("Perc '{}' of the charged attack of '{}' is not available; it swings without it", *percId,
                           body.Name());
}

// Switching the perk is what this ability is for, so a missing id is not let through quietly: it
// goes to the factory as an empty text, and getting no perk back is warned about.
void BuildCallPerc(Core::GameObject& body, const MonsterAbility& ability, Characters::BodyFactory& factory) {
    auto& call = body.AddComponent<CallPerc>();
    // The cooldown and the two timer fields have to be in place before CallPerc::Awake runs, which
    // works out the perk's time from them once.
    call._basicCooldown = Number(ability, "Cooldown", 0.0f);
    call.AnimatorTrigger = Text(ability, "AnimatorTrigger");
    call.UseCustomDisableTimer = Flag(ability, "UseCustomDisableTimer");
    call.CustomTimer = Number(ability, "CustomTimer", 0.0f);
    const std::string percId = Text(ability, "ConnectedPerc");
    call.ConnectedPerc = factory.AddPerc(body, percId);
    if (!call.ConnectedPerc)
        Core::Log::Warning("Perc '{}' of the ability of '{}' is not available; using it does nothing", percId,
                           body.Name());
}

void BuildDash(Core::GameObject& body, const MonsterAbility& ability, Characters::BodyFactory& factory) {
    // The zone is its own child object, so it travels with the body and Dash can switch it on and
    // off without touching the body.
    Core::GameObject& zone = factory.GetWorld().CreateGameObject("DashZone", &body);
    auto& collider = zone.AddComponent<Physics::SphereCollider>();
    collider._radius = AbilityKindBuilders::DashZoneRadius;
    // Half a unit up and 0.6 ahead; with a radius of 1 the sphere reaches from 0.4 behind the
    // body's origin to 1.6 in front of it.
    collider._center = {0.0f, 0.5f, AbilityKindBuilders::DashZoneDistance};
    collider._isTrigger = true;
    collider._dynamic = true;
    auto& dash = body.AddComponent<Dash>();
    dash._basicCooldown = Number(ability, "Cooldown", 0.0f);
    // Passing the field itself as the fallback keeps the component's default when the data is
    // silent.
    dash.DashTime = Number(ability, "DashTime", dash.DashTime);
    // Dash multiplies the speed by this and divides by it afterwards, so zero could not be undone.
    dash.OnDashSpeedMultiplier = Number(ability, "OnDashSpeedMultiplier", dash.OnDashSpeedMultiplier);
    dash.DamageMultiplier = Number(ability, "DamageMultiplier", dash.DamageMultiplier);
    dash.InvulnerableOnDash = Flag(ability, "InvulnerableOnDash");
    // Dash::Awake subscribes to this trigger and switches the zone off, so it must be set before
    // that runs.
    dash.DashZoneTrigger = zone.AddComponent<Trigger>();
}

// The shield is a template rather than a changer on the body; the component only gets a reference
// to it.
void BuildImmortalGhost(Core::GameObject& body, const MonsterAbility& ability, Characters::BodyFactory& factory) {
    auto& shield = MakeChangerTemplate<FixedAttackShield>(factory.GetWorld(), body.Name() + " Ghost Shield");
    shield._fx = AddHolderEffect(shield.GetGameObject(), AbilityKindBuilders::GhostShieldFxSeconds, false);
    auto& ghost = body.AddComponent<ImmortalGhost>();
    ghost._basicCooldown = Number(ability, "Cooldown", 0.0f);
    // Read as a whole number: a missing or fractional duration becomes 0.
    ghost._abilityDuration = Whole(ability, "_abilityDuration", 0);
    ghost._shield = shield;
    ghost._ghostMaterialReference.Name = "Ghost";
    ghost._ghostMaterialReference.Ghost = true;
    ghost._ghostMaterialReference.Tint = Media::Color(0.8f, 0.9f, 1.0f, 0.35f);
}

// The debuff and the area are separate templates joined by MushroomTag. Both must carry the same
// tag, so change it through the constant only.
void BuildMushTrail(Core::GameObject& body, const MonsterAbility& ability, Characters::BodyFactory& factory) {
    Core::World& world = factory.GetWorld();
    auto& debuff = MakeChangerTemplate<SlowingDot>(world, body.Name() + " Mushroom Slowing");
    debuff.DotAreaTag = AbilityKindBuilders::MushroomTag;
    auto& trail = body.AddComponent<MushTrail>();
    trail._basicCooldown = Number(ability, "Cooldown", 0.0f);
    trail.AbilityDuration = Number(ability, "AbilityDuration", 0.0f);
    trail.PoolSize = Whole(ability, "PoolSize", trail.PoolSize);
    trail.MushSpawnPeriod = Number(ability, "MushSpawnPeriod", trail.MushSpawnPeriod);
    trail.SpeedDevider = Number(ability, "SpeedDevider", trail.SpeedDevider);
    trail.DamagePerTick = Number(ability, "DamagePerTick", trail.DamagePerTick);
    trail.MushDebuff = debuff;
    trail.MushTemplate = MakeAreaTemplate(world, body.Name() + " Mushroom", AbilityKindBuilders::MushroomTag,
                                          Media::Color(0.55f, 0.25f, 0.7f, 0.8f), AbilityKindBuilders::TrailAreaRadius,
                                          AbilityKindBuilders::TrailAreaLifetime);
}

// Works like BuildMushTrail, but the tag belongs to Web itself, so the debuff needs no tag set
// here and no damage is read.
void BuildWebTrail(Core::GameObject& body, const MonsterAbility& ability, Characters::BodyFactory& factory) {
    Core::World& world = factory.GetWorld();
    auto& trail = body.AddComponent<WebTrail>();
    trail._basicCooldown = Number(ability, "Cooldown", 0.0f);
    trail.AbilityDuration = Number(ability, "AbilityDuration", 0.0f);
    trail.PoolSize = Whole(ability, "PoolSize", trail.PoolSize);
    trail.WebSpawnPeriod = Number(ability, "WebSpawnPeriod", trail.WebSpawnPeriod);
    trail.SpeedDevider = Number(ability, "SpeedDevider", trail.SpeedDevider);
    trail.WebDebuff = MakeChangerTemplate<Web>(world, body.Name() + " Web");
    trail.WebTemplate =
        MakeAreaTemplate(world, body.Name() + " Web Area", Web::WebTag, Media::Color(0.92f, 0.92f, 0.95f, 0.7f),
                         AbilityKindBuilders::TrailAreaRadius, AbilityKindBuilders::TrailAreaLifetime);
}

} // namespace

// The strings are the kind names that designer data uses. They do not follow the class names, so
// renaming a class must leave them as they are.
void AbilityKindBuilders::RegisterAll(Characters::BodyFactory& factory) {
    factory.RegisterAbility("PercChargedAttack", BuildChargedAttack);
    factory.RegisterAbility("CallPerc", BuildCallPerc);
    factory.RegisterAbility("Dash", BuildDash);
    factory.RegisterAbility("ImmortalGhost", BuildImmortalGhost);
    factory.RegisterAbility("MushTrail", BuildMushTrail);
    factory.RegisterAbility("WebTrail", BuildWebTrail);
}

} // namespace Abilities
