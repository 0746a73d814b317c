#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Core {
class World;
}

namespace SDK {

// A parameter value: the analytics service takes texts, integers and booleans.
using AnalyticsValue = std::variant<std::string, int, bool>;
// Parameters keep the order they were added in; it is part of what the service receives.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string Name;
    AnalyticsParameters Parameters;
    // Wall-clock time of the report.
    Core::DateTime At;
};

struct AnalyticsRevenue {
    double Amount = 0.0;
    std::string Currency;
    Core::DateTime At;
};

using AnalyticsRecord = std::variant<AnalyticsEvent, AnalyticsRevenue>;

// The analytics service's SDK. No service can be reached, so "sending" appends the buffered
// records to <data folder>/analytics.jsonl, one JSON object per line, in the order reported:
//   {"event":"level_start","at":"2026-01-01T12:00:00.000000","parameters":{"level_number":0,...}}
//   {"revenue":0.25,"currency":"USD","at":"..."}
// A send that cannot write keeps the buffer for the next one and says why in the log, once per
// cause; a write cut short is taken back, so the file only ever holds whole lines. Whatever
// is still buffered when the sink goes away is sent then, as the service's SDK would before the
// program exits.
class AnalyticsSink {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    // Registers itself as the world's analytics until it is destroyed; the world must outlive it.
    // An empty folder means there is nowhere to write: every send fails and keeps the buffer.
    AnalyticsSink(Core::World& world, std::filesystem::path dataFolder);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    static AnalyticsSink* Of(Core::World& world);

    // An event without a name is refused with an error in the log.
    void ReportEvent(std::string name, AnalyticsParameters parameters);
    void ReportRevenue(double amount, std::string currency);

    // Appends every buffered record to the file (creating it) and empties the buffer. False, with
    // the buffer kept, when the file cannot be written.
    bool SendNow();

    const std::vector<AnalyticsRecord>& Buffered() const { return _buffer; }
    // Raised with each record as it is buffered (a debugging view of what the game reports).
    Core::Event<AnalyticsSink, const AnalyticsRecord&> OnRecord;
    std::filesystem::path FilePath() const;

    // One record as the JSON line it is written as (without the line break).
    static std::string ToJsonLine(const AnalyticsRecord& record);

private:
    void Notify();
    // The reason when the text could not be appended whole (the file is then as it was).
    std::string AppendToFile(const std::string& text) const;
    bool SendFailed(const std::string& reason);

    Core::World* _world;
    std::filesystem::path _dataFolder;
    std::vector<AnalyticsRecord> _buffer;
    // Why the last send failed; empty after one that worked.
    std::string _lastFailure;
};

} // namespace SDK
