#pragma once

#include "content/JsonDocument.h"
#include "platform/core/Ref.h"

#include <filesystem>

namespace Core {
class GameObject;
}
namespace Characters {
class BodyFactory;
}
namespace Progression {
class MonsterLibrary;
class SavedValues;
class ValuesBalancer;
} // namespace Progression

namespace Content {

// What the character templates link to; none of it is owned. The templates are built in the
// body factory's world, and their first bodies are monster stages of the library.
struct CharacterTemplateLinks {
    Characters::BodyFactory& Bodies;
    const Progression::MonsterLibrary& Library;
    Progression::ValuesBalancer* Balancer = nullptr;
    // For the player's aim-assistance setting; without it aim assistance is on.
    Progression::SavedValues* SavedValues = nullptr;
};

// The player's and the bots' character templates, read from designer data:
//   { "Player": <character>, "Bot": <character> }
// where a character is
//   { "Name", "Body": <monster Id>, "CommandID", "Layer": 10 or 13,
//     "Controller": { "Radius", "Height" }, "HealthBar": { "Color": "#rrggbb", "Offset": [x, y, z] },
//     "MainAttack": { "Cooldown", "_radious", "SlashFxDuration", "HitFxDuration" }, "DeathFxDuration",
//     "Aim": { "Radius", "Sensitivity" }      (player only)
//     "Sensing": { "Radius" } }               (bots only)
// Each template is an inactive hierarchy: the root carries the controller, the character, its
// health, body holder, health bar, main attack, level system (the player's kind for the player)
// and range ring; a bot's first child is its sensing trigger (for its controller), the player's
// aim assistance sits on a child with a trigger sphere; the first body is the named stage's.
// The whole file is checked before anything is built: a bad file throws one ContentError and
// leaves the world untouched.
class CharacterTemplates {
public:
    static CharacterTemplates Load(const std::filesystem::path& file, const CharacterTemplateLinks& links);
    static CharacterTemplates Read(const JsonDocument& document, const CharacterTemplateLinks& links);

    // Null once the world that holds them is gone.
    Core::GameObject* Player() const { return _player.Get(); }
    Core::GameObject* Bot() const { return _bot.Get(); }

private:
    Core::Ref<Core::GameObject> _player;
    Core::Ref<Core::GameObject> _bot;
};

} // namespace Content
