#pragma once

#include "platform/store/Database.h"

#include <memory>
#include <string_view>

namespace Store {

// Integer preferences ("NoAds", "NoAdOffer", "LevelStartCountAllTime", ...), kept in their own
// table of the save database so they never collide with save keys of the same name. Each
// change is its own transaction, or part of the open action's.
class PreferencesStore {
public:
    explicit PreferencesStore(std::shared_ptr<Database> database);

    // The default when the key is absent or its value is not a whole number (with a warning).
    int GetInt(std::string_view key, int defaultValue) const;
    // False (with the reason in the log) only when not even the session's memory took it.
    bool SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    // Removing an absent key is harmless and succeeds.
    bool DeleteKey(std::string_view key);

private:
    bool Change(std::string_view sql, std::string_view key, const int* value);

    std::shared_ptr<Database> _database;
};

} // namespace Store
