#pragma once

#include "platform/store/Database.h"
#include "platform/store/PreferencesStore.h"
#include "platform/store/SaveStore.h"
#include "progression/SavedValues.h"
#include "progression/ValuesBalancer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace App {

// The player's saved data for one run of the program: the data folder, its save database,
// both stores, and the saved-values and balancing assets linked to each other.
class SaveSession {
public:
    // Opens (or creates) the save in the data folder; never fails: without a usable folder the
    // run goes on with an in-memory save, as the log says.
    explicit SaveSession(const std::string& dataDirOverride);
    // A save opened elsewhere (a replay's temporary copy); persistent when it writes a file,
    // which lives in folder.
    SaveSession(std::shared_ptr<Store::Database> database, std::filesystem::path folder);
    SaveSession(const SaveSession&) = delete;
    SaveSession& operator=(const SaveSession&) = delete;

    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    bool IsPersistent() const { return _persistent; }
    // The save database: where the progress comes from and whether it is kept.
    const Store::Database& Database() const { return *_database; }
    Store::Database& Database() { return *_database; }
    Progression::SavedValues& Values() { return _values; }
    Progression::ValuesBalancer& Balancer() { return _balancer; }
    Store::PreferencesStore& Preferences() { return _preferences; }

private:
    std::filesystem::path _dataFolder;
    bool _persistent = false;
    std::shared_ptr<Store::Database> _database;
    Store::SaveStore _store;
    Store::PreferencesStore _preferences;
    Progression::SavedValues _values;
    Progression::ValuesBalancer _balancer;
};

} // namespace App
