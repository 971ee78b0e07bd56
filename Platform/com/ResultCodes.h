#pragma once
// HRESULT-style result codes with their usual numeric values: callers compare
// them and show their numbers, so the numbers are kept.

#include <cstdint>
#include <string>

namespace com {

using HRESULT = std::int32_t;

constexpr HRESULT makeResult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = makeResult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = makeResult(0x80004002);
inline constexpr HRESULT E_POINTER = makeResult(0x80004003);
inline constexpr HRESULT E_ABORT = makeResult(0x80004004);
inline constexpr HRESULT E_FAIL = makeResult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = makeResult(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = makeResult(0x80070005);
inline constexpr HRESULT E_HANDLE = makeResult(0x80070006);
inline constexpr HRESULT E_OUTOFMEMORY = makeResult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = makeResult(0x80070057);
inline constexpr HRESULT E_MOD_NOT_FOUND = makeResult(0x8007007E);   ///< library file missing
inline constexpr HRESULT REGDB_E_READREGDB = makeResult(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = makeResult(0x80040151);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = makeResult(0x80040154);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = makeResult(0x80040111);
inline constexpr HRESULT SELFREG_E_CLASS = makeResult(0x80040201);
inline constexpr HRESULT CO_E_CLASSSTRING = makeResult(0x800401F3);   ///< unknown identifier
inline constexpr HRESULT CO_E_DLLNOTFOUND = makeResult(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = makeResult(0x800401F9);    ///< no factory in library
inline constexpr HRESULT DISP_E_UNKNOWNNAME = makeResult(0x80020006);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = makeResult(0x80020005);
inline constexpr HRESULT DISP_E_BADINDEX = makeResult(0x8002000B);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

/// "0x80004005" style text of a code.
std::string resultHex(HRESULT hr);
/// A short English description of a code, with its number.
std::string resultMessage(HRESULT hr);

}  // namespace com
