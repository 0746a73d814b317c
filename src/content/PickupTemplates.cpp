/*
 * Reads the battle maps' pickups and makes their templates in the world. ReadPickup turns an entry
 * into a PickupDefinition and Build turns that into an object; Read finishes the first step for
 * the whole list before it starts the second, so a bad entry leaves no half-made templates behind.
 * The balancer is handed over during reading, and Build does not receive it. Lookups go through
 * Refs held in a map by id.
 */
#include "content/PickupTemplates.h"

#include "abilities/changers/PickupableSC.h"
#include "characters/Character.h"
#include "characters/actions/StatsChanger.h"
#include "content/ChangerDefinition.h"
#include "content/ColorReader.h"
#include "content/JsonReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/media/Renderer.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Content {

namespace {

// A checked pickup, not yet in the world. An empty Changer carries the generic pickup to Build,
// which then skips SetSC.
struct PickupDefinition {
    std::string Id;
    float Radius = 0.5f;
    Media::BodyLook Look;
    std::optional<ChangerDefinition> Changer;
};

Media::BodyLook ReadLook(const JsonReader& reader) {
    reader.AllowKeys({"Shape", "Color", "Scale"});
    Media::BodyLook look;
    look.Shape = reader.Name("Shape", "sphere");
    look.BodyColor = ReadColor(reader.Member("Color", "a colour \"#rrggbb\""));
    // The data has no key for an accent, so it repeats the body colour.
    look.AccentColor = look.BodyColor;
    look.Eyes = 0;
    const auto scale = reader.Array("Scale", 3, 3);
    const auto at = [&](std::size_t i) {
        // Zero is refused and MaxMapSize itself is allowed, on all three axes.
        return static_cast<float>(scale[i].AsNumber(NumberRange::AboveUpTo(0, MaxMapSize)));
    };
    look.Scale = {at(0), at(1), at(2)};
    return look;
}

PickupDefinition ReadPickup(const JsonReader& reader, Progression::ValuesBalancer* balancer) {
    reader.ExpectObject();
    reader.AllowKeys({"Id", "Radius", "Look", "Changer"});
    PickupDefinition definition;
    definition.Id = reader.Name("Id");
    definition.Radius = static_cast<float>(reader.Number("Radius", NumberRange::AboveUpTo(0, MaxMapSize)));
    definition.Look = ReadLook(reader.Object("Look"));
    // The empty list names no kind, where a perk's changer link names exactly one.
    if (std::optional<JsonReader> changer = reader.OptionalMember("Changer"))
        definition.Changer = ChangerDefinition::Read(*changer, {}, balancer);
    return definition;
}

Core::GameObject& Build(const PickupDefinition& definition, Core::World& world) {
    Core::GameObject& pickup = world.CreateTemplate(definition.Id);
    auto& trigger = pickup.AddComponent<Physics::SphereCollider>();
    trigger._radius = definition.Radius;
    trigger._isTrigger = true;
    auto& renderer = pickup.AddComponent<Media::Renderer>();
    renderer._look = definition.Look;
    // The bounds follow the trigger radius, not the look's Scale: with Radius 0.5 and a Scale of 2
    // they stay 0.5.
    renderer.SetLocalBoundsRadius(definition.Radius);
    auto& pickable = pickup.AddComponent<Abilities::PickupableSC>();
    // For a pickup "Heal" the changer's template is named "Heal/Changer".
    if (definition.Changer)
        pickable.SetSC(&definition.Changer->Build(world, definition.Id + "/Changer"));
    return pickup;
}

} // namespace

PickupTemplates PickupTemplates::Load(const std::filesystem::path& file, Core::World& world,
                                      Progression::ValuesBalancer* balancer) {
    return Read(JsonDocument::Read(file), world, balancer);
}

PickupTemplates PickupTemplates::Read(const JsonDocument& document, Core::World& world,
                                      Progression::ValuesBalancer* balancer) {
    const JsonReader root(document);
    root.ExpectObject();
    root.AllowKeys({"Pickups"});
    std::vector<PickupDefinition> definitions;
    std::set<std::string, std::less<>> seen;
    for (const JsonReader& entry : root.Array("Pickups", 1)) {
        PickupDefinition definition = ReadPickup(entry, balancer);
        // Checked before the move below empties the definition; a duplicate would be listed twice
        // in _ids with one map entry.
        if (!seen.insert(definition.Id).second)
            entry.FailAt("Id", "another pickup already has the id \"" + definition.Id + "\"");
        definitions.push_back(std::move(definition));
    }
    PickupTemplates pickups;
    for (const PickupDefinition& definition : definitions) {
        pickups._ids.push_back(definition.Id);
        pickups._templates[definition.Id] = Build(definition, world);
    }
    return pickups;
}

const Core::GameObject* PickupTemplates::Find(std::string_view id) const {
    auto it = _templates.find(id);
    return it == _templates.end() ? nullptr : it->second.Get();
}

Abilities::PickupableSC* PickupTemplates::FindPickup(std::string_view id) const {
    const Core::GameObject* pickup = Find(id);
    return pickup ? pickup->GetComponent<Abilities::PickupableSC>() : nullptr;
}

// Null also when the id is unknown, since a failed lookup passes its null down through FindPickup.
Abilities::StatsChanger* PickupTemplates::FindChanger(std::string_view id) const {
    Abilities::PickupableSC* pickup = FindPickup(id);
    return pickup ? pickup->ControlledSC() : nullptr;
}

} // namespace Content
