/*
 * Opens the save database, on disk or in memory, and builds the stores and saved values on top of
 * it.
 */
#include "SaveSession.h"

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"

namespace App {
namespace {

std::shared_ptr<Store::Database> OpenDatabase(const std::string& dataDirOverride, std::filesystem::path& folder,
                                              bool& persistent) {
    Store::DataFolderResult located = Store::DataFolder::Locate(dataDirOverride);
    if (!located.Ok()) {
        Core::Log::Error("{}; progress of this run will not be kept", located.Error);
        persistent = false;
        return Store::Database::OpenInMemory(located.Error);
    }
    folder = located.Path;
    persistent = true;
    return Store::Database::Open(located.Path);
}

} // namespace

// OpenDatabase writes into _dataFolder and _persistent, which works only because both are
// declared, and so initialized, before _database.
SaveSession::SaveSession(const std::string& dataDirOverride)
    : _database(OpenDatabase(dataDirOverride, _dataFolder, _persistent)), _store(_database), _preferences(_database),
      _values(_store) {
    // Each holds a plain pointer to the other; the deleted copy operations keep these addresses
    // valid.
    _values.ValuesBalancer = &_balancer;
    _balancer.Values = &_values;
}

// The database must not be null. Its access is read before the pointer is moved from, an order set
// by the member declarations.
SaveSession::SaveSession(std::shared_ptr<Store::Database> database, std::filesystem::path folder)
    : _dataFolder(std::move(folder)), _persistent(database->GetAccess() != Store::Database::Access::InMemory),
      _database(std::move(database)), _store(_database), _preferences(_database), _values(_store) {
    _values.ValuesBalancer = &_balancer;
    _balancer.Values = &_values;
}

} // namespace App
