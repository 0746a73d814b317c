/*
 * Reports the start and finish of a level to the world's analytics sink and asks for a send right
 * after each one. Both events begin with the same block of level parameters, and a finish appends
 * its own after them. A start also raises a counter kept in the preferences. Without a world or a
 * sink the event is dropped with a warning, so the game goes on without analytics.
 */
#include "services/AnalyticsEventSender.h"

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/store/PreferencesStore.h"
#include "services/EventSenderManager.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Services {

namespace {

// The first eight parameters, shared by both level events.
SDK::AnalyticsParameters LevelParameters(Core::World& world, int levelNum, const std::string& mode) {
    // Level 7 gives level_number 7 and level_name "level_7". Only the number, the name, the count
    // and the mode vary; the other four values are the same for every level.
    return {
        {"level_number", levelNum},
        {"level_name", "level_" + std::to_string(levelNum)},
        {"level_count", EventSenderManager::GlobalLevelCount(world)},
        {"level_diff", std::string("normal")},
        {"level_loop", 1},
        {"level_random", true},
        {"level_type", std::string("normal")},
        {"game_mode", mode},
    };
}

void ReportAndSend(Core::World& world, std::string_view eventName, SDK::AnalyticsParameters parameters) {
    SDK::AnalyticsSink* sink = SDK::AnalyticsSink::Of(world);
    if (!sink)
        return Core::Log::Warning("No analytics sink: '{}' was dropped", eventName);
    // Reporting must come before SendNow, or this event would wait for a later send. Ad events
    // still in the sink's buffer go out with it.
    sink->ReportEvent(std::string(eventName), std::move(parameters));
    sink->SendNow();
}

[[noreturn]] void NotImplemented(std::string_view operation) {
    throw std::logic_error(fmt::format("AnalyticsEventSender::{} is not implemented", operation));
}

} // namespace

void AnalyticsEventSender::SendLevelStart(int levelNum, const std::string& mode) {
    if (!_world)
        return Core::Log::Warning("Analytics sender without a world: '{}' was dropped", LevelStartEvent);
    // Counted before reporting, so the stored number rises even when there is no sink to take the
    // event. A missing key counts as 0, which makes the first start store 1.
    if (auto* preferences = _world->GetService<Store::PreferencesStore>())
        preferences->SetInt(LevelStartCountKey, preferences->GetInt(LevelStartCountKey, 0) + 1);
    else
        Core::Log::Warning("No preferences store: \"{}\" was not counted", LevelStartCountKey);
    ReportAndSend(*_world, LevelStartEvent, LevelParameters(*_world, levelNum, mode));
}

void AnalyticsEventSender::SendLevelFinish(int levelNum, int progress, const std::string& mode) {
    if (!_world)
        return Core::Log::Warning("Analytics sender without a world: '{}' was dropped", LevelFinishEvent);
    const float sinceLoad = _world->GetTime().TimeSinceLevelLoad();
    SDK::AnalyticsParameters parameters = LevelParameters(*_world, levelNum, mode);
    // Every finish says "win", lost stages too: that is what the service has always received.
    parameters.emplace_back("result", std::string("win"));
    // Whole seconds since the level was loaded, not since SendLevelStart: 93.4 is sent as 93.
    parameters.emplace_back("time", Core::Mathf::RoundToInt(sinceLoad));
    // Passed on as given, with no range check here.
    parameters.emplace_back("progress", progress);
    parameters.emplace_back("continue", 0);
    ReportAndSend(*_world, LevelFinishEvent, std::move(parameters));
}

void AnalyticsEventSender::SendEvent(const std::string&, const SDK::AnalyticsParameters&) {
    NotImplemented("SendEvent");
}

void AnalyticsEventSender::SendAdsShown(AdsType, const std::string&, AdsState) { NotImplemented("SendAdsShown"); }

void AnalyticsEventSender::SendAdsAttempt(bool, bool, const std::string&) { NotImplemented("SendAdsAttempt"); }

} // namespace Services
