#include "com/ResultCodes.h"

#include <cstdio>

namespace com {

std::string resultHex(HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(static_cast<std::uint32_t>(hr)));
    return text;
}

std::string resultMessage(HRESULT hr) {
    const char* text = nullptr;
    switch (hr) {
    case S_OK: text = "The operation completed successfully."; break;
    case S_FALSE: text = "The operation completed with a false result."; break;
    case E_NOTIMPL: text = "Not implemented."; break;
    case E_NOINTERFACE: text = "No such interface supported."; break;
    case E_POINTER: text = "Invalid pointer."; break;
    case E_ABORT: text = "Operation aborted."; break;
    case E_FAIL: text = "Unspecified error."; break;
    case E_UNEXPECTED: text = "Catastrophic failure."; break;
    case E_ACCESSDENIED: text = "Access is denied."; break;
    case E_HANDLE: text = "Invalid handle."; break;
    case E_OUTOFMEMORY: text = "Not enough memory."; break;
    case E_INVALIDARG: text = "The parameter is incorrect."; break;
    case E_MOD_NOT_FOUND: text = "The library file could not be found or loaded."; break;
    case REGDB_E_READREGDB: text = "Could not read key from registry."; break;
    case REGDB_E_WRITEREGDB: text = "Could not write key to registry."; break;
    case REGDB_E_CLASSNOTREG: text = "Class not registered."; break;
    case CLASS_E_CLASSNOTAVAILABLE: text = "The library does not provide this class."; break;
    case SELFREG_E_CLASS: text = "Failed to register or unregister the class."; break;
    case CO_E_CLASSSTRING: text = "Invalid class string."; break;
    case CO_E_DLLNOTFOUND: text = "The library of the class was not found."; break;
    case CO_E_ERRORINDLL: text = "The library of the class has no object factory."; break;
    case DISP_E_UNKNOWNNAME: text = "Unknown name."; break;
    case DISP_E_TYPEMISMATCH: text = "Type mismatch."; break;
    case DISP_E_BADINDEX: text = "Invalid index."; break;
    default: text = "Unknown error."; break;
    }
    return std::string(text) + " (" + resultHex(hr) + ")";
}

}  // namespace com
