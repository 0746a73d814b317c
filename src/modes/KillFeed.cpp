/*
 * Turns the kills of a match into a log of deaths, a kill-streak popup and a board of top killers,
 * all drawn on objects the mode links. Log lines are reused in turn and, like the popups, are
 * hidden by routines that run on the mode and wait on the same timer. The board's state is
 * _topKillersResult, which Clear sizes to the board's texts; while it is empty, kills leave the
 * board alone. Links are looked up at each use, so a missing text or popup is skipped.
 */
#include "modes/KillFeed.h"

#include "characters/Character.h"
#include "modes/BRCharacterObserver.h"
#include "modes/BattleRoyale.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"

#include <algorithm>
#include <fmt/format.h>

namespace Modes {

namespace {

// The object's place among its parent's children; -1 for a root.
int SiblingIndex(const Core::GameObject& object) {
    const Core::GameObject* parent = object.Parent();
    if (!parent)
        return -1;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (&parent->GetChild(i) == &object)
            return i;
    return -1;
}

// Re-parenting appends a child, so taking the object out and putting it back makes it the last.
void MoveToLastSibling(Core::GameObject& object) {
    Core::GameObject* parent = object.Parent();
    // The object is itself a child of this parent, so there is at least one child and the last
    // index is valid.
    if (!parent || &parent->GetChild(parent->ChildCount() - 1) == &object)
        return;
    object.SetParent(nullptr, false);
    object.SetParent(parent, false);
}

// A board row's object is its text's parent.
Core::GameObject& RowObject(UI::Text& text) {
    Core::GameObject* row = text.GetGameObject().Parent();
    return row ? *row : text.GetGameObject();
}

} // namespace

void KillFeed::Clear() {
    for (const auto& line : _mode._battleLogTexts)
        if (UI::Text* text = line.Get())
            text->GetGameObject().SetActive(false);
    for (const auto& row : _mode._topKillersTexts)
        if (UI::Text* text = row.Get())
            RowObject(*text).SetActive(false);
    // One entry per board text, since a row number indexes both lists; 0 kills marks a row as
    // free.
    _topKillersResult.assign(_mode._topKillersTexts.size(), TopKillerRow{0, 0});
}

void KillFeed::ShowLogLine(const std::string& content) {
    const auto& lines = _mode._battleLogTexts;
    if (lines.empty())
        return;
    const int index = _cBattleLogText;
    UI::Text* text = lines[static_cast<size_t>(index)].Get();
    // The turn passes on even when this line's text is missing, so a broken link loses one message
    // rather than blocking the log. With three lines the order is 0, 1, 2, 0.
    _cBattleLogText = (_cBattleLogText + 1) % static_cast<int>(lines.size());
    _battleLogHides.resize(lines.size());
    if (!text)
        return;
    Core::GameObject& line = text->GetGameObject();
    line.SetActive(true);
    text->SetContent(content);
    MoveToLastSibling(line);
    // The line's earlier text has had its time: its timer must not hide this one.
    Core::RoutineHandle& hide = _battleLogHides[static_cast<size_t>(index)];
    if (hide.IsRunning())
        _mode.StopRoutine(hide);
    hide = _mode.StartRoutine(HideKillLog(line));
}

void KillFeed::ShowKillLog(Characters::Character* killer, Characters::Character& killed) {
    if (!_mode.GameIsPlaying())
        return;
    if (killer)
        ShowLogLine(fmt::format("{} killed {}.", killer->ToString(), killed.ToString()));
    else
        ShowLogLine(fmt::format("{} died in accident.", killed.ToString()));
}

Core::Routine KillFeed::HideKillLog(Core::Ref<Core::GameObject> line) {
    // The place is noted before the wait, when the line has just been moved to the end. In a
    // parent with three lines it is 2; a newer line taking the end shifts this one to 1, and the
    // comparison after the wait then fails.
    const int place = line ? SiblingIndex(*line) : -1;
    co_await _popupHiderTimer;
    // A line pushed up by a newer one stays until it is used again.
    if (Core::GameObject* object = line.Get(); object && SiblingIndex(*object) == place)
        object->SetActive(false);
}

void KillFeed::ShowKillMessage(int killStreak) {
    const auto& messages = _mode._fbKSAnimations;
    const int count = static_cast<int>(messages.size());
    if (count == 0)
        return;
    // Streaks below 1 show the first message and long ones stay at the last: with four messages,
    // streak 2 gives index 1 and streak 7 gives index 3.
    const int index = killStreak < 1 ? 0 : std::min(killStreak, count) - 1;
    UI::UiAnimation* message = messages[static_cast<size_t>(index)].Get();
    if (!message)
        return;
    message->GetGameObject().SetActive(true);
    message->Play();
    // The message the stopped routine would have hidden stays shown.
    if (_fbShowRoutine.IsRunning())
        _mode.StopRoutine(_fbShowRoutine);
    _fbShowRoutine = _mode.StartRoutine(HideFBLog(index));
}

Core::Routine KillFeed::HideFBLog(int id) {
    co_await _popupHiderTimer;
    const auto& messages = _mode._fbKSAnimations;
    // The index is checked again because the mode's list may have changed during the wait.
    UI::UiAnimation* message =
        id < static_cast<int>(messages.size()) ? messages[static_cast<size_t>(id)].Get() : nullptr;
    if (message)
        message->GetGameObject().SetActive(false);
    _fbShowRoutine = {};
}

// Finds the row with the fewest kills, the lowest on the board among equals, and gives it up only
// to a strictly higher count. For rows of 5, 3 and 3 kills, a killer with 4 gets row 2, while one
// with 3 gets -1 and the board stays as it is.
int KillFeed::RowToGiveUp(const std::vector<TopKillerRow>& rows, int kills) {
    int weakest = -1;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (weakest < 0 || rows[static_cast<size_t>(i)].second <= rows[static_cast<size_t>(weakest)].second)
            weakest = i;
    if (weakest < 0 || rows[static_cast<size_t>(weakest)].second >= kills)
        return -1;
    return weakest;
}

void KillFeed::OnCharacterMadeKill(BRCharacterObserver& co) {
    Characters::Character* killer = co.Target();
    if (_topKillersResult.empty() || !killer)
        return;
    const int id = killer->CharacterID();
    const int kills = co.KillsCount();
    const auto fill = [&](size_t row) {
        _topKillersResult[row] = {id, kills};
        if (UI::Text* text = _mode._topKillersTexts[row].Get()) {
            text->SetContent(fmt::format("{} - {} kills", killer->ToString(), kills));
            RowObject(*text).SetActive(true);
        }
    };
    for (size_t row = 0; row < _topKillersResult.size(); ++row) {
        // Rows fill from the top, so a killer already listed is met before the first free row and
        // is updated in place instead of being listed twice. Rows are not sorted by kills.
        if (_topKillersResult[row].first == id || _topKillersResult[row].second <= 0) {
            fill(row);
            return;
        }
    }
    if (const int row = RowToGiveUp(_topKillersResult, kills); row >= 0)
        fill(static_cast<size_t>(row));
}

} // namespace Modes
