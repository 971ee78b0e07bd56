// The library's exports: the object factory and self-registration.

#include "Dorvex/ACFFile.h"
#include "Dorvex/DorvexClasses.h"

#include <array>
#include <cstring>
#include <new>

#define DORVEX_EXPORT extern "C" __attribute__((visibility("default")))

using namespace dorvex;

namespace {

const std::array<const com::ClassRegistration*, 4> kClasses{&kACFFile_v5Class, &kACFFile_v6Class, &kACFReaderClass,
                                                           &kACFFile_v7Class};

// An exact, case-sensitive comparison: the braces and capital letters must be as registered.
bool is(const char* clsid, const com::ClassRegistration& cls) { return std::strcmp(clsid, cls.clsid.c_str()) == 0; }

}  // namespace

// `object` is assigned only after its class was matched and the new object built, so on any
// failure it keeps what it held. A class added to kClasses also needs a branch here, or it
// registers but can't be created.
DORVEX_EXPORT com::HRESULT ComCreateObject(const char* clsid, com::ObjectPtr* object) {
    if (!clsid || !object) return com::E_POINTER;
    try {
        if (is(clsid, kACFFile_v5Class)) {
            *object = std::make_shared<ACFFile_v5>();
        } else if (is(clsid, kACFFile_v6Class)) {
            *object = std::make_shared<ACFFile_v6>();
        } else if (is(clsid, kACFFile_v7Class)) {
            *object = std::make_shared<ACFFile_v7>();
        } else if (is(clsid, kACFReaderClass)) {
            *object = std::make_shared<ACFReader>();
        } else {
            return com::CLASS_E_CLASSNOTAVAILABLE;
        }
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    }
    return com::S_OK;
}

// Stops at the first failure and returns it; classes registered before that one stay registered,
// since nothing is rolled back.
DORVEX_EXPORT com::HRESULT DllRegisterServer() {
    const std::string libraryPath = com::modulePath(&kClasses);
    for (const com::ClassRegistration* cls : kClasses) {
        const com::HRESULT hr = com::registerAutomationClass(*cls, libraryPath, kLibraryId, true);
        if (com::FAILED(hr)) return hr;
    }
    return com::S_OK;
}

// Goes on past a failure so that the remaining classes are still removed. With several failures
// the last one is returned.
DORVEX_EXPORT com::HRESULT DllUnregisterServer() {
    com::HRESULT result = com::S_OK;
    for (const com::ClassRegistration* cls : kClasses) {
        const com::HRESULT hr = com::unregisterClass(*cls);
        if (com::FAILED(hr)) result = hr;
    }
    return result;
}
