/*
 * Converts battle results to and from a stored record, matching fields by name.
 */
#include "progression/BRMatchStatistics.h"

#include "platform/core/Log.h"

namespace Modes {
namespace {

// The member's type T selects the type asked of the record. On a miss the field is left untouched,
// so the caller must have initialised it.
template <typename T> void ReadField(const Store::Record& record, std::string_view name, T& field) {
    if (auto value = record.Get<T>(name))
        field = *value;
    else
        Core::Log::Warning("BRMatchStatistics: the saved record has no {} field of the expected type; using zero",
                           name);
}

} // namespace

Store::Record BRMatchStatistics::ToRecord() const {
    // These names must stay equal to those in FromRecord, or a saved value is skipped on loading.
    return Store::Record{
        {"PlayTime", PlayTime},
        {"LocalLevel", LocalLevel},
        {"KillsCount", KillsCount},
        {"WasLastBattleWinned", WasLastBattleWinned},
    };
}

BRMatchStatistics BRMatchStatistics::FromRecord(const Store::Record& record) {
    // Starts from the member defaults, which are what a skipped field keeps.
    BRMatchStatistics statistics;
    ReadField(record, "PlayTime", statistics.PlayTime);
    ReadField(record, "LocalLevel", statistics.LocalLevel);
    ReadField(record, "KillsCount", statistics.KillsCount);
    ReadField(record, "WasLastBattleWinned", statistics.WasLastBattleWinned);
    return statistics;
}

} // namespace Modes
