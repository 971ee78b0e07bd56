#pragma once
// The library's registry layer over the platform's key store. No registry
// failure reaches a caller: what cannot be read is empty, what cannot be
// written is not written. Every value the library itself writes is text. The
// machine root is read-only here: the library never writes the settings an
// administrator keeps there.

#include <cstdint>
#include <string>
#include <variant>

namespace faultwell {

using PreDefinedKey = std::uint32_t;
inline constexpr PreDefinedKey HKEY_CURRENT_USER = 0x80000001u;
inline constexpr PreDefinedKey HKEY_LOCAL_MACHINE = 0x80000002u;

inline constexpr std::int32_t REG_SZ = 1;
inline constexpr std::int32_t REG_DWORD = 4;

/// A value to write: text, number or Boolean.
using Setting = std::variant<std::string, std::int32_t, double, bool>;

class Registry {
public:
    PreDefinedKey PresetPreDefinedKey = 0;
    std::string PresetKeyName;

    void DeleteKey(PreDefinedKey root, const std::string& KeyName);
    void DeleteValue(PreDefinedKey root, const std::string& KeyName, const std::string& ValueName);
    void CreateNewKey(PreDefinedKey root, const std::string& sNewKeyName);
    /// Writes under an existing key only; type 1 stores the setting's text, type 4 its number.
    void SetKeyValue(PreDefinedKey root, const std::string& KeyName, const std::string& ValueName,
                     const Setting& ValueSetting, std::int32_t ValueType);
    std::string GetPresetValue(const std::string& ValueName, const std::string& GroupName);
    void SetPresetValue(const std::string& ValueName, const Setting& ValueSetting, std::int32_t ValueType,
                        const std::string& GroupName);
    std::string GetKeyValue(PreDefinedKey root, const std::string& KeyName, const std::string& ValueName);
    bool DoesKeyExist(PreDefinedKey root, const std::string& KeyName);

private:
    std::string presetPath(const std::string& GroupName) const;
};

/// The one instance the whole library shares.
Registry& sharedRegistry();

/// The setting's text: a Boolean is "True" or "False", a number its decimal text.
std::string settingText(const Setting& setting);

}  // namespace faultwell
