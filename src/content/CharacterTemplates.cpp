/*
 * Reads the player and bot definitions and builds one character template from each in the world of
 * the body factory. Reading fills a CharacterDefinition and touches no world; BuildCharacter then
 * makes the root, adds its components, links them to each other and hangs the child objects under
 * it. Player and bot share most of this path and differ in their character and level classes, the
 * player's tag, and having either an aim zone or a sensing volume. The definitions point into the
 * monster library, which must outlive the load.
 */
#include "content/CharacterTemplates.h"

#include "characters/AimBot.h"
#include "characters/AttackRangeRing.h"
#include "characters/BodyControl.h"
#include "characters/BodyFactory.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "characters/PlayableCharacter.h"
#include "characters/actions/ActiveAbility.h"
#include "characters/actions/AtackAction.h"
#include "characters/actions/PercBase.h"
#include "content/ColorReader.h"
#include "content/JsonReader.h"
#include "menu/CharacterAudio.h"
#include "menu/CharacterSounds.h"
#include "modes/BattleLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/HealthBar.h"
#include "progression/LevelSystem.h"
#include "progression/MonsterLibrary.h"
#include "progression/PlayerLevelSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Content {

namespace {

using Modes::BattleLayers;

// Carries the values of one character from reading to building. The aim values stay 0 for a bot
// and the sensing radius stays 0 for the player, as neither is read for the other.
struct CharacterDefinition {
    std::string Name;
    // Points at the library's own entry and is not owned. ReadCharacter always sets it or fails,
    // so BuildCharacter follows it without a null test.
    const Progression::Monster* Body = nullptr;
    int CommandID = 0;
    int Layer = BattleLayers::PlayerSide;
    float ControllerRadius = 0.5f;
    float ControllerHeight = 2.0f;
    Media::Color HealthBarColor;
    Core::Vector3 HealthBarOffset;
    float AttackCooldown = 0.0f;
    float AttackRadius = 0.0f;
    float SlashFxDuration = 0.0f;
    float HitFxDuration = 0.0f;
    float DeathFxDuration = 0.0f;
    // The player's aim assistance.
    float AimRadius = 0.0f;
    float AimSensitivity = 0.0f;
    // A bot's sensing volume.
    float SensingRadius = 0.0f;
};

float ReadFloat(const JsonReader& reader, std::string_view key, const NumberRange& range) {
    return static_cast<float>(reader.Number(key, range));
}

// Takes exactly three numbers in the order x, y, z, so [0, 2.5, 0] is a point 2.5 up. The elements
// have no range check.
Core::Vector3 ReadVector(const JsonReader& reader, std::string_view key) {
    const auto elements = reader.Array(key, 3, 3);
    const auto at = [&](std::size_t i) { return static_cast<float>(elements[i].AsNumber()); };
    return {at(0), at(1), at(2)};
}

// The reference returned is to the library's entry, not to a copy. An unknown Id fails at the Body
// value itself.
const Progression::Monster& ReadBody(const JsonReader& reader, const Progression::MonsterLibrary& library) {
    const JsonReader body = reader.Member("Body", "the Id of a monster");
    const Progression::Monster* monster = library.FindById(body.AsName());
    if (!monster)
        body.Fail("no monster has this Id");
    return *monster;
}

void ReadController(const JsonReader& reader, CharacterDefinition& definition) {
    reader.AllowKeys({"Radius", "Height"});
    // The radius is read first because the smallest height follows from it: a capsule cannot be
    // shorter than its two round ends, which together take up twice the radius.
    definition.ControllerRadius = ReadFloat(reader, "Radius", NumberRange::AboveUpTo(0, MaxMapSize));
    // The bound is rounded back to the digits a designer writes, so "0.8" meets 2 x 0.4.
    const double minHeight = std::round(2.0 * definition.ControllerRadius * 1e6) / 1e6;
    // For a radius of 0.4, held as a float, the doubled value is about 0.80000001. Without the
    // rounding a Height of 0.8 would fall just below the bound and be refused.
    definition.ControllerHeight = ReadFloat(reader, "Height", NumberRange::AtLeast(minHeight));
}

void ReadMainAttack(const JsonReader& reader, CharacterDefinition& definition) {
    reader.AllowKeys({"Cooldown", "_radious", "SlashFxDuration", "HitFxDuration"});
    definition.AttackCooldown = ReadFloat(reader, "Cooldown", NumberRange::Above(0));
    definition.AttackRadius = ReadFloat(reader, "_radious", NumberRange::AboveUpTo(0, MaxMapSize));
    definition.SlashFxDuration = ReadFloat(reader, "SlashFxDuration", NumberRange::Above(0));
    definition.HitFxDuration = ReadFloat(reader, "HitFxDuration", NumberRange::Above(0));
}

// The two kinds allow different keys, so Aim in a bot or Sensing in the player is an error and not
// ignored.
CharacterDefinition ReadCharacter(const JsonReader& reader, bool player, const Progression::MonsterLibrary& library) {
    if (player)
        reader.AllowKeys(
            {"Name", "Body", "CommandID", "Layer", "Controller", "HealthBar", "MainAttack", "DeathFxDuration", "Aim"});
    else
        reader.AllowKeys({"Name", "Body", "CommandID", "Layer", "Controller", "HealthBar", "MainAttack",
                          "DeathFxDuration", "Sensing"});
    CharacterDefinition definition;
    definition.Name = reader.Text("Name");
    definition.Body = &ReadBody(reader, library);
    definition.CommandID = reader.Int("CommandID");
    const JsonReader layer = reader.Member("Layer", "10 or 13");
    // The number is stored before it is checked, which does no harm: a wrong layer fails on the
    // next lines and the definition is dropped.
    definition.Layer = layer.AsInt();
    if (definition.Layer != BattleLayers::PlayerSide && definition.Layer != BattleLayers::BotSide)
        layer.FailExpected("10 or 13 (the layers attacks reach)");
    ReadController(reader.Object("Controller"), definition);
    const JsonReader bar = reader.Object("HealthBar");
    bar.AllowKeys({"Color", "Offset"});
    definition.HealthBarColor = ReadColor(bar.Member("Color", "a colour \"#rrggbb\""));
    definition.HealthBarOffset = ReadVector(bar, "Offset");
    ReadMainAttack(reader.Object("MainAttack"), definition);
    definition.DeathFxDuration = ReadFloat(reader, "DeathFxDuration", NumberRange::Above(0));
    // Aim is required for the player and Sensing for a bot; each of these radii must be above 0.
    if (player) {
        const JsonReader aim = reader.Object("Aim");
        aim.AllowKeys({"Radius", "Sensitivity"});
        definition.AimRadius = ReadFloat(aim, "Radius", NumberRange::AboveUpTo(0, MaxMapSize));
        definition.AimSensitivity = ReadFloat(aim, "Sensitivity", NumberRange::Above(0));
    } else {
        const JsonReader sensing = reader.Object("Sensing");
        sensing.AllowKeys({"Radius"});
        definition.SensingRadius = ReadFloat(sensing, "Radius", NumberRange::AboveUpTo(0, MaxMapSize));
    }
    return definition;
}

// Makes the effect a template of its own and not a child of the character, so it can be copied
// apart from the character that uses it.
Core::GameObject& EffectTemplate(Core::World& world, const std::string& name, float duration, bool playOnAwake) {
    Core::GameObject& effect = world.CreateTemplate(name);
    auto& particles = effect.AddComponent<Media::ParticleEffect>();
    particles._duration = duration;
    particles._playOnAwake = playOnAwake;
    return effect;
}

// The object carries just a look and no collider, so it takes no part in collisions.
Core::GameObject& Decoration(Core::GameObject& parent, const std::string& name, const Media::BodyLook& look) {
    Core::GameObject& object = parent.GetWorld().CreateGameObject(name, &parent);
    object.AddComponent<Media::Renderer>()._look = look;
    return object;
}

// Both colours are the same and there are no eyes, which gives a plain shape in a single colour.
Media::BodyLook Look(std::string shape, Media::Color color, Core::Vector3 scale) {
    Media::BodyLook look;
    look.Shape = std::move(shape);
    look.BodyColor = color;
    look.AccentColor = color;
    look.Scale = scale;
    look.Eyes = 0;
    return look;
}

// The disc lies in the ring object's x-y plane, which the range ring turns flat onto the ground.
void AddRangeRing(Core::GameObject& root, Characters::BodyControl& control, float radius) {
    Core::GameObject& ring = root.GetWorld().CreateGameObject("AttackRangeRing", &root);
    // The scale is a width, hence twice the radius: an attack radius of 2 makes a disc 4 wide and
    // 0.02 thick.
    Core::GameObject& disc =
        Decoration(ring, "Disc", Look("cylinder", {1.0f, 1.0f, 1.0f, 0.35f}, {2 * radius, 0.02f, 2 * radius}));
    // A cylinder stands along its y axis. Turning it by 90 degrees about x lays that axis along z,
    // which puts the round face in the ring's x-y plane.
    disc.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& follower = root.AddComponent<Characters::AttackRangeRing>();
    follower._ring = ring;
    follower._control = control;
}

// The volume sits on a child so that it can have a layer of its own while the root keeps the layer
// that attacks reach. As a trigger it reports overlaps without blocking movement.
void AddSensing(Core::GameObject& root, float radius) {
    Core::GameObject& senses = root.GetWorld().CreateGameObject("Senses", &root);
    senses.SetLayer(BattleLayers::Sensing);
    auto& volume = senses.AddComponent<Physics::SphereCollider>();
    volume._radius = radius;
    volume._isTrigger = true;
}

void AddAim(Core::GameObject& root, Characters::Character& player, Characters::BodyControl& control,
            const CharacterDefinition& definition, Progression::SavedValues* savedValues) {
    // The zone is on a child object and is a trigger, so aiming does not push against other
    // bodies. Its radius is the Aim radius and has nothing to do with the attack radius.
    Core::GameObject& aim = root.GetWorld().CreateGameObject("AimBot", &root);
    auto& zone = aim.AddComponent<Physics::SphereCollider>();
    zone._radius = definition.AimRadius;
    zone._isTrigger = true;
    Core::GameObject& marker =
        Decoration(aim, "TargetMarker", Look("cylinder", {1.0f, 0.2f, 0.2f}, {1.4f, 0.02f, 1.4f}));
    // The marker and the direction indicator both start hidden; AimBot gets references to them
    // below.
    marker.SetActive(false);
    // This one hangs under the root and not under the aim object, unlike the target marker.
    Core::GameObject& indicator =
        Decoration(root, "DirectionIndicator", Look("cone", {1.0f, 1.0f, 1.0f}, {0.3f, 0.05f, 0.5f}));
    indicator.SetActive(false);

    auto& aimBot = aim.AddComponent<Characters::AimBot>();
    aimBot._savedValues = savedValues;
    aimBot._targetGraphics = marker;
    aimBot._player = player;
    aimBot._playerBody = control;
    aimBot._triggerZone = zone;
    aimBot._directionGraphics = indicator;
    aimBot._aimBotSensetivity = definition.AimSensitivity;
    // The link goes both ways: the aim bot knows the player, and the player knows its aim bot.
    player._aimBot = aimBot;
}

// The voice, the hurt cry and (for the player) the level-up fanfare, all from one source at the
// character's feet.
void AddSounds(Core::GameObject& root, Characters::Character& character, Progression::LevelSystem* levels) {
    // Both sound components share this source, so they are given the same reference.
    auto& source = root.AddComponent<Media::AudioSource>();
    auto& voice = root.AddComponent<Menu::CharacterAudio>();
    voice._character = character;
    voice._source = source;
    auto& sounds = root.AddComponent<Menu::CharacterSounds>();
    sounds._character = character;
    sounds._source = source;
    // Null for a bot, as BuildCharacter passes the level system only for the player.
    sounds._levels = levels;
}

// The first body: a copy of the stage's body template, in place as scene data would have it.
void AddFirstBody(Core::GameObject& root, Characters::Character& character, Characters::BodyControl& control,
                  const Progression::Monster& monster, Characters::BodyFactory& bodies) {
    // The copy is made under the root, so it belongs to the character template and comes along
    // whenever that is copied.
    Core::GameObject& body = root.GetWorld().Instantiate(bodies.TemplateFor(monster), &root);
    control.CurrentBody = body;
    // The animator and the ability are looked up in the new copy and not in the factory's
    // template, so the control drives this character's own body.
    control.CurrentAnimator = body.GetComponentInChildren<Media::Animator>(true);
    control.MonsterAbility = body.GetComponentInChildren<Abilities::ActiveAbility>(true);
    control.Stats = monster.stats;
    control.SetActiveMonsterCard(&monster);
    // The body's perks have to be told who carries them, as the body template is made for a
    // monster and not for one character. Each perk found on the copy gets this character.
    std::vector<Abilities::PercBase*> percs;
    body.GetComponentsInChildren(percs, true);
    for (Abilities::PercBase* perc : percs)
        perc->CurrentCharacter = character;
}

Core::GameObject& BuildCharacter(const CharacterDefinition& definition, bool player,
                                 const CharacterTemplateLinks& links) {
    // The world comes from the body factory, so the character and its effects are made in the same
    // world as the bodies they use.
    Core::World& world = links.Bodies.GetWorld();
    Core::GameObject& root = world.CreateTemplate(definition.Name);
    root.SetLayer(definition.Layer);
    // The debug console's perk commands find the player by this tag.
    if (player)
        root.SetTag("Player");

    // The centre is half the height above the feet: a Height of 2 puts it at y 1, and the capsule
    // then runs from 0 to 2.
    auto& controller = root.AddComponent<Physics::CharacterController>();
    controller._radius = definition.ControllerRadius;
    controller._height = definition.ControllerHeight;
    // The object's position is at the feet.
    controller._center = {0.0f, definition.ControllerHeight / 2, 0.0f};
    // Both branches give a reference to the base class, so the rest of the function handles player
    // and bot alike. The level system below is chosen the same way.
    Characters::Character& character =
        player ? root.AddComponent<Characters::PlayableCharacter>() : root.AddComponent<Characters::Character>();
    auto& health = root.AddComponent<Characters::HealthAdapter>();
    auto& control = root.AddComponent<Characters::BodyControl>();
    auto& bar = root.AddComponent<UI::HealthBar>();
    bar._color = definition.HealthBarColor;
    bar._worldOffset = definition.HealthBarOffset;
    auto& attack = root.AddComponent<Abilities::AtackAction>();
    attack._basicCooldown = definition.AttackCooldown;
    attack._radious = definition.AttackRadius;
    // The attack keeps the particle component of the slash, which does not play on awake. The hit
    // and death effects are kept as whole objects and do play on awake.
    attack._slashFx = EffectTemplate(world, definition.Name + "SlashFx", definition.SlashFxDuration, false)
                          .GetComponent<Media::ParticleEffect>();
    attack._hitFx = EffectTemplate(world, definition.Name + "HitFx", definition.HitFxDuration, true);
    Progression::LevelSystem& levels =
        player ? root.AddComponent<Progression::PlayerLevelSystem>() : root.AddComponent<Progression::LevelSystem>();
    // The level system and the character are both given the same balancer.
    levels._valuesBalancer = links.Balancer;

    character._commandID = definition.CommandID;
    character._valuesBalancer = links.Balancer;
    // These links need the components made above, so a new component must be added before this
    // block if the character is to refer to it.
    character.HealtyStats = health;
    character._characterController = controller;
    character.Control = control;
    character.AttactAbility = attack;
    character.DeathFx = EffectTemplate(world, definition.Name + "DeathFx", definition.DeathFxDuration, true);
    control._character = character;
    AddSounds(root, character, player ? &levels : nullptr);

    // A bot's controller takes its place as the first child, next to its sensing volume.
    if (!player)
        AddSensing(root, definition.SensingRadius);
    else
        AddAim(root, character, control, definition, links.SavedValues);
    // The ring uses the same radius as the attack, so what is drawn matches the value the attack
    // was given.
    AddRangeRing(root, control, definition.AttackRadius);
    // Comes last because it fills in the control and hands the character to the perks.
    AddFirstBody(root, character, control, *definition.Body, links.Bodies);
    return root;
}

} // namespace

CharacterTemplates CharacterTemplates::Load(const std::filesystem::path& file, const CharacterTemplateLinks& links) {
    return Read(JsonDocument::Read(file), links);
}

CharacterTemplates CharacterTemplates::Read(const JsonDocument& document, const CharacterTemplateLinks& links) {
    const JsonReader root(document);
    root.AllowKeys({"Player", "Bot"});
    // Both definitions are read before either template is built, so a mistake in the Bot section
    // leaves no player template behind in the world.
    const CharacterDefinition player = ReadCharacter(root.Object("Player"), true, links.Library);
    const CharacterDefinition bot = ReadCharacter(root.Object("Bot"), false, links.Library);

    CharacterTemplates templates;
    templates._player = BuildCharacter(player, true, links);
    templates._bot = BuildCharacter(bot, false, links);
    return templates;
}

} // namespace Content
