#pragma once

#include "platform/core/Log.h"
#include "platform/sdk/AdsNetwork.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/Reachability.h"
#include "platform/store/Database.h"
#include "platform/store/PreferencesStore.h"
#include "support/TestWorld.h"

#include <fmt/format.h>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ServicesTest {

// A world with the outside services the ads and analytics code reaches through it: an in-memory
// preferences store, reachability, the ads network and an analytics sink with no folder (tests
// read its buffer).
struct ServicesWorld {
    explicit ServicesWorld(SDK::AdsNetworkSettings settings = {}) : Network(T.World, settings) {
        T.World.SetService<Store::PreferencesStore>(&Preferences);
    }

    Core::LogCapture Log;
    TestSupport::TestWorld T;
    std::shared_ptr<Store::Database> Database = Store::Database::OpenInMemory();
    Store::PreferencesStore Preferences{Database};
    SDK::Reachability Reachability{T.World};
    SDK::AdsNetwork Network;
    SDK::AnalyticsSink Sink{T.World, {}};

    // The buffered events as "name k=v k=v ...", in order; revenue records as "revenue 0.5 USD".
    std::vector<std::string> Events() const {
        std::vector<std::string> lines;
        for (const SDK::AnalyticsRecord& record : Sink.Buffered()) {
            if (const auto* revenue = std::get_if<SDK::AnalyticsRevenue>(&record)) {
                lines.push_back(fmt::format("revenue {} {}", revenue->Amount, revenue->Currency));
                continue;
            }
            const auto& event = std::get<SDK::AnalyticsEvent>(record);
            std::string line = event.Name;
            for (const auto& [key, value] : event.Parameters)
                line += " " + key + "=" + ToText(value);
            lines.push_back(line);
        }
        return lines;
    }

    // Ints as digits, booleans as true/false, texts quoted: the type shows.
    static std::string ToText(const SDK::AnalyticsValue& value) {
        if (const auto* text = std::get_if<std::string>(&value))
            return "'" + *text + "'";
        if (const auto* flag = std::get_if<bool>(&value))
            return *flag ? "true" : "false";
        return std::to_string(std::get<int>(value));
    }
};

} // namespace ServicesTest
