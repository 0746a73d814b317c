#pragma once

#include "platform/sdk/AnalyticsSink.h"

#include <string>

namespace Core {
class World;
}

namespace Services {

// The ad kinds and outcomes of ad-shown reports (which nothing sends yet).
enum class AdsType { Interstitial = 0, Rewarded = 1 };
enum class AdsState { Shown = 0, Finished = 1, Skipped = 2 };
// Declared with the level events; none of them carries it.
enum class LevelState { Start = 0, Restart = 1, Win = 2, Lose = 3 };

// One destination of the game's level reports.
class IEventSender {
public:
    virtual ~IEventSender() = default;

    // The manager's world, where the sender finds what it reports to; it outlives the sender.
    virtual void Init(Core::World& world) = 0;
    virtual void SendEvent(const std::string& eventName, const SDK::AnalyticsParameters& eventData) = 0;
    virtual void SendLevelStart(int levelNum, const std::string& mode) = 0;
    virtual void SendLevelFinish(int levelNum, int progress, const std::string& mode) = 0;
    virtual void SendAdsShown(AdsType type, const std::string& placement, AdsState state) = 0;
    virtual void SendAdsAttempt(bool adsLoaded, bool connectionState, const std::string& placement) = 0;
};

} // namespace Services
