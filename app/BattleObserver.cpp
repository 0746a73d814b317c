/*
 * Follows a battle through two channels: listeners on scene, analytics, mode and character events,
 * and the polls run from AfterFrame, which compare what is there now with what was there before.
 * Loading the battle scene hooks the mode's start and end events; these open and close the stage
 * report that the other methods fill through CurrentStage. Character listeners are attached when
 * the poll first meets a character id. The report is gathered with the trace closed too, so trace
 * checks guard the writing and not the bookkeeping.
 */
#include "BattleObserver.h"

#include "GameSetup.h"
#include "abilities/active/Dash.h"
#include "abilities/changers/PickupableSC.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/HealthAdapter.h"
#include "characters/actions/PercBase.h"
#include "characters/actions/StatsChanger.h"
#include "menu/Lobby.h"
#include "modes/BattleRoyale.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "progression/LevelSystem.h"
#include "progression/Monster.h"

#include <algorithm>

namespace App {
namespace {

// A missing character becomes an explicit JSON null, so the field stays in the line.
nlohmann::ordered_json Id(const Characters::Character* c) {
    return c ? nlohmann::ordered_json(c->CharacterID()) : nlohmann::ordered_json(nullptr);
}

// Flattens branch and stage into one number, eight branches to a stage: branch 3 at stage 2 gives
// 3 + 8 * 2 = 19. No card gives -1. WatchLobby numbers the unlocked monsters the same way, so the
// two must change together.
int LibraryIndex(const Progression::Monster* card) {
    return card ? card->MonsterBranchID + 8 * card->MonsterBranchStage : -1;
}

// A direct hit dealt while the sender's dash is under way came from its ability (the main
// attack is locked meanwhile); the trace says so, since sender and manner alone don't.
bool DealtByAbility(const Characters::Character* sender, bool indirectly) {
    if (!sender || indirectly)
        return false;
    // The cast gives null for a missing ability and for one of another kind alike, so only a dash
    // is ever credited.
    const auto* dash = dynamic_cast<const Abilities::Dash*>(sender->Attact2Ability());
    return dash && dash->IsActive();
}

const Progression::Monster* CardOf(const Characters::Character& c) {
    return c.Control ? c.Control->ActiveMonsterCard() : nullptr;
}

} // namespace

BattleObserver::BattleObserver(GameSetup& game, TraceWriter& trace) : _game(game), _trace(trace) {
    _trace.SetWorld(&game.World());
    _sceneListener = game.Scenes().OnSceneLoaded.AddListener([this](const std::string& name) { OnSceneLoaded(name); });
    _analyticsListener =
        game.Analytics().OnRecord.AddListener([this](const SDK::AnalyticsRecord& record) { OnAnalytics(record); });
}

// Every analytics event as reported; the ad steps also as `ad` lines.
void BattleObserver::OnAnalytics(const SDK::AnalyticsRecord& record) {
    // The record is a variant; alternatives other than an event give null here and are dropped.
    const auto* event = std::get_if<SDK::AnalyticsEvent>(&record);
    if (!event || !_trace.IsOpen())
        return;
    // Made an object from the start, so an event without parameters is written as {} and not as
    // null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Each value is a variant as well; visiting it keeps its own JSON type instead of turning
    // everything into text.
    for (const auto& [key, value] : event->Parameters)
        std::visit([&params, &key](const auto& v) { params[key] = v; }, value);
    _trace.Write("analytics", {{"name", event->Name}, {"params", params}});
    // The step is what follows the prefix: "video_ads_started" would give "started". An ad event
    // lacking either parameter stays an analytics line only.
    if (event->Name.starts_with("video_ads_") && params.contains("placement") && params.contains("result"))
        _trace.Write("ad", {{"placement", params["placement"]},
                            {"result", params["result"]},
                            {"step", event->Name.substr(std::string_view("video_ads_").size())}});
}

void BattleObserver::OnSceneLoaded(const std::string& name) {
    _scene = name;
    _scenes.push_back(name);
    // Lets WatchLobby write again after this load.
    _lobbySeen = false;
    _trace.Write("scene_loaded", {{"name", name}});
    _mode = nullptr;
    _texts = {};
    _messagesPlaying.clear();
    if (name == Modes::BattleSceneName) {
        _mode = _game.Battle().Mode.Get();
        if (_mode) {
            _mode->Events.OnGameStarts.AddListener(*_mode, [this] { OnStageStart(); });
            _mode->Events.OnGameEnds.AddListener(*_mode, [this] { OnStageEnd(); });
        }
    } else if (name == "Menu" && _scenes.size() >= 2 && _scenes[_scenes.size() - 2] != "Menu") {
        // Reached when the menu follows a scene other than itself. The new name is already in the
        // list, so the entry before the last is the scene just left: the menu as first scene, or
        // loaded twice running, ends no battle.
        const Modes::BRMatchStatistics stats = _game.Save().Values().LBRStatistics();
        _trace.Write("battle_end", {{"statistics",
                                     {{"PlayTime", stats.PlayTime},
                                      {"LocalLevel", stats.LocalLevel},
                                      {"KillsCount", stats.KillsCount},
                                      {"WasLastBattleWinned", stats.WasLastBattleWinned}}}});
        ++_battlesEnded;
    }
}

// Opens a new report. The level carried over on later stages is the one kept by WatchCharacter and
// the level listener, so it holds even if nothing levels up in this stage.
void BattleObserver::OnStageStart() {
    Modes::BRState& info = _mode->Info();
    StageReport stage;
    stage.Stage = info.Stage;
    stage.Map = info.ActiveMapID;
    // The same monster goes on from the last stage; a first stage's is seen when it spawns.
    if (stage.Stage > 1)
        stage.PlayerLevel = _playerLevel;
    _stages.push_back(stage);
    // From here CurrentStage returns the entry just pushed; the kill log, evolutions and perks go
    // to it until OnStageEnd closes it.
    _stageClosed = false;
    _countdownEnded = false;
    _stageStartTime = _game.World().GetTime().ElapsedTimeAsDouble();
    // The first zone line is due at once, the next ones a second apart.
    _nextZoneTime = _stageStartTime;
    const std::string alives = _mode->_alivesCountText ? _mode->_alivesCountText->Content() : "";
    _trace.Write("stage_start", {{"stage", info.Stage},
                                 {"map", info.ActiveMapID},
                                 {"alives_text", alives},
                                 {"zone_center", {info.ZoneCenter.x, info.ZoneCenter.z}},
                                 {"zone_radius", info.CurrentZoneRadius}});
}

void BattleObserver::OnStageEnd() {
    // With no stage open there is nothing to close, so a repeated end event leaves the finished
    // report as it was.
    StageReport* stage = CurrentStage();
    if (!stage)
        return;
    // Must come before the stage is closed: kill log lines that appeared since the last frame's
    // poll would otherwise find no open stage and miss the report. It adds no stages, so the
    // pointer above stays valid.
    WatchTexts();
    Characters::Character* player = _mode->Player();
    stage->Seconds = _game.World().GetTime().ElapsedTimeAsDouble() - _stageStartTime;
    if (const auto& observer = _mode->PlayerObserver())
        stage->PlayerKills = observer->KillsCount();
    // The level the player's bar last showed: the battle's end resets the level system.
    stage->PlayerLevel = _playerLevel;
    const bool alive = player && player->IsAlive();
    // A player that no longer exists counts as died.
    stage->Result = alive ? "won" : "died";
    const std::string text = _mode->_stageClearedText ? _mode->_stageClearedText->Content() : "";
    _trace.Write("stage_end", {{"stage", stage->Stage}, {"text", text}});
    _stageClosed = true;
}

// Runs once for each character id, as WatchNewCharacters calls it only on first sight; a second
// call would double the listeners and their trace lines.
void BattleObserver::WatchCharacter(Characters::Character& c) {
    const bool bot = c.ControlledByAI();
    const Core::Vector3 p = c.GetTransform().Position();
    auto* levels = c.GetComponent<Progression::LevelSystem>();
    if (_trace.IsOpen())
        _trace.Write("spawn", {{"id", c.CharacterID()},
                               {"name", c.ToString()},
                               {"bot", bot},
                               {"command", c.CommandID()},
                               {"pos", {p.x, p.z}},
                               {"monster", LibraryIndex(CardOf(c))},
                               {"level", levels ? levels->Level() : 0},
                               {"exp", levels ? levels->Exp() : 0}});
    Characters::Character* self = &c;
    // Level events tell only of later changes, so the starting level is taken here. A character
    // not run by AI is taken for the player.
    if (!bot && levels)
        _playerLevel = levels->Level();
    // Hits matter only to the trace, so the listener is added only if it is open now; opening it
    // later brings no hits for characters already met. The other listeners check at each event
    // instead.
    if (_trace.IsOpen())
        c.OnTakeHit.AddListener(c, [this, self](int damage, Characters::Character* sender, bool indirectly) {
            nlohmann::ordered_json fields = {{"target", self->CharacterID()},
                                             {"sender", Id(sender)},
                                             {"damage", damage},
                                             {"indirectly", indirectly}};
            if (DealtByAbility(sender, indirectly))
                fields["source"] = "ability";
            _trace.Write("hit", std::move(fields));
        });
    if (c.HealtyStats) {
        // Health set at 0 raises the zero-health event again (a changer undone on a dead body,
        // say); the trace tells each death once, until the character lives again.
        c.HealtyStats->OnZeroHealty.AddListener(c, [this, self] {
            // The insert comes first in the test, so a death is remembered even while the trace is
            // closed. Zero-health events at 0, 0, then health 40, then 0 again give two death
            // lines, not three.
            if (!_deadCharacters.insert(self->CharacterID()).second || !_trace.IsOpen())
                return;
            Characters::Character* killer = self->LastHitSender();
            _trace.Write("death", {{"id", self->CharacterID()}, {"name", self->ToString()}, {"killer", Id(killer)}});
        });
        c.HealtyStats->OnHealtyChange.AddListener(c, [this, self](int health, int) {
            if (health > 0)
                _deadCharacters.erase(self->CharacterID());
        });
    }
    if (levels)
        levels->OnNewLevel.AddListener(c, [this, self, levels] {
            if (_trace.IsOpen())
                _trace.Write("level_up", {{"id", self->CharacterID()}, {"level", levels->Level()}});
            // Asked at the time of the event, so a bot's level never overwrites the one the stage
            // report takes.
            if (self == Characters::Character::PlayerCharacter(_game.World()).Get())
                _playerLevel = levels->Level();
        });
    if (c.Control)
        c.Control->OnSwipeBody.AddListener(c, [this, self](Characters::BodyControl& body) {
            const Progression::Monster* card = body.ActiveMonsterCard();
            if (_trace.IsOpen())
                _trace.Write("evolve", {{"id", self->CharacterID()}, {"monster", LibraryIndex(card)}});
            // The report takes the player's evolutions only, and only with a card to name; the
            // trace line above is written for anyone, with -1 for no card.
            if (StageReport* stage = CurrentStage(); stage && self == _mode->Player() && card)
                stage->Evolutions.push_back(card->DisplayName());
        });
}

// Characters and their perks change only when characters or perks come, go or move, or a perk
// is switched on: until then the last walk's answer stands.
void BattleObserver::WatchNewCharacters() {
    const Core::World& world = _game.World();
    const Seen now{.Characters = world.FindObjectsOfTypeAnswers<Characters::Character>(),
                   .Perks = world.FindObjectsOfTypeAnswers<Abilities::PercBase>(),
                   .PerkEnables = Abilities::PercBase::Enables(_game.World())};
    // All three counts must stand still to skip the walk. The perk enables are among them because
    // switching on an existing perk changes neither of the other two.
    if (now.Characters == _seen.Characters && now.Perks == _seen.Perks && now.PerkEnables == _seen.PerkEnables)
        return;
    _seen.Characters = now.Characters;
    _seen.Perks = now.Perks;
    _seen.PerkEnables = now.PerkEnables;
    for (Characters::Character* c : world.FindObjectsOfType<Characters::Character>()) {
        if (_knownCharacters.insert(c->CharacterID()).second)
            WatchCharacter(*c);
        // Perks sit under the character as objects of their own.
        _perks.clear();
        c->GetGameObject().GetComponentsInChildren<Abilities::PercBase>(_perks);
        for (Abilities::PercBase* perk : _perks) {
            // The order of the tests matters: a perk that is still off is not put among the known
            // ones, so the walk after it is switched on reports it. Perk and changer ids share one
            // set for each character.
            if (!perk->IsEnabled() || !_knownChangers[c->CharacterID()].insert(perk->InstanceId()).second)
                continue;
            if (_trace.IsOpen())
                _trace.Write("perk", {{"id", c->CharacterID()}, {"perk", perk->GetGameObject().Name()}});
            if (StageReport* stage = CurrentStage(); stage && _mode && c == _mode->Player())
                stage->Perks.push_back(perk->GetGameObject().Name());
        }
    }
}

// The pickups that vanished since the last frame, with their changers' texts. The set of
// pickups changes only when one comes or goes, which the world's answer counts.
void BattleObserver::WatchPickups() {
    const Core::World& world = _game.World();
    const uint64_t answers = world.FindObjectsOfTypeAnswers<Abilities::PickupableSC>();
    if (answers == _seen.Pickups)
        return;
    _seen.Pickups = answers;
    // Each walk stamps what it finds with its own number, and entries left with an older stamp are
    // gone. In pass 7, an entry still at 6 has vanished.
    const uint64_t pass = ++_pickupPass;
    for (Abilities::PickupableSC* p : world.FindObjectsOfType<Abilities::PickupableSC>()) {
        Abilities::StatsChanger* sc = p->ControlledSC();
        // A pickup without a changer gets no stamp, so one known from before counts as vanished in
        // this walk.
        if (!sc)
            continue;
        // The text is made only on first sight and kept, because a pickup that is gone can no
        // longer be asked for it.
        auto [it, added] = _livePickups.try_emplace(p->InstanceId());
        if (added)
            it->second.Text = sc->ToString();
        it->second.SeenAt = pass;
    }
    for (auto it = _livePickups.begin(); it != _livePickups.end();) {
        if (it->second.SeenAt == pass) {
            ++it;
            continue;
        }
        // Kept as a multiset: two pickups with the same text vanishing together can explain two
        // changers.
        _vanishedPickups.insert(std::move(it->second.Text));
        it = _livePickups.erase(it);
    }
}

// A pickup that vanished in the frame its effect appeared on a character was picked by it. A
// character's list gains a changer only by an attachment (or the character coming into view),
// so the lists are walked only after one.
void BattleObserver::WatchChangers() {
    // Has to come first, since it fills the vanished texts that WatchChangersOf matches against.
    WatchPickups();
    const Core::World& world = _game.World();
    const uint64_t characters = world.FindObjectsOfTypeAnswers<Characters::Character>();
    const uint64_t attachments = Abilities::StatsChanger::Attachments(_game.World());
    if (characters != _seen.CharactersForChangers || attachments != _seen.ChangerAttachments) {
        _seen.CharactersForChangers = characters;
        _seen.ChangerAttachments = attachments;
        for (Characters::Character* c : world.FindObjectsOfType<Characters::Character>())
            WatchChangersOf(*c);
    }
    // Done each frame, even when no list was walked: a text left over would make a later changer
    // with the same text look picked up.
    _vanishedPickups.clear();
}

void BattleObserver::WatchChangersOf(Characters::Character& c) {
    for (const Core::Ref<Abilities::StatsChanger>& ref : c.ChangersList) {
        Abilities::StatsChanger* sc = ref.Get();
        // Inserting fails for an id already known, so each changer is told once for each
        // character.
        if (!sc || !_knownChangers[c.CharacterID()].insert(sc->InstanceId()).second)
            continue;
        const std::string text = sc->ToString();
        auto picked = _vanishedPickups.find(text);
        const bool fromPickup = picked != _vanishedPickups.end();
        // Takes out the one entry matched, not all equal texts, so one pickup explains one
        // changer.
        if (fromPickup)
            _vanishedPickups.erase(picked);
        if (_trace.IsOpen())
            _trace.Write(fromPickup ? "pickup" : "changer", {{"id", c.CharacterID()}, {"changer", text}});
    }
}

bool BattleObserver::Text(const char* event, std::optional<std::string>& shown, const std::string& now,
                          std::optional<size_t> row) {
    // An absent value differs from any text, so the first reading counts as a change even when it
    // is empty.
    if (shown && *shown == now)
        return false;
    shown = now;
    // The empty text is already remembered by now, so "A", then empty, then "A" writes two lines.
    // True is returned with the trace closed too, which the kill log's report relies on.
    if (now.empty() || !_trace.IsOpen())
        return true;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    if (row)
        fields["row"] = *row;
    fields["text"] = now;
    _trace.Write(event, std::move(fields));
    return true;
}

// The kill log goes into the report; the other texts and the messages only into the trace.
void BattleObserver::WatchTexts() {
    if (!_mode)
        return;
    const bool traced = _trace.IsOpen();
    if (traced && _mode->_alivesCountText)
        Text("alives", _texts.Alives, _mode->_alivesCountText->Content());
    // Read only while the zone stands still; its first movement in an open stage is what ends the
    // countdown below.
    if (traced && !_mode->GetZone().IsMooving() && _mode->_rSGText)
        Text("countdown", _texts.Countdown, _mode->_rSGText->Content());
    // The flag holds this to one line a stage; OnStageStart clears it.
    if (traced && _mode->GetZone().IsMooving() && !_countdownEnded && CurrentStage()) {
        _countdownEnded = true;
        _trace.Write("countdown_end");
    }
    // Only ever grows, so the texts remembered for existing lines are kept.
    _texts.Log.resize(std::max(_texts.Log.size(), _mode->_battleLogTexts.size()));
    for (size_t i = 0; i < _mode->_battleLogTexts.size(); ++i) {
        UI::Text* line = _mode->_battleLogTexts[i].Get();
        // A hidden line keeps its remembered text, so showing it again unchanged is no new kill.
        if (!line || !line->GetGameObject().ActiveInHierarchy())
            continue;
        std::optional<std::string>& shown = _texts.Log[i];
        if (!shown)
            shown.emplace(); // a line starts empty: its first text is a change
        const bool changed = Text("kill_log", shown, line->Content());
        if (StageReport* stage = CurrentStage(); stage && changed)
            stage->KillLog.push_back(line->Content());
    }
    // The kill log above has to run without a trace because it feeds the report; what follows is
    // for the trace alone.
    if (!traced)
        return;
    _texts.Board.resize(std::max(_texts.Board.size(), _mode->_topKillersTexts.size()));
    for (size_t row = 0; row < _mode->_topKillersTexts.size(); ++row)
        if (UI::Text* text = _mode->_topKillersTexts[row].Get())
            Text("board", _texts.Board[row], text->Content(), row);
    _messagesPlaying.resize(_mode->_fbKSAnimations.size(), false);
    for (size_t i = 0; i < _mode->_fbKSAnimations.size(); ++i) {
        UI::UiAnimation* message = _mode->_fbKSAnimations[i].Get();
        const bool playing = message && message->IsPlaying();
        // Only the turn from idle to playing is written, so a message that plays over many frames
        // gives one line.
        if (playing && !_messagesPlaying[i])
            _trace.Write("kill_message", {{"index", i}});
        _messagesPlaying[i] = playing;
    }
}

void BattleObserver::WatchZone() {
    if (!_mode || !_mode->GameIsPlaying())
        return;
    const double now = _game.World().GetTime().ElapsedTimeAsDouble();
    // The small tolerance keeps rounding in the summed frame times from pushing a line that is due
    // to the next frame.
    if (now + 1e-9 < _nextZoneTime)
        return;
    // Counted from the due time and not from now, so lateness doesn't add up: a line due at 10.0
    // but written at 10.02 is still followed by one due at 11.0.
    _nextZoneTime += 1.0;
    if (_trace.IsOpen())
        _trace.Write("zone", {{"radius", _mode->Info().CurrentZoneRadius}});
}

void BattleObserver::AfterFrame() {
    // The mode's object is gone once its scene is unloaded.
    if (_mode && !_game.Battle().Mode)
        _mode = nullptr;
    // New characters come before the changers, so a character's spawn line precedes the lines
    // about its effects.
    WatchLobby();
    WatchNewCharacters();
    // Which changers came from pickups is told only in the trace.
    if (_trace.IsOpen())
        WatchChangers();
    WatchTexts();
    WatchZone();
}

// Once per menu load, when the lobby has shown the saved progress.
void BattleObserver::WatchLobby() {
    const Menu::Lobby* lobby = _game.MenuScene().Lobby.Get();
    if (_lobbySeen || !lobby || !lobby->HasStarted())
        return;
    // Set before the trace is checked: a trace opened later in the same menu visit gets no lobby
    // line.
    _lobbySeen = true;
    if (!_trace.IsOpen())
        return;
    const Progression::SavedValues& values = _game.Save().Values();
    // Stage is the outer loop, so the indices come out ascending, from 0 to 23.
    std::vector<int> unlocked;
    for (int stage = 0; stage < 3; ++stage)
        for (int branch = 0; branch < 8; ++branch)
            if (values.IsMonsterUnlocked(branch, stage))
                unlocked.push_back(branch + 8 * stage);
    _trace.Write(
        "lobby",
        {{"money", values.Money()}, {"level", values.Level()}, {"exp", values.Experience()}, {"unlocked", unlocked}});
}

} // namespace App
