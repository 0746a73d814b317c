#pragma once

#include "services/IEventSender.h"

#include <string_view>

namespace Services {

// Sends the level reports to the analytics service: "level_start" and "level_finish" with their
// parameters in a fixed order, each followed by an immediate send of the analytics buffer. The
// other reports are not supported and throw.
//
// Holds only its manager's world (given to Init): it reports to the world's SDK::AnalyticsSink,
// counts level starts in the world's Store::PreferencesStore, and takes the level count from
// EventSenderManager::GlobalLevelCount. A missing world, sink or store is a warning, not a crash.
class AnalyticsEventSender : public IEventSender {
public:
    static constexpr std::string_view LevelStartEvent = "level_start";
    static constexpr std::string_view LevelFinishEvent = "level_finish";
    static constexpr std::string_view LevelStartCountKey = "LevelStartCountAllTime";

    void Init(Core::World& world) override { _world = &world; }
    // Not supported: throw std::logic_error.
    void SendEvent(const std::string& eventName, const SDK::AnalyticsParameters& eventData) override;
    void SendLevelStart(int levelNum, const std::string& mode) override;
    void SendLevelFinish(int levelNum, int progress, const std::string& mode) override;
    // Not supported: throw std::logic_error.
    void SendAdsShown(AdsType type, const std::string& placement, AdsState state) override;
    void SendAdsAttempt(bool adsLoaded, bool connectionState, const std::string& placement) override;

private:
    Core::World* _world = nullptr;
};

} // namespace Services
