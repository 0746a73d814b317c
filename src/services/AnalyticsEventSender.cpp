/*
 * Builds the parameter list of a level event, hands it to the current world's analytics sink and
 * sends at once. Both level events share LevelParameters and ReportAndSend; a finish appends four
 * more parameters to the common eight. World, store and sink are looked up on each call, so
 * nothing has to be set up beforehand.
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
SDK::AnalyticsParameters LevelParameters(int levelNum, const std::string& mode) {
    // Level 7 gives "level_number" 7 and "level_name" "level_7". Difficulty, loop, random and type
    // are the same constants for every level.
    return {
        {"level_number", levelNum},
        {"level_name", "level_" + std::to_string(levelNum)},
        {"level_count", EventSenderManager::GlobalLevelCount()},
        {"level_diff", std::string("normal")},
        {"level_loop", 1},
        {"level_random", true},
        {"level_type", std::string("normal")},
        {"game_mode", mode},
    };
}

void ReportAndSend(std::string_view eventName, SDK::AnalyticsParameters parameters) {
    Core::World* world = Core::World::Current();
    SDK::AnalyticsSink* sink = world ? SDK::AnalyticsSink::Of(*world) : nullptr;
    // Returns before anything is queued, so a dropped event is not sent later.
    if (!sink)
        return Core::Log::Warning("No analytics sink: '{}' was dropped", eventName);
    sink->ReportEvent(std::string(eventName), std::move(parameters));
    sink->SendNow();
}

[[noreturn]] void NotImplemented(std::string_view operation) {
    throw std::logic_error(fmt::format("AnalyticsEventSender::{} is not implemented", operation));
}

} // namespace

void AnalyticsEventSender::SendLevelStart(int levelNum, const std::string& mode) {
    // The count goes up before the event is reported, so a start is counted even when the sink is
    // missing. The first start ever reads the default 0 and stores 1.
    Core::World* world = Core::World::Current();
    if (auto* preferences = world ? world->GetService<Store::PreferencesStore>() : nullptr)
        preferences->SetInt(LevelStartCountKey, preferences->GetInt(LevelStartCountKey, 0) + 1);
    else
        Core::Log::Warning("No preferences store: \"{}\" was not counted", LevelStartCountKey);
    ReportAndSend(LevelStartEvent, LevelParameters(levelNum, mode));
}

void AnalyticsEventSender::SendLevelFinish(int levelNum, int progress, const std::string& mode) {
    Core::World* world = Core::World::Current();
    // Measured from the level load, not from SendLevelStart; without a world it is 0.
    const float sinceLoad = world ? world->GetTime().TimeSinceLevelLoad() : 0.0f;
    SDK::AnalyticsParameters parameters = LevelParameters(levelNum, mode);
    // Every finish says "win", lost stages too: that is what the service has always received.
    parameters.emplace_back("result", std::string("win"));
    // Sent as a whole number: 12.4 seconds becomes 12.
    parameters.emplace_back("time", Core::Mathf::RoundToInt(sinceLoad));
    parameters.emplace_back("progress", progress);
    parameters.emplace_back("continue", 0);
    ReportAndSend(LevelFinishEvent, std::move(parameters));
}

void AnalyticsEventSender::SendEvent(const std::string&, const SDK::AnalyticsParameters&) {
    NotImplemented("SendEvent");
}

void AnalyticsEventSender::SendAdsShown(AdsType, const std::string&, AdsState) { NotImplemented("SendAdsShown"); }

void AnalyticsEventSender::SendAdsAttempt(bool, bool, const std::string&) { NotImplemented("SendAdsAttempt"); }

} // namespace Services
