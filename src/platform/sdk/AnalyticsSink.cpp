/*
 * Buffers reported events and revenue in memory and appends them to a file as JSON lines when
 * SendNow runs. Each report is stamped with the world's clock, added to the buffer and passed to
 * the OnRecord listeners. SendNow turns the whole buffer into one text and clears it only once
 * AppendToFile reports no failure, so a failed send leaves the records in order for the next. The
 * last failure is remembered between sends, which silences repeats and lets a recovery be
 * announced.
 */
#include "platform/sdk/AnalyticsSink.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace SDK {

namespace {

using Json = nlohmann::ordered_json;

// Keeps the value's own type: the integer 3 is written as 3 and not "3", and a boolean as true or
// false.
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
    // Another sink may have registered with the world since; its registration must survive this
    // one's end.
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

// Without a folder the path stays empty; joining would give a bare file name, relative to the
// working directory.
std::filesystem::path AnalyticsSink::FilePath() const {
    return _dataFolder.empty() ? std::filesystem::path() : _dataFolder / FileName;
}

std::string AnalyticsSink::ToJsonLine(const AnalyticsRecord& record) {
    Json line;
    if (const auto* event = std::get_if<AnalyticsEvent>(&record)) {
        line["event"] = event->Name;
        line["at"] = event->At.ToIsoString();
        // Starts as an object so that an event without parameters is written as {} and not null. A
        // key given twice keeps its first place and its last value.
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
    if (_dataFolder.empty())
        return SendFailed("no data folder");
    std::string text;
    for (const AnalyticsRecord& record : _buffer)
        text += ToJsonLine(record) + '\n';
    if (std::string failure = AppendToFile(text); !failure.empty())
        return SendFailed(fmt::format("cannot write '{}' ({})", FilePath().string(), failure));
    // Clears the remembered failure and tests the old one in one step, so the recovery is logged
    // once.
    if (!std::exchange(_lastFailure, {}).empty())
        Core::Log::Info("Analytics: '{}' is written again", FilePath().string());
    _buffer.clear();
    return true;
}

// Whole lines or nothing: a write cut short (a full disk) is taken back, so the file never holds
// half a record and the next send does not write the first half twice.
std::string AnalyticsSink::AppendToFile(const std::string& text) const {
    const std::filesystem::path path = FilePath();
    std::string error;
    if (!Store::DataFolder::EnsurePrivateFile(path, error))
        return error;
    // No O_CREAT here: EnsurePrivateFile has already made the file with its private mode.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    struct stat info {};
    // The size before writing is where a failed write is cut back to; -1, when it cannot be read,
    // turns that off.
    const off_t start = ::fstat(fd, &info) == 0 ? info.st_size : -1;
    std::string failure;
    // A write may take only part of the text: if 60 of 100 bytes go out, the next call starts at
    // byte 60 with 40 left. An interrupted call is repeated from the same place.
    for (size_t written = 0; written < text.size() && failure.empty();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n > 0)
            written += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR)
            failure = std::strerror(errno);
    }
    if (!failure.empty() && start >= 0 && ::ftruncate(fd, start) != 0)
        failure += " (and the part written could not be taken back)";
    ::close(fd);
    return failure;
}

// Said once per cause: a send is tried for every event, and a full disk stays full.
bool AnalyticsSink::SendFailed(const std::string& reason) {
    // Compares with the previous reason only, so causes A, A, B, A are logged three times.
    if (reason != _lastFailure)
        Core::Log::Error("Analytics: {}; records are kept for a later send", reason);
    _lastFailure = reason;
    return false;
}

} // namespace SDK
