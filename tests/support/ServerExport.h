#pragma once
// Calls one of a class library's self-registration exports, as an installer would.
// Header only, so the support library does not depend on the com layer: the tests
// that use it link that layer themselves.

#include "com/Object.h"

#include <dlfcn.h>

namespace testing_support {

inline com::HRESULT callServerExport(const char* library, const char* name) {
    void* handle = ::dlopen(library, RTLD_NOW);
    if (!handle) return com::E_MOD_NOT_FOUND;
    auto fn = reinterpret_cast<com::RegisterServerFn>(::dlsym(handle, name));
    const com::HRESULT hr = fn ? fn() : com::CO_E_ERRORINDLL;
    ::dlclose(handle);
    return hr;
}

}  // namespace testing_support
