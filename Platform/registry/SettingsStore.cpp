#include "registry/SettingsStore.h"
#include "registry/Registry.h"

namespace keystore {

namespace {
constexpr std::string_view kSettingsRoot = "Software\\VB and VBA Program Settings";
constexpr char kMark = '^';
}

std::string settingsKeyPath(std::string_view app, std::string_view section) {
    std::string path(kSettingsRoot);
    path += '\\';
    path += app;
    if (!section.empty()) {
        path += '\\';
        path += section;
    }
    return path;
}

std::string getSetting(std::string_view app, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
    if (app.empty() || section.empty() || key.empty()) return std::string(defaultValue);
    auto value = readString(Root::CurrentUser, settingsKeyPath(app, section), key);
    return value ? *value : std::string(defaultValue);
}

bool saveSetting(std::string_view app, std::string_view section, std::string_view key,
                 std::string_view value) {
    if (app.empty() || section.empty() || key.empty()) return false;
    return writeString(Root::CurrentUser, settingsKeyPath(app, section), key, value);
}

bool deleteSetting(std::string_view app, std::string_view section, std::string_view key) {
    if (app.empty()) return false;
    if (key.empty()) return deleteKey(Root::CurrentUser, settingsKeyPath(app, section));
    return deleteValue(Root::CurrentUser, settingsKeyPath(app, section), key);
}

std::vector<std::pair<std::string, std::string>> getAllSettings(std::string_view app,
                                                                std::string_view section) {
    std::vector<std::pair<std::string, std::string>> out;
    if (app.empty() || section.empty()) return out;
    for (const Value& value : values(Root::CurrentUser, settingsKeyPath(app, section)))
        if (value.kind == Value::Kind::Text) out.emplace_back(value.name, value.text);
    return out;
}

std::string fileKey(std::string_view path) {
    std::string key;
    key.reserve(path.size() + 8);
    for (const char c : path) {
        if (c == kMark) {
            key += "^^";
        } else if (c >= 'A' && c <= 'Z') {
            key += kMark;
            key += static_cast<char>(c - 'A' + 'a');
        } else {
            key += c;
        }
    }
    return key;
}

std::string fileOfKey(std::string_view key) {
    std::string path;
    path.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c != kMark || i + 1 == key.size()) {
            path += c;
            continue;
        }
        const char next = key[++i];
        path += next >= 'a' && next <= 'z' ? static_cast<char>(next - 'a' + 'A') : next;
    }
    return path;
}

}  // namespace keystore
