/*
 * Condenses the state of a running world into a checksum plus a few readable parts, and carries
 * that through JSON so that a replay can be held against its recording. Of takes the state, ToJson
 * and FromJson write and read it, and DifferenceFrom lets the checksum decide whether two states
 * match, using the readable parts just to word the answer. The checksum depends on which values
 * are fed in and in what order, so changing either makes earlier recordings differ.
 */
#include "replay/WorldCheck.h"

#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "progression/LevelSystem.h"
#include "replay/Fnv.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace App {

namespace {

// Levels count from 0 here, and a character without a level component also gives 0. DifferenceFrom
// adds 1 when it shows a level.
int LevelOf(const Characters::Character& c) {
    const auto* levels = c.GetComponent<Progression::LevelSystem>();
    return levels ? levels->Level() : 0;
}

std::string Place(const Core::Vector3& p) { return fmt::format("({:.2f}, {:.2f})", p.x, p.z); }

} // namespace

WorldCheck WorldCheck::Of(Core::World& world) {
    WorldCheck check;
    const Scenes::SceneManager* scenes = Scenes::SceneManager::Of(world);
    check.Scene = scenes ? scenes->ActiveSceneName() : std::string();
    check.Seconds = world.GetTime().ElapsedTimeAsDouble();
    Fnv64 sum;
    sum.Add(check.Scene);
    sum.AddValue(check.Seconds);
    sum.AddValue(world.GetRandom().GetState().Words);
    // The sum depends on the order of the characters, so they are sorted by id instead of trusting
    // the order in which the world lists them.
    std::vector<Characters::Character*> characters = world.FindObjectsOfType<Characters::Character>();
    std::sort(characters.begin(), characters.end(),
              [](const auto* a, const auto* b) { return a->CharacterID() < b->CharacterID(); });
    check.Characters = static_cast<int>(characters.size());
    // Ids count from the run's first object, so they are taken from the first character's: a
    // run that made its objects in another order shows, the process's earlier runs do not.
    const int firstId = characters.empty() ? 0 : characters.front()->CharacterID();
    for (const Characters::Character* c : characters) {
        const Core::Vector3 p = c->GetTransform().Position();
        // Ids 40, 43 and 47 go in as 0, 3 and 7, the same as ids 140, 143 and 147 would.
        sum.AddValue(c->CharacterID() - firstId);
        sum.AddValue(p.x);
        sum.AddValue(p.y);
        sum.AddValue(p.z);
        sum.AddValue(c->Healty());
        sum.AddValue(LevelOf(*c));
    }
    // Without a player character, Player stays empty and the health and level keep their zeros.
    // The player's values are already in the sum through the loop above; these copies are for the
    // message.
    if (const Characters::Character* player = Characters::Character::PlayerCharacter(world).Get()) {
        check.Player = player->GetTransform().Position();
        check.PlayerHealth = player->Healty();
        check.PlayerLevel = LevelOf(*player);
    }
    check.Checksum = sum.Hex();
    return check;
}

// The "player" key is left out when there is no player, and FromJson takes its absence to mean
// just that.
nlohmann::json WorldCheck::ToJson() const {
    nlohmann::json out = {{"check", Checksum}, {"scene", Scene}, {"seconds", Seconds}, {"characters", Characters}};
    if (Player)
        out["player"] = {{"at", {Player->x, Player->y, Player->z}}, {"health", PlayerHealth}, {"level", PlayerLevel}};
    return out;
}

// Types are tested before any get, because get throws on a value of the wrong type while this
// method reports through error. Use check only after true: a bad "player" is found once the other
// fields have been filled in.
bool WorldCheck::FromJson(const nlohmann::json& line, WorldCheck& check, std::string& error) {
    const auto field = [&](const char* name, auto test) {
        const auto it = line.find(name);
        if (it == line.end() || !test(*it)) {
            error = fmt::format("a check line lacks a proper \"{}\"", name);
            return false;
        }
        return true;
    };
    if (!field("check", [](const auto& v) { return v.is_string(); }) ||
        !field("scene", [](const auto& v) { return v.is_string(); }) ||
        !field("seconds", [](const auto& v) { return v.is_number(); }) ||
        !field("characters", [](const auto& v) { return v.is_number_integer(); }))
        return false;
    check.Checksum = line["check"].get<std::string>();
    check.Scene = line["scene"].get<std::string>();
    check.Seconds = line["seconds"].get<double>();
    check.Characters = line["characters"].get<int>();
    if (const auto player = line.find("player"); player != line.end()) {
        const auto at = player->find("at");
        // The order of these tests matters. find yields end() on a value that is no object, so the
        // line above is harmless, but value() would throw on one, so is_object comes first; "at"
        // must be known to exist before its size and elements are read.
        if (!player->is_object() || at == player->end() || !at->is_array() || at->size() != 3 ||
            !std::all_of(at->begin(), at->end(), [](const auto& v) { return v.is_number(); }) ||
            !player->value("health", nlohmann::json()).is_number_integer() ||
            !player->value("level", nlohmann::json()).is_number_integer()) {
            error = "a check line's \"player\" is not {\"at\":[x,y,z],\"health\":H,\"level\":L}";
            return false;
        }
        check.Player = Core::Vector3{(*at)[0].get<float>(), (*at)[1].get<float>(), (*at)[2].get<float>()};
        check.PlayerHealth = (*player)["health"].get<int>();
        check.PlayerLevel = (*player)["level"].get<int>();
    }
    return true;
}

// Goes from the broadest difference to the finest and names the first one found, since a different
// scene or number of characters would explain the later ones too.
std::string WorldCheck::DifferenceFrom(const WorldCheck& recorded) const {
    if (Checksum == recorded.Checksum)
        return {};
    if (Scene != recorded.Scene)
        return fmt::format("the game shows the {} scene, the recording the {} scene", Scene, recorded.Scene);
    if (Characters != recorded.Characters)
        return fmt::format("{} characters are in play, the recording had {}", Characters, recorded.Characters);
    // Past this point both states have a player or neither has, so testing this one's Player is
    // enough before reading the recorded one.
    if (Player.has_value() != recorded.Player.has_value())
        return Player ? "the player is in play, in the recording not" : "the player is not in play, in the recording";
    if (Player && !(*Player == *recorded.Player))
        return fmt::format("the player stands at {}, in the recording at {}", Place(*Player), Place(*recorded.Player));
    if (Player && PlayerHealth != recorded.PlayerHealth)
        return fmt::format("the player has {} health, in the recording {}", PlayerHealth, recorded.PlayerHealth);
    if (Player && PlayerLevel != recorded.PlayerLevel)
        return fmt::format("the player is at level {}, in the recording {}", PlayerLevel + 1, recorded.PlayerLevel + 1);
    // Compared with a tolerance although the checksum takes the exact value, so a smaller clock
    // difference ends in the general sentence below.
    if (std::abs(Seconds - recorded.Seconds) > 1e-9)
        return fmt::format("the game clock reads {:.3f} s, the recording's {:.3f} s", Seconds, recorded.Seconds);
    // Reached when the checksums differ but none of the readable parts does, so the cause lies in
    // something that only went into the sum.
    return "a bot's place, health or level, or the random draws, differ from the recording";
}

} // namespace App
