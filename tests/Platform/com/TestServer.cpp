#include "Greeter.h"

#include "com/Object.h"
#include "com/ServerRegistration.h"

#include <cstring>

namespace {

class Greeter final : public com::Object, public IGreeter {
public:
    std::string greet(const std::string& name) override { return "Hello, " + name; }
};

const com::ClassRegistration kGreeter{kGreeterClsid, kGreeterProgId, kGreeterIndependentProgId,
                                      "Greeter test class"};

}  // namespace

extern "C" com::HRESULT ComCreateObject(const char* clsid, com::ObjectPtr* object) {
    if (!clsid || !object) return com::E_POINTER;
    if (std::strcmp(clsid, kGreeterClsid) != 0) return com::CLASS_E_CLASSNOTAVAILABLE;
    *object = std::make_shared<Greeter>();
    return com::S_OK;
}

extern "C" com::HRESULT DllRegisterServer() {
    return com::registerClass(kGreeter, com::modulePath(reinterpret_cast<const void*>(&ComCreateObject)));
}

extern "C" com::HRESULT DllUnregisterServer() {
    return com::unregisterClass(kGreeter);
}
