#include "platform/sdk/AnalyticsSink.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace SDK {

namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

} // namespace

AnalyticsSink::AnalyticsSink(Core::World& world, std::filesystem::path dataFolder)
    : _world(&world), _dataFolder(std::move(dataFolder)) {
    world.SetService<AnalyticsSink>(this);
}

AnalyticsSink::~AnalyticsSink() {
    if (!_buffer.empty())
        SendNow();
    if (_world->GetService<AnalyticsSink>() == this)
        _world->SetService<AnalyticsSink>(nullptr);
}

AnalyticsSink* AnalyticsSink::Of(Core::World& world) { return world.GetService<AnalyticsSink>(); }

void AnalyticsSink::ReportEvent(std::string name, AnalyticsParameters parameters) {
    if (name.empty())
        return Core::Log::Error("Analytics: an event without a name was not recorded");
    _buffer.emplace_back(AnalyticsEvent{std::move(name), std::move(parameters), _world->Clock().Now()});
    Notify();
}

void AnalyticsSink::ReportRevenue(double amount, std::string currency) {
    _buffer.emplace_back(AnalyticsRevenue{amount, std::move(currency), _world->Clock().Now()});
    Notify();
}

// A copy, since a listener that reports in turn may move the buffer.
void AnalyticsSink::Notify() {
    const AnalyticsRecord record = _buffer.back();
    OnRecord.Invoke(record);
}

std::filesystem::path AnalyticsSink::FilePath() const {
    return _dataFolder.empty() ? std::filesystem::path() : _dataFolder / FileName;
}

std::string AnalyticsSink::ToJsonLine(const AnalyticsRecord& record) {
    Json line;
    if (const auto* event = std::get_if<AnalyticsEvent>(&record)) {
        line["event"] = event->Name;
        line["at"] = event->At.ToIsoString();
        Json parameters = Json::object();
        for (const auto& [key, value] : event->Parameters)
            parameters[key] = ToJson(value);
        line["parameters"] = std::move(parameters);
    } else {
        const auto& revenue = std::get<AnalyticsRevenue>(record);
        line["revenue"] = revenue.Amount;
        line["currency"] = revenue.Currency;
        line["at"] = revenue.At.ToIsoString();
    }
    // Texts come from game code; replace broken UTF-8 rather than fail the whole send.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool AnalyticsSink::SendNow() {
    if (_buffer.empty())
        return true;
    if (_dataFolder.empty()) {
        Core::Log::Error("Analytics: no data folder; {} records kept for a later send", _buffer.size());
        return false;
    }
    std::string text;
    for (const AnalyticsRecord& record : _buffer)
        text += ToJsonLine(record) + '\n';
    const std::filesystem::path path = FilePath();
    std::string error;
    Store::DataFolder::EnsurePrivateFile(path, error);
    std::ofstream file(path, std::ios::app | std::ios::binary);
    if (file)
        file.write(text.data(), static_cast<std::streamsize>(text.size())).flush();
    if (!file) {
        Core::Log::Error("Analytics: cannot write '{}' ({}); {} records kept for a later send", path.string(),
                         std::strerror(errno), _buffer.size());
        return false;
    }
    _buffer.clear();
    return true;
}

} // namespace SDK
