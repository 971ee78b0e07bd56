#pragma once
// Objects served by our class libraries. A creatable class derives from
// com::Object so it can be created by identifier and then asked for one of its
// interfaces; the last shared_ptr releases it.

#include "com/ResultCodes.h"

#include <memory>

namespace com {

class Object {
public:
    virtual ~Object() = default;
};

using ObjectPtr = std::shared_ptr<Object>;

/// Every class library exports this factory under kFactorySymbol:
///   extern "C" com::HRESULT ComCreateObject(const char* clsid, com::ObjectPtr* object);
/// It answers CLASS_E_CLASSNOTAVAILABLE for a class it does not serve.
using CreateObjectFn = HRESULT (*)(const char* clsid, ObjectPtr* object);
inline constexpr const char* kFactorySymbol = "ComCreateObject";

/// The self-registration exports: extern "C" com::HRESULT DllRegisterServer() / DllUnregisterServer().
using RegisterServerFn = HRESULT (*)();

}  // namespace com
