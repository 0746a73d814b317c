/*
 * Builds a small playable world for tests: a floor, character templates and a monster library
 * loaded from the asset files, and saved values joined to a balancer. Characters are instantiated
 * from the templates into that world, and helpers turn them or step frames until they can attack.
 */
#include "support/Arena.h"

#include "abilities/AbilityKindBuilders.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/AtackAction.h"
#include "content/MonsterLibraryLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/BoxCollider.h"

#include <filesystem>

namespace TestSupport {

namespace {

const std::filesystem::path AssetsDir(MR_ASSETS_DIR);

// This runs inside Arena's initializer list, so the members it uses must be declared before
// Templates. The ability kinds are registered before the characters are loaded with the same
// Bodies.
Content::CharacterTemplates LoadTemplates(Arena& arena) {
    Abilities::AbilityKindBuilders::RegisterAll(arena.Bodies);
    return Content::CharacterTemplates::Load(AssetsDir / "characters.json",
                                             {arena.Bodies, arena.Library, &arena.Balancer, &arena.Saved});
}

// The box is 1 high and centred at -0.5, so its top lies at y = 0, and it reaches 100 units each
// way from the origin.
void AddFloor(Core::World& world) {
    Core::GameObject& floor = world.CreateGameObject("Floor");
    floor.SetActive(false);
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Physics::BoxCollider>()._size = {200.0f, 1.0f, 200.0f};
    floor.SetActive(true);
}

} // namespace

Arena::Arena(uint64_t seed)
    : T(seed), Store(Store::Database::OpenInMemory()),
      Library(Content::LoadMonsterLibrary(AssetsDir / "monsters.json")), Templates(LoadTemplates(*this)) {
    Balancer.Values = &Saved;
    Saved.ValuesBalancer = &Balancer;
    Balancer.SetRandom(&T.World.GetRandom());
    Balancer.SetClock(&T.World.Clock());
    AddFloor(T.World);
}

Characters::Character& Arena::Spawn(const Core::GameObject& original, const Core::Vector3& position) {
    Core::GameObject& object = T.World.Instantiate(original, position, Core::Quaternion::Identity());
    return *object.GetComponent<Characters::Character>();
}

Characters::Character& Arena::SpawnPlayer(const Core::Vector3& position) {
    return Spawn(*Templates.Player(), position);
}

Characters::Character& Arena::SpawnBot(const Core::Vector3& position, int commandID) {
    Characters::Character& bot = Spawn(*Templates.Bot(), position);
    bot.SetCommand(commandID);
    return bot;
}

// The lookup result is dereferenced directly, so the id must exist in the library.
const Progression::Monster& Arena::Monster(std::string_view id) const { return *Library.FindById(id); }

void Arena::Face(Characters::Character& character, const Core::Vector3& direction) {
    character.Control->CurrentBodyTransf().SetRotation(Core::Quaternion::LookRotation(direction));
}

// Readiness is tested before each step, so a character that is ready already uses no frame.
// Running out of frames records a failure but does not stop the calling test.
void Arena::WaitUntilReady(Characters::Character& character, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (character.MainCooldown() <= 0.0f && character.AttactAbility->CurrentCooldown() <= 0.0f)
            return;
        T.StepFrame();
    }
    ADD_FAILURE() << character.ToString() << " never got ready to swing";
}

} // namespace TestSupport
