/*
 * Turns a designer JSON document into a linked monster library, or throws on the first rule it
 * breaks. Each array element is first read into an Entry that keeps its card together with the
 * readers needed for error messages. The entries are then placed in a table by library index, and
 * only when that table is full are the ids in NextEvo and Origin resolved to card pointers. The
 * reachability check follows those pointers, so it comes after linking. At the end the cards are
 * moved out of the table in index order.
 */
#include "content/MonsterLibraryLoader.h"

#include "content/ColorReader.h"
#include "content/JsonReader.h"
#include "content/MonsterAbilityKinds.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Content {

namespace {

using Progression::Monster;
using Progression::MonsterLibrary;

constexpr int LastStage = MonsterLibrary::StagesCount - 1;

// A monster read from the file, with what is needed to link it and to point at it.
struct Entry {
    // Held on the heap so that its address stays the same when the Entry moves and when the card
    // is handed to the library; NextEvo and Origin keep raw pointers to it.
    std::unique_ptr<Monster> Card;
    // Points into the JSON document, which must therefore outlive the entry.
    JsonReader Reader;
    // References still in their JSON form: the monsters they name may stand later in the file, so
    // they are resolved only after all entries are placed.
    std::vector<JsonReader> NextEvo;
};

Progression::Rgb ReadBodyColor(const JsonReader& reader) {
    const std::array<std::uint8_t, 3> rgb = ReadRgb(reader);
    return {rgb[0], rgb[1], rgb[2]};
}

Progression::MonsterBodyLook ReadLook(const JsonReader& reader) {
    reader.AllowKeys({"Shape", "BodyColor", "AccentColor", "Scale", "Horns", "Eyes", "Ears", "Legs", "Spikes", "Tail",
                      "Wings", "Shell", "Hover"});
    Progression::MonsterBodyLook look;
    // The position of the name in BodyShapeNames becomes the enum value, so that list and
    // BodyShape must keep the same order.
    look.Shape = static_cast<Progression::BodyShape>(reader.Choice("Shape", Progression::BodyShapeNames));
    look.BodyColor = ReadBodyColor(reader.Member("BodyColor", "a colour \"#rrggbb\""));
    look.AccentColor = ReadBodyColor(reader.Member("AccentColor", "a colour \"#rrggbb\""));
    // Limited so that every body still fits the arena (and the value fits a float).
    const auto size = NumberRange::AboveUpTo(0, 10);
    // Exactly three elements are demanded, which is what makes the indexes 0 to 2 below valid.
    const auto scale = reader.Array("Scale", 3, 3);
    look.Scale = {static_cast<float>(scale[0].AsNumber(size)), static_cast<float>(scale[1].AsNumber(size)),
                  static_cast<float>(scale[2].AsNumber(size))};
    // A client draws each horn and eye; a handful is what fits on a body.
    look.Horns = reader.Int("Horns", NumberRange::Between(0, 8), 0);
    // Unlike the other counts, an absent value here gives two rather than none.
    look.Eyes = reader.Int("Eyes", NumberRange::Between(0, 8), 2);
    look.Ears = reader.Int("Ears", NumberRange::Between(0, 4), 0);
    look.Legs = reader.Int("Legs", NumberRange::Between(0, 8), 0);
    look.Spikes = reader.Int("Spikes", NumberRange::Between(0, 12), 0);
    // Relative sizes, kept to what still reads as a part of the body.
    const auto part = [&](std::string_view key, double most) {
        return static_cast<float>(reader.Number(key, NumberRange::Between(0, most), 0));
    };
    look.Tail = part("Tail", 2);
    look.Wings = part("Wings", 2);
    look.Shell = part("Shell", 2);
    look.Hover = part("Hover", 1);
    return look;
}

// The rule's type decides which kind of value the result holds: bool, int, double or string. The
// range is applied to the two numeric types only.
Progression::MonsterAbilityParameter ReadParameter(const JsonReader& reader, const AbilityParameterRule& rule) {
    switch (rule.Type) {
    case AbilityParameterType::Flag:
        return reader.AsBool();
    case AbilityParameterType::Whole:
        return reader.AsInt(rule.Range);
    case AbilityParameterType::Number:
        return reader.AsNumber(rule.Range);
    case AbilityParameterType::Name:
        return reader.AsName();
    case AbilityParameterType::Text:
        return reader.AsString();
    }
    // Reached only by a value outside the enumerators. Fail does not return, so no result is
    // needed here.
    reader.Fail("unknown parameter type");
}

// Words what a missing parameter should have been. Its cases mirror those of ReadParameter, so a
// new parameter type needs a case in both.
std::string Expectation(const AbilityParameterRule& rule) {
    switch (rule.Type) {
    case AbilityParameterType::Flag:
        return "true or false";
    case AbilityParameterType::Whole:
        return JsonReader::WholeNumberExpectation(rule.Range);
    case AbilityParameterType::Number:
        return JsonReader::NumberExpectation(rule.Range);
    case AbilityParameterType::Name:
        return std::string(JsonReader::NameExpectation);
    case AbilityParameterType::Text:
        return "a string";
    }
    return {};
}

Progression::MonsterAbility ReadAbility(const JsonReader& reader) {
    const auto& kinds = MonsterAbilityKinds();
    std::vector<std::string_view> kindNames;
    for (const auto& kind : kinds)
        kindNames.push_back(kind.Kind);
    // kindNames was filled in the order of kinds, so the position Choice returns also indexes
    // kinds. The reference stays valid because MonsterAbilityKinds returns a static table.
    const AbilityKindRule& kind = kinds[reader.Choice("Kind", kindNames)];

    // The allowed keys depend on the kind, so Kind has to be read first. A "DashTime" on a
    // "WebTrail" is refused here, for example.
    std::vector<std::string_view> keys{"Kind"};
    for (const auto& rule : kind.Parameters)
        keys.push_back(rule.Name);
    reader.AllowKeys(keys);

    Progression::MonsterAbility ability;
    ability.Kind = std::string(kind.Kind);
    for (const auto& rule : kind.Parameters) {
        // A given value wins, then the rule's default, and a parameter with neither is an error. A
        // "Dash" that gives only Cooldown thus gets DashTime 1.0 and OnDashSpeedMultiplier 4.0,
        // while one without Cooldown fails. After the loop each parameter of the kind has a value,
        // defaulted or not.
        if (auto member = reader.OptionalMember(rule.Name))
            ability.Parameters.emplace(std::string(rule.Name), ReadParameter(*member, rule));
        else if (rule.Default)
            ability.Parameters.emplace(std::string(rule.Name), *rule.Default);
        else
            reader.FailAt(rule.Name, "missing, expected " + Expectation(rule));
    }
    return ability;
}

Progression::MonsterBody ReadBody(const JsonReader& reader) {
    reader.AllowKeys({"Name", "Look", "Ability", "Percs"});
    Progression::MonsterBody body;
    body.Name = reader.Text("Name");
    body.Look = ReadLook(reader.Object("Look"));
    // Whether an ability is required or forbidden depends on the stage, which the body does not
    // know; CheckAbilityForStage decides it later.
    if (auto ability = reader.OptionalObject("Ability"))
        body.Ability = ReadAbility(*ability);
    for (const auto& perc : reader.OptionalArray("Percs"))
        body.Percs.push_back(perc.AsName());
    return body;
}

Characters::CharacterStats ReadStats(const JsonReader& reader) {
    reader.AllowKeys({"Speed", "Damage", "Health"});
    Characters::CharacterStats stats;
    // Far above any monster's speed, and well inside a float.
    stats.Speed = static_cast<float>(reader.Number("Speed", NumberRange::AboveUpTo(0, 100)));
    stats.Damage = reader.Int("Damage", NumberRange::AtLeast(1));
    stats.Health = reader.Int("Health", NumberRange::AtLeast(1));
    return stats;
}

Progression::MonsterAbilityDescription ReadAbilityDescription(const JsonReader& reader) {
    reader.AllowKeys({"LobbyIcon", "GameplayButtonIcon", "AudioOnUse", "Description"});
    // Filled by position, so the order here must follow the member order of the struct; a swap of
    // two names would still compile.
    return {reader.Name("LobbyIcon"), reader.Name("GameplayButtonIcon"), reader.Name("AudioOnUse"),
            reader.Text("Description")};
}

// Perks have no button and no sound of their own, so those two may be left out.
Progression::MonsterPercDescription ReadPercDescription(const JsonReader& reader) {
    reader.AllowKeys({"LobbyIcon", "GameplayButtonIcon", "AudioOnUse", "Description"});
    return {reader.Name("LobbyIcon"), reader.Name("GameplayButtonIcon", ""), reader.Name("AudioOnUse", ""),
            reader.Text("Description")};
}

// Babies fight with their main attack only; the ability and its button come with the first
// evolution.
void CheckAbilityForStage(const JsonReader& reader, const Monster& card) {
    const std::string stage = fmt::format("a stage-{} monster", card.MonsterBranchStage);
    // Fetched again so that a failure about the ability points inside the body instead of at the
    // monster.
    const JsonReader body = reader.Object("bodyTemplate");
    if (card.MonsterBranchStage == 0) {
        if (card.bodyTemplate.Ability)
            body.FailAt("Ability", stage + " has no active ability");
        if (card.abilityDescription)
            reader.FailAt("abilityDescription", stage + " has no active ability");
    } else {
        if (!card.bodyTemplate.Ability)
            body.FailAt("Ability", "missing, " + stage + " has an active ability");
        if (!card.abilityDescription)
            reader.FailAt("abilityDescription", "missing, " + stage + " describes its active ability");
    }
}

Entry ReadEntry(const JsonReader& reader) {
    reader.AllowKeys({"Id", "MonsterBranchID", "MonsterBranchStage", "bodyTemplate", "sprite", "stats", "attackAudio",
                      "dieAudio", "abilityDescription", "percsDescription", "NextEvo"});
    auto card = std::make_unique<Monster>();
    card->Id = reader.Name("Id");
    // This range and the one for the stage keep the index computed from them inside the slot
    // table, which PlaceEntries subscripts without a check of its own.
    card->MonsterBranchID = reader.Int("MonsterBranchID", NumberRange::Between(0, MonsterLibrary::BranchesCount - 1));
    card->MonsterBranchStage = reader.Int("MonsterBranchStage", NumberRange::Between(0, LastStage));
    card->bodyTemplate = ReadBody(reader.Object("bodyTemplate"));
    card->sprite = reader.Name("sprite");
    card->stats = ReadStats(reader.Object("stats"));
    card->attackAudio = reader.Name("attackAudio");
    card->dieAudio = reader.Name("dieAudio");
    if (auto description = reader.OptionalObject("abilityDescription"))
        card->abilityDescription = ReadAbilityDescription(*description);
    for (const auto& description : reader.OptionalArray("percsDescription"))
        card->percsDescription.push_back(ReadPercDescription(description));
    // Needs the stage, the body and the ability description, so it runs after all three are read.
    CheckAbilityForStage(reader, *card);
    auto nextEvo = reader.OptionalArray("NextEvo");
    // The result is dropped on purpose: the call only makes a malformed reference fail here,
    // before any id is looked up.
    for (const auto& next : nextEvo)
        next.AsName();
    return {std::move(card), reader, std::move(nextEvo)};
}

// Splits an index back into branch and stage for messages. With 8 branches, index 10 is branch 10
// % 8 = 2 and stage 10 / 8 = 1.
std::string Slot(int index) {
    return fmt::format("library index {} (branch {}, stage {})", index, index % MonsterLibrary::BranchesCount,
                       index / MonsterLibrary::BranchesCount);
}

// Reads every entry and places it at its library index; fails on a repeated id or index and on
// an index nobody fills.
std::vector<Entry*> PlaceEntries(const JsonReader& monsters, std::vector<Entry>& entries) {
    // All entries are read before the address of one is taken. Growing the vector later would move
    // them and leave the pointers in byId and slots dangling.
    for (const auto& element : monsters.AsElements())
        entries.push_back(ReadEntry(element));

    std::map<std::string, const Entry*, std::less<>> byId;
    std::vector<Entry*> slots(MonsterLibrary::MonstersCount, nullptr);
    for (auto& entry : entries) {
        // emplace leaves an existing key alone, so on a duplicate `known` is still the first entry
        // with that Id and the message can point to it.
        const auto [known, added] = byId.emplace(entry.Card->Id, &entry);
        if (!added)
            entry.Reader.FailAt("Id", fmt::format("duplicate Id \"{}\", first given at {}", entry.Card->Id,
                                                  known->second->Reader.Pointer()));
        const int index = MonsterLibrary::IndexOf(*entry.Card);
        // A reference to the table's own element, so the assignment below fills the table and not
        // a copy.
        Entry*& slot = slots[static_cast<std::size_t>(index)];
        if (slot)
            entry.Reader.Fail(fmt::format("duplicate {}, first given at {}", Slot(index), slot->Reader.Pointer()));
        slot = &entry;
    }
    // The array's length is not checked directly. Too many monsters have already collided on an
    // index above; too few leave a gap that is reported here by branch and stage.
    for (int index = 0; index < MonsterLibrary::MonstersCount; ++index) {
        if (!slots[static_cast<std::size_t>(index)])
            monsters.Fail("no entry for " + Slot(index));
    }
    return slots;
}

// Dereferences each slot it passes, so it may be used only on the full table that PlaceEntries
// returns.
const Entry* FindEntry(const std::vector<Entry*>& slots, const std::string& id) {
    const auto it = std::find_if(slots.begin(), slots.end(), [&](const Entry* entry) { return entry->Card->Id == id; });
    return it == slots.end() ? nullptr : *it;
}

const Entry& ResolveId(const std::vector<Entry*>& slots, const JsonReader& reference) {
    const std::string id = reference.AsName();
    const Entry* entry = FindEntry(slots, id);
    if (!entry)
        reference.Fail(fmt::format("no monster has the Id \"{}\"", id));
    return *entry;
}

// Replaces the entry's references with pointers to the cards they name. Each link goes up exactly
// one stage, so evolutions cannot form a cycle.
void LinkNextEvo(const std::vector<Entry*>& slots, Entry& entry) {
    Monster& card = *entry.Card;
    const int stage = card.MonsterBranchStage;
    if (stage == LastStage && !entry.NextEvo.empty())
        entry.Reader.FailAt("NextEvo", fmt::format("a stage-{} monster has no next stage", stage));
    if (stage < LastStage && entry.NextEvo.empty())
        entry.Reader.FailAt("NextEvo", fmt::format("a stage-{} monster needs at least one next stage", stage));
    for (const auto& reference : entry.NextEvo) {
        const Monster& next = *ResolveId(slots, reference).Card;
        if (next.MonsterBranchStage != stage + 1)
            reference.Fail(fmt::format("\"{}\" is a stage-{} monster, a stage-{} monster evolves into stage {}",
                                       next.Id, next.MonsterBranchStage, stage, stage + 1));
        // Comparing addresses is enough, since an Id always resolves to the same card.
        if (std::find(card.NextEvo.begin(), card.NextEvo.end(), &next) != card.NextEvo.end())
            reference.Fail(fmt::format("\"{}\" is listed twice", next.Id));
        card.NextEvo.push_back(&next);
    }
}

std::vector<Progression::MonsterEvolutionBranch> ReadBranches(const JsonReader& root,
                                                              const std::vector<Entry*>& slots) {
    std::vector<Progression::MonsterEvolutionBranch> branches;
    const auto elements = root.Array("EvolutionBranches", MonsterLibrary::BranchesCount, MonsterLibrary::BranchesCount);
    // The position in the array is the branch number: element 3 must name the stage-0 monster of
    // branch 3.
    for (std::size_t branch = 0; branch < elements.size(); ++branch) {
        elements[branch].AllowKeys({"Origin"});
        const JsonReader reference = elements[branch].Member("Origin", JsonReader::NameExpectation);
        const Monster& origin = *ResolveId(slots, reference).Card;
        if (origin.MonsterBranchID != static_cast<int>(branch) || origin.MonsterBranchStage != 0)
            reference.Fail(fmt::format("\"{}\" is branch {} stage {}, the origin of branch {} is its stage-0 monster",
                                       origin.Id, origin.MonsterBranchID, origin.MonsterBranchStage, branch));
        branches.push_back({&origin});
    }
    return branches;
}

// A monster no evolution leads to could never be unlocked.
void CheckReachable(const std::vector<Entry>& entries,
                    const std::vector<Progression::MonsterEvolutionBranch>& branches) {
    // Serves as both the work queue and the set of monsters already seen.
    std::vector<const Monster*> reached;
    for (const auto& branch : branches)
        reached.push_back(branch.Origin);
    // Walks by index and rereads the size because the loop body appends to the vector, which would
    // invalidate iterators. A monster that several others evolve into is queued once.
    for (std::size_t i = 0; i < reached.size(); ++i) {
        for (const Monster* next : reached[i]->NextEvo) {
            if (std::find(reached.begin(), reached.end(), next) == reached.end())
                reached.push_back(next);
        }
    }
    for (const auto& entry : entries) {
        if (std::find(reached.begin(), reached.end(), entry.Card.get()) == reached.end())
            entry.Reader.Fail(
                fmt::format("\"{}\" cannot be reached by evolving from any branch origin", entry.Card->Id));
    }
}

} // namespace

MonsterLibrary LoadMonsterLibrary(const std::filesystem::path& file) {
    // The temporary document lives until the call returns, and the readers that point into it are
    // gone by then.
    return ReadMonsterLibrary(JsonDocument::Read(file));
}

MonsterLibrary ReadMonsterLibrary(const JsonDocument& document) {
    const JsonReader root(document);
    root.AllowKeys({"Monsters", "EvolutionBranches"});

    std::vector<Entry> entries;
    // The slots point into `entries`, so nothing may be added to it from here on.
    const auto slots = PlaceEntries(root.Member("Monsters", "an array"), entries);
    for (auto& entry : entries)
        LinkNextEvo(slots, entry);
    auto branches = ReadBranches(root, slots);
    CheckReachable(entries, branches);

    MonsterLibrary library;
    // Going by slot puts each card at its library index, whatever the file's order. This empties
    // the entries' cards, so the checks that read them must come first.
    for (Entry* slot : slots)
        library.Monsters.push_back(std::move(slot->Card));
    library.EvolutionBranches = std::move(branches);
    return library;
}

} // namespace Content
