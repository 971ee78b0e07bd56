// The library's exports: the object factory and self-registration.

#include "Error.h"
#include "EventLogging.h"
#include "Startup.h"
#include "com/ServerRegistration.h"
#include "faultwell/Export.h"
#include "faultwell/IError.h"
#include "faultwell/IEventLogging.h"

#include <cstring>
#include <new>

namespace {

const com::ClassRegistration kErrorClass{faultwell::kErrorClsid, std::string(faultwell::kErrorProgId) + ".1",
                                         faultwell::kErrorProgId, "Faultwell error report"};
const com::ClassRegistration kEventLoggingClass{faultwell::kEventLoggingClsid,
                                                std::string(faultwell::kEventLoggingProgId) + ".1",
                                                faultwell::kEventLoggingProgId, "Faultwell event log writer"};

}  // namespace

extern "C" FAULTWELL_EXPORT com::HRESULT ComCreateObject(const char* clsid, com::ObjectPtr* object) {
    if (!clsid || !object) return com::E_POINTER;
    try {
        faultwell::Main();   // before the first object, and only then
        if (std::strcmp(clsid, faultwell::kErrorClsid) == 0) *object = std::make_shared<faultwell::Error>();
        else if (std::strcmp(clsid, faultwell::kEventLoggingClsid) == 0)
            *object = std::make_shared<faultwell::EventLogging>();
        else return com::CLASS_E_CLASSNOTAVAILABLE;
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return com::E_FAIL;   // the own-error box has been shown
    }
    return com::S_OK;
}

extern "C" FAULTWELL_EXPORT com::HRESULT DllRegisterServer() {
    const std::string path = com::modulePath(&kErrorClass);
    const com::HRESULT hr = com::registerClass(kErrorClass, path);
    return com::FAILED(hr) ? hr : com::registerClass(kEventLoggingClass, path);
}

extern "C" FAULTWELL_EXPORT com::HRESULT DllUnregisterServer() {
    const com::HRESULT first = com::unregisterClass(kErrorClass);
    const com::HRESULT second = com::unregisterClass(kEventLoggingClass);
    return com::FAILED(first) ? first : second;
}
