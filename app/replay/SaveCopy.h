#pragma once

#include "platform/store/Database.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace App {

// A copy of everything a save holds (the saved values, their records' fields and the
// preferences), row by row, so a replay starts from the save its battle started from.
nlohmann::json CopySave(Store::Database& database);
// Whether a copy has the tables and rows of one; false with what is wrong.
bool IsSaveCopy(const nlohmann::json& copy, std::string& error);
// Writes a checked copy into an empty save (a replay's temporary one, never the player's).
bool RestoreSave(const nlohmann::json& copy, Store::Database& into, std::string& error);

} // namespace App
