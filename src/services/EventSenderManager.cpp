/*
 * Routes level reports from static calls, which take the world, to the senders owned by that
 * world's manager. The constructor creates the sender, Start claims the world's slot and hands
 * each sender the world, and the static calls then look the manager up. Reports are thus meant to
 * follow Start, since a sender has no world to report to before its Init.
 */
#include "services/EventSenderManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"
#include "services/AnalyticsEventSender.h"

namespace Services {

EventSenderManager::EventSenderManager() { Senders.push_back(std::make_unique<AnalyticsEventSender>()); }

EventSenderManager* EventSenderManager::Instance(Core::World& world) {
    return Core::LiveInstance<EventSenderManager>::Of(world);
}

void EventSenderManager::Start() {
    // The check comes before the slot is written, so a duplicate leaves the first manager's slot
    // alone and its own senders go without Init.
    if (EventSenderManager* other = Instance(GetWorld()); other && other != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    Core::LiveInstance<EventSenderManager>::Slot(GetWorld()) = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    for (const auto& sender : Senders)
        sender->Init(GetWorld());
}

void EventSenderManager::SendLevelStart(Core::World& world, int levelNum, const std::string& mode) {
    if (EventSenderManager* manager = Instance(world))
        for (const auto& sender : manager->Senders)
            sender->SendLevelStart(levelNum, mode);
}

void EventSenderManager::SendLevelFinish(Core::World& world, int levelNum, int progress, const std::string& mode) {
    if (EventSenderManager* manager = Instance(world))
        for (const auto& sender : manager->Senders)
            sender->SendLevelFinish(levelNum, progress, mode);
}

void EventSenderManager::SendEvent(Core::World& world, const std::string& eventName,
                                   const SDK::AnalyticsParameters& eventData) {
    if (EventSenderManager* manager = Instance(world))
        for (const auto& sender : manager->Senders)
            sender->SendEvent(eventName, eventData);
}

void EventSenderManager::SendAdsShown(AdsType, const std::string&, AdsState) {}

void EventSenderManager::SendAdsAttempt(bool, bool, const std::string&) {}

int EventSenderManager::GlobalLevelCount(Core::World& world) {
    const EventSenderManager* manager = Instance(world);
    // Three cases give an empty count: no manager, no linked SavedData, or saved data that has no
    // count itself. A real count of 0 is not empty, so it is returned without the warning.
    const std::optional<int> count =
        manager && manager->SavedData ? manager->SavedData->PlayedLevelCount() : std::nullopt;
    if (!count) {
        Core::Log::Warning("No saved values to count levels from: the level count reads 0");
        return 0;
    }
    return *count;
}

} // namespace Services
