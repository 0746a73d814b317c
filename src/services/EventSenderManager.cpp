#include "services/EventSenderManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "services/AnalyticsEventSender.h"

namespace Services {

namespace {

Core::Ref<EventSenderManager>& InstanceRef() {
    static Core::Ref<EventSenderManager> instance;
    return instance;
}

} // namespace

EventSenderManager::EventSenderManager() { Senders.push_back(std::make_unique<AnalyticsEventSender>()); }

EventSenderManager* EventSenderManager::Instance() { return InstanceRef().Get(); }

void EventSenderManager::Start() {
    if (EventSenderManager* other = Instance(); other && other != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    InstanceRef() = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    for (const auto& sender : Senders)
        sender->Init();
}

void EventSenderManager::SendLevelStart(int levelNum, const std::string& mode) {
    if (EventSenderManager* manager = Instance())
        for (const auto& sender : manager->Senders)
            sender->SendLevelStart(levelNum, mode);
}

void EventSenderManager::SendLevelFinish(int levelNum, int progress, const std::string& mode) {
    if (EventSenderManager* manager = Instance())
        for (const auto& sender : manager->Senders)
            sender->SendLevelFinish(levelNum, progress, mode);
}

void EventSenderManager::SendEvent(const std::string& eventName, const SDK::AnalyticsParameters& eventData) {
    if (EventSenderManager* manager = Instance())
        for (const auto& sender : manager->Senders)
            sender->SendEvent(eventName, eventData);
}

void EventSenderManager::SendAdsShown(AdsType, const std::string&, AdsState) {}

void EventSenderManager::SendAdsAttempt(bool, bool, const std::string&) {}

int EventSenderManager::GlobalLevelCount() {
    const EventSenderManager* manager = Instance();
    const std::optional<int> count =
        manager && manager->SavedData ? manager->SavedData->PlayedLevelCount() : std::nullopt;
    if (!count) {
        Core::Log::Warning("No saved values to count levels from: the level count reads 0");
        return 0;
    }
    return *count;
}

void EventSenderManager::CopyDesignerFields(const Core::Component& source, const Core::CloneContext&) {
    SavedData = static_cast<const EventSenderManager&>(source).SavedData;
}

} // namespace Services
