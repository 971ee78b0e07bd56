#pragma once
// What a class library's DllRegisterServer / DllUnregisterServer write and
// remove: for each class its programmatic identifier, the version-independent
// identifier with CurVer, and the class identifier with ProgID,
// VersionIndependentProgID and InprocServer32 (the library's path).

#include "com/ResultCodes.h"

#include <string>

namespace com {

struct ClassRegistration {
    std::string clsid;                     ///< "{8-4-4-4-12}"
    std::string progId;                    ///< "Library.Class.1"
    std::string versionIndependentProgId;  ///< "Library.Class"
    std::string description;
};

/// The file of the shared library (or program) that contains the given address. Pass an
/// object of internal linkage: an exported symbol such as ComCreateObject may resolve to
/// another library's copy once several class libraries are loaded.
std::string modulePath(const void* addressInModule);

HRESULT registerClass(const ClassRegistration& cls, const std::string& libraryPath);
/// registerClass over a fresh class key, plus what a scriptable class adds:
/// "Programmable", "TypeLib" and, for an apartment-threaded class, its "ThreadingModel".
HRESULT registerAutomationClass(const ClassRegistration& cls, const std::string& libraryPath,
                                const std::string& typeLibraryId, bool apartmentThreaded);
/// Removes the class's keys; identifier keys only where they still name this class.
HRESULT unregisterClass(const ClassRegistration& cls);

}  // namespace com
