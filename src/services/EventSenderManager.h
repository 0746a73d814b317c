#pragma once

#include "platform/core/Component.h"
#include "services/IEventSender.h"
#include "services/ILevelCount.h"

#include <memory>
#include <string>
#include <vector>

namespace Services {

// Fans the game's level reports out to every sender. One manager serves the world for the
// whole run: it keeps its object across scene loads, and a later one destroys its own object on
// start. The class-level operations do nothing while the world has no live manager.
class EventSenderManager : public Core::Component {
public:
    // Filled with one AnalyticsEventSender.
    EventSenderManager();

    std::vector<std::unique_ptr<IEventSender>> Senders;
    // Designer link to the balancing asset; its saved values give the level count.
    const ILevelCount* SavedData = nullptr;

    // The world's live manager, or null.
    static EventSenderManager* Instance(Core::World& world);

    static void SendLevelStart(Core::World& world, int levelNum, const std::string& mode);
    static void SendLevelFinish(Core::World& world, int levelNum, int progress, const std::string& mode);
    static void SendEvent(Core::World& world, const std::string& eventName, const SDK::AnalyticsParameters& eventData);
    // Not forwarded: no sender reports these.
    static void SendAdsShown(AdsType type, const std::string& placement, AdsState state);
    static void SendAdsAttempt(bool adsLoaded, bool connectionState, const std::string& placement);
    // Saved wins plus saved defeats; 0 without a live manager linked to saved values.
    static int GlobalLevelCount(Core::World& world);

    void Start() override;
    static constexpr auto DesignerFields() {
        return Core::Fields(Core::Field("SavedData", &EventSenderManager::SavedData));
    }
};

} // namespace Services
