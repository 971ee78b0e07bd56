// The library's exports: the object factory and self-registration.

#include "LiftingLine/Airfoil.h"
#include "LiftingLine/AirfoilList.h"
#include "LiftingLine/LiftingLineModel.h"
#include "LiftingLine/MurvaneApi.h"
#include "LiftingLine/MurvaneClasses.h"
#include "LiftingLine/PropModel.h"

#include <array>
#include <cstring>
#include <new>

using namespace murvane;

namespace {

const std::array<const MurvaneClass*, 4> kClasses{&kAirfoilListClass, &kAirfoilClass, &kLiftingLineModelClass,
                                                  &kPropModelClass};

}  // namespace

extern "C" MURVANE_API com::HRESULT ComCreateObject(const char* clsid, com::ObjectPtr* object) {
    if (!clsid || !object) return com::E_POINTER;
    try {
        if (std::strcmp(clsid, kAirfoilListClass.registration.clsid.c_str()) == 0) {
            *object = std::make_shared<AirfoilList>();
        } else if (std::strcmp(clsid, kAirfoilClass.registration.clsid.c_str()) == 0) {
            *object = std::make_shared<Airfoil>();
        } else if (std::strcmp(clsid, kLiftingLineModelClass.registration.clsid.c_str()) == 0) {
            *object = std::make_shared<LiftingLineModel>();
        } else if (std::strcmp(clsid, kPropModelClass.registration.clsid.c_str()) == 0) {
            *object = std::make_shared<PropModel>();
        } else {
            return com::CLASS_E_CLASSNOTAVAILABLE;
        }
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    }
    return com::S_OK;
}

extern "C" MURVANE_API com::HRESULT DllRegisterServer() {
    const std::string libraryPath = com::modulePath(&kClasses);
    for (const MurvaneClass* cls : kClasses) {
        const com::HRESULT hr =
            com::registerAutomationClass(cls->registration, libraryPath, kLibraryId, cls->apartmentThreaded);
        if (com::FAILED(hr)) return hr;
    }
    return com::S_OK;
}

extern "C" MURVANE_API com::HRESULT DllUnregisterServer() {
    com::HRESULT result = com::S_OK;
    for (const MurvaneClass* cls : kClasses) {
        const com::HRESULT hr = com::unregisterClass(cls->registration);
        if (com::FAILED(hr)) result = hr;
    }
    return result;
}
