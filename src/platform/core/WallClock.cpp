#include "platform/core/WallClock.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace Core {

DateTime RealWallClock::Now() const {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    // Floor division so that times before 1970 still split into whole seconds and a
    // non-negative remainder.
    int64_t seconds = micros / 1'000'000;
    int64_t fraction = micros % 1'000'000;
    if (fraction < 0) {
        fraction += 1'000'000;
        --seconds;
    }
    std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&whole, &local) == nullptr) {
        Log::Error("Wall clock: the local time could not be read");
        return DateTime::MinValue();
    }
    // A leap second (60) is folded into the second before it.
    auto value = DateTime::TryFromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                        local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(fraction));
    return value.value_or(DateTime::MinValue());
}

} // namespace Core
