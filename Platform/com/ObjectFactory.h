#pragma once
// Creation of objects by programmatic identifier: the classes root maps the
// identifier to a class identifier and that to the library serving it, which is
// loaded with dlopen and asked for the object through its exported factory.

#include "com/Object.h"

#include <string>
#include <string_view>

namespace com {

/// Follows "<progId>\CLSID", or "<progId>\CurVer" to the current version first.
HRESULT clsidFromProgId(std::string_view progId, std::string& clsid);

/// Accepts a programmatic identifier or a class identifier in braces.
HRESULT createObject(std::string_view identifier, ObjectPtr& object);

template <class Interface>
HRESULT createInstance(std::string_view identifier, std::shared_ptr<Interface>& out) {
    out.reset();
    ObjectPtr object;
    const HRESULT hr = createObject(identifier, object);
    if (FAILED(hr)) return hr;
    out = std::dynamic_pointer_cast<Interface>(object);
    return out ? S_OK : E_NOINTERFACE;
}

}  // namespace com
