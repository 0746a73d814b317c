/*
 * Runs whole battle matches for tests: it wires loaded pickup, map and hub data into scene
 * contents, registers builders for the scenes, then steps frames until a wanted state is reached.
 * Loading a scene runs its builder, which leaves the built objects in Scene or HubScene for the
 * later helpers to read. A battle has to be loaded before the waiting helpers are used, since they
 * go through Scene.Mode.
 */
#include "support/BattleArena.h"

#include "characters/Character.h"
#include "content/BattleSceneLoader.h"
#include "content/HubSceneLoader.h"
#include "modes/BattleRoyale.h"

#include <filesystem>
#include <fmt/format.h>

namespace TestSupport {

namespace {

const std::filesystem::path AssetsDir(MR_ASSETS_DIR);

} // namespace

void RecordingBattleServices::LoadScene(const std::string& sceneName) {
    Calls.push_back("LoadScene " + sceneName);
    _scenes->LoadScene(sceneName);
}

// While HoldAds is set, the callback is parked in HeldAd and runs only when the test invokes it; a
// second held ad replaces the first callback.
void RecordingBattleServices::CallEndLevelAd(std::function<void()> onClose) {
    Calls.push_back("Ad");
    if (HoldAds)
        HeldAd = std::move(onClose);
    else if (onClose)
        onClose();
}

void RecordingBattleServices::SendLevelStart(int levelNum, const std::string& mode) {
    Calls.push_back(fmt::format("LevelStart {} {}", levelNum, mode));
}

void RecordingBattleServices::SendLevelFinish(int levelNum, int progress, const std::string& mode) {
    Calls.push_back(fmt::format("LevelFinish {} {} {}", levelNum, progress, mode));
}

void RecordingBattleServices::ShowBattleEndScreen() { Calls.push_back("EndScreen"); }

// Compares whole entries, so "LevelStart 0" does not match a recorded "LevelStart 0 classic".
bool RecordingBattleServices::Called(const std::string& call) const {
    for (const std::string& c : Calls)
        if (c == call)
            return true;
    return false;
}

// Members initialize in declaration order, which matters here: Pickups needs the world and
// balancer in A, and Data needs Pickups.
BattleArena::BattleArena(uint64_t seed)
    : A(seed), Pickups(Content::PickupTemplates::Load(AssetsDir / "pickups.json", A.T.World, &A.Balancer)),
      Data(std::make_shared<Modes::BattleSceneData>(Content::LoadBattleScene(AssetsDir / "maps.json", &Pickups))),
      Services(A.T.Scenes) {
    Content.Data = Data;
    Content.Balancer = &A.Balancer;
    Content.Library = &A.Library;
    Content.PlayerTemplate = A.Templates.Player();
    Content.BotTemplate = A.Templates.Bot();
    Content.Input = &Input;
    Content.SceneInfo = &SceneInfo;
    Content.Services = &Services;
    Content::LinkPickups(Content, Pickups);
    // The builder captures this and reads Content when the scene loads, so the arena must stay at
    // its address and later changes to Content still count.
    A.T.Scenes.Register("Battle", [this](Core::World& world) {
        Scene = Modes::BuildBattleScene(world, Content);
        ++BattleLoads;
    });
    Hub.Data = std::make_shared<Modes::HubSceneData>(Content::LoadHubScene(AssetsDir / "hub.json"));
    Hub.Balancer = &A.Balancer;
    Hub.PlayerTemplate = A.Templates.Player();
    Hub.Input = &Input;
    Hub.Services = &Services;
    A.T.Scenes.Register("Hub", [this](Core::World& world) { HubScene = Modes::BuildHubScene(world, Hub); });
    A.T.Scenes.Register("Menu", [](Core::World&) {});
}

void BattleArena::LoadBattle() {
    const int loads = BattleLoads;
    A.T.Scenes.LoadScene("Battle");
    A.T.StepFrame();
    ASSERT_EQ(BattleLoads, loads + 1) << "the battle scene was not built";
    ASSERT_TRUE(Scene.Mode) << "the battle scene has no mode";
}

void BattleArena::StartMatch(int maxFrames) {
    // A fatal assertion only leaves the function it is in, so this check stops here before Mode()
    // dereferences a null Scene.Mode.
    ASSERT_NO_FATAL_FAILURE(LoadBattle());
    for (int i = 0; i < maxFrames && !Mode().GameIsPlaying(); ++i)
        A.T.StepFrame();
    ASSERT_TRUE(Mode().GameIsPlaying()) << "the match did not start within " << maxFrames << " frames";
}

void BattleArena::FinishCountdown(int maxFrames) {
    for (int i = 0; i < maxFrames && !Mode().GetZone().IsMooving(); ++i)
        A.T.StepFrame();
    ASSERT_TRUE(Mode().GetZone().IsMooving()) << "the countdown did not end within " << maxFrames << " frames";
}

void BattleArena::PlayUntilEnd(int maxFrames) {
    // Passes at once if no match is playing, so start the match first.
    for (int i = 0; i < maxFrames && Mode().GameIsPlaying(); ++i)
        A.T.StepFrame();
    ASSERT_FALSE(Mode().GameIsPlaying()) << "the match did not end within " << maxFrames << " frames";
}

void BattleArena::Kill(Characters::Character& victim, Characters::Character* killer) {
    victim.TryDamage(victim.Healty(), killer, killer == nullptr);
}

} // namespace TestSupport
