#pragma once
// Direct access to keys of the hierarchical store by 32-bit key handle, for the
// few places that write or read keys outside the settings store (the drawing
// file-type association, the about window). A handle is a predefined root or
// one returned by CreateNewKey, valid until CloseKey.

#include <cstdint>
#include <string>
#include <string_view>

namespace Registry {

inline constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001;
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002;

inline constexpr std::int32_t REG_SZ = 1;
inline constexpr std::int32_t REG_DWORD = 4;

inline constexpr std::int32_t ERROR_SUCCESS = 0;
inline constexpr std::int32_t ERROR_INVALID_HANDLE = 6;
inline constexpr std::int32_t ERROR_CANTWRITE = 1013;

/// Reads one value as text (a 32-bit value in signed decimal). False, with
/// keyval emptied, when the key or value is missing or the text needs more
/// than 1023 bytes.
bool getKeyValue(std::uint32_t KeyRoot, std::string_view KeyName, std::string_view SubKeyRef,
                 std::string& keyval);
/// Creates or opens a key below a root or open key; 0 when that fails.
std::uint32_t CreateNewKey(std::string_view sNewKeyName, std::uint32_t lPredefinedKey);
/// Writes a text (REG_SZ) or 32-bit (REG_DWORD) value; any other type writes
/// nothing and answers 0. A text that is not a number for REG_DWORD throws VtError.
std::int32_t SetValueEx(std::uint32_t hkey, std::string_view sValueName, std::int32_t lType,
                        std::string_view vValue);
std::int32_t SetValueEx(std::uint32_t hkey, std::string_view sValueName, std::int32_t lType,
                        std::int32_t vValue);
void CloseKey(std::uint32_t hkey);

}  // namespace Registry
