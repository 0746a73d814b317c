#include "PlayGame.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "menu/FancyLoad.h"
#include "menu/MenuScene.h"
#include "modes/BattleRoyale.h"
#include "modes/Hub.h"
#include "modes/HubScene.h"
#include "platform/core/PlayerActions.h"

namespace App {

PlayGame::PlayGame(SaveSession& save, const PlaySettings& settings, const std::filesystem::path& assets)
    : _save(save), _settings(settings), _game(save, settings.Seed, assets),
      _pilot(_game.World(), _game.Input(), settings.Seed), _lobby(_game) {
    ShowTheScreen(_pilot, _game);
    // A person closes a test ad with its button; with the autopilot or for a screenshot nobody
    // is there to, so the ad ends by itself.
    SDK::AdsNetworkSettings ads = _game.AdsNetwork().Settings();
    ads.CloseAutomatically = settings.AdsCloseThemselves;
    _game.AdsNetwork().SetSettings(ads);
}

Modes::BattleRoyale* PlayGame::Mode() { return _game.Battle().Mode.Get(); }

Modes::Hub* PlayGame::Hub() { return _game.Hub().Mode.Get(); }

// A hub opened directly has no character from a won stage, and one made there from the
// template would wear the template's body. So it gets the one a battle would have brought: the
// saved monster's baby, kept across loads, which the hub then takes as the arriving player.
void PlayGame::BringPlayerToHub() {
    const Core::GameObject* original = _game.PlayerTemplate();
    const Progression::Monster* origin = _game.Library().Origin(_save.Values().SelectedMonsterBrunch());
    if (!original || !origin)
        return; // the hub makes its own from the template
    Core::World& world = _game.World();
    Core::GameObject& object = world.Instantiate(*original);
    world.DontDestroyOnLoad(object);
    object.SetName(_save.Values().PlayerName());
    if (auto* character = object.GetComponent<Characters::Character>(); character && character->Control)
        character->Control->SwipeBody(*origin);
}

// A battle opened directly starts at its first stage, as the lobby would start it.
void PlayGame::Open() {
    const std::string& scene = _settings.StartScene;
    if (scene == Modes::BattleSceneName) {
        _save.Values().SetCurrentStage(0);
        Modes::BattleRoyale::ResetMatchStatistics(_game.World());
    }
    if (scene == Modes::HubSceneName)
        BringPlayerToHub();
    Menu::FancyLoad::LoadScene(_game.World(), scene);
}

void PlayGame::BeforeStep() {
    if (!_settings.Autopilot)
        return;
    const Core::PlayerActions::Span pilots;
    if (_game.Scenes().ActiveSceneName() != Menu::MenuSceneName)
        _pilot.Step();
    else
        _lobby.Step();
}

bool PlayGame::PauseAvailable() { return (Mode() && Mode()->GameIsPlaying()) || Hub(); }

void PlayGame::SetPause(bool on) {
    const Core::PlayerActions::Span span;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::Pause, nullptr, on ? 1.0f : 0.0f);
    if (Modes::BattleRoyale* mode = Mode())
        mode->SetPause(on);
    else if (Hub())
        _game.World().GetTime().SetTimeScale(on ? 0.0f : 1.0f);
}

void PlayGame::Leave() {
    const Core::PlayerActions::Span span;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::Leave);
    if (Modes::BattleRoyale* mode = Mode())
        mode->ExitBattle();
    else if (Modes::Hub* hub = Hub())
        hub->LeaveFromPause();
}

} // namespace App
