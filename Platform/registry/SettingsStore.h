#pragma once
// The per-user settings store: small texts addressed by application, section
// and key, kept under the current-user root of the registry.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace keystore {

/// The registry key of one application's (and optionally one section's) settings.
std::string settingsKeyPath(std::string_view app, std::string_view section = {});

std::string getSetting(std::string_view app, std::string_view section, std::string_view key,
                       std::string_view defaultValue = {});
bool saveSetting(std::string_view app, std::string_view section, std::string_view key,
                 std::string_view value);
/// Without a key removes the whole section; without a section the whole application.
bool deleteSetting(std::string_view app, std::string_view section = {}, std::string_view key = {});
/// The section's keys and values, in key order.
std::vector<std::pair<std::string, std::string>> getAllSettings(std::string_view app,
                                                                std::string_view section);

/// The key of a setting named by a file. The store matches keys whatever their case, as
/// the system it stands in for does, while here "Plan.dxf" and "plan.dxf" are two files:
/// each capital is written as '^' and its small letter, and '^' as "^^".
std::string fileKey(std::string_view path);
/// The file a key fileKey made names.
std::string fileOfKey(std::string_view key);

}  // namespace keystore
