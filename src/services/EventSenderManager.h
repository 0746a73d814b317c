#pragma once

#include "platform/core/Component.h"
#include "services/IEventSender.h"
#include "services/ILevelCount.h"

#include <memory>
#include <string>
#include <vector>

namespace Services {

// Fans the game's level reports out to every sender. One manager serves the whole run: it keeps
// its object across scene loads, and a later one destroys its own object on start. The
// class-level operations do nothing while no manager is live.
class EventSenderManager : public Core::Component {
public:
    // Filled with one AnalyticsEventSender.
    EventSenderManager();

    std::vector<std::unique_ptr<IEventSender>> Senders;
    // Designer link to the balancing asset; its saved values give the level count.
    const ILevelCount* SavedData = nullptr;

    // The live manager, or null.
    static EventSenderManager* Instance();

    static void SendLevelStart(int levelNum, const std::string& mode);
    static void SendLevelFinish(int levelNum, int progress, const std::string& mode);
    static void SendEvent(const std::string& eventName, const SDK::AnalyticsParameters& eventData);
    // Not forwarded: no sender reports these.
    static void SendAdsShown(AdsType type, const std::string& placement, AdsState state);
    static void SendAdsAttempt(bool adsLoaded, bool connectionState, const std::string& placement);
    // Saved wins plus saved defeats; 0 without a live manager linked to saved values.
    static int GlobalLevelCount();

    void Start() override;
    void CopyDesignerFields(const Core::Component& source, const Core::CloneContext& context) override;
};

} // namespace Services
