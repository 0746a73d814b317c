#pragma once

#include "ai/senses/SceneInfo.h"
#include "characters/InputReader.h"
#include "content/PickupTemplates.h"
#include "modes/BattleRoyale.h"
#include "modes/BattleScene.h"
#include "modes/BattleSceneData.h"
#include "modes/HubScene.h"
#include "modes/IBattleServices.h"
#include "support/Arena.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// Stands in for the loader, ads, analytics and lobby: writes down every call, loads scenes
// through the world's scene manager, and closes the end-of-level ad at once (or holds it when
// asked to).
class RecordingBattleServices : public Modes::IBattleServices {
public:
    explicit RecordingBattleServices(Scenes::SceneManager& scenes) : _scenes(&scenes) {}

    // "LoadScene Hub", "Ad", "LevelStart 0 classic", "LevelFinish 0 67 Exit from pause", "EndScreen".
    std::vector<std::string> Calls;
    bool HoldAds = false;
    std::function<void()> HeldAd;

    void LoadScene(const std::string& sceneName) override;
    void CallEndLevelAd(std::function<void()> onClose) override;
    void SendLevelStart(int levelNum, const std::string& mode) override;
    void SendLevelFinish(int levelNum, int progress, const std::string& mode) override;
    void ShowBattleEndScreen() override;

    bool Called(const std::string& call) const;

private:
    Scenes::SceneManager* _scenes;
};

// A battle scene on the shipped designer data (assets/maps.json, assets/pickups.json) over the
// Arena's world, physics, saved values and templates, with a seeded random source. "Battle"
// builds the scene and keeps its objects here, "Hub" builds the hub from assets/hub.json, and
// "Menu" is an empty scene. The data can be changed before the first load.
class BattleArena {
public:
    explicit BattleArena(uint64_t seed = 1);

    // Data assets outlive the world and its scenes.
    Characters::InputReader Input;
    AI::SceneInfo SceneInfo;
    Arena A;
    Content::PickupTemplates Pickups;
    std::shared_ptr<Modes::BattleSceneData> Data;
    RecordingBattleServices Services;
    Modes::BattleContent Content;
    Modes::HubContent Hub;
    // The objects of the battle scene and of the hub loaded last.
    Modes::BattleSceneObjects Scene;
    Modes::HubSceneObjects HubScene;
    int BattleLoads = 0;

    // Loads "Battle" and steps the frame in which it is built.
    void LoadBattle();
    // Steps until the mode's match has started (preparation done, everybody spawned).
    void StartMatch(int maxFrames = 600);
    // Steps until the start countdown has ended.
    void FinishCountdown(int maxFrames = 400);
    // Steps until the match has ended.
    void PlayUntilEnd(int maxFrames);

    Modes::BattleRoyale& Mode() const { return *Scene.Mode; }
    Characters::Character& Player() const { return *Mode().Player(); }
    void Frames(int count) { A.T.StepFrames(count); }
    void Seconds(double seconds) { A.T.StepSeconds(seconds); }
    // Kills the character with a blow from killer (null: a death nobody is credited with).
    static void Kill(Characters::Character& victim, Characters::Character* killer);
};

class BattleArenaTest : public ::testing::Test {
protected:
    BattleArena B;
};

} // namespace TestSupport
