// Until the report pipeline is built, Faultwell's Error class is this stand-in:
// it shows the error and answers as the library does with its default settings
// (no retry offered), so every reported error ends the program.

#include "com/Object.h"
#include "com/ServerRegistration.h"
#include "faultwell/IError.h"
#include "ui/MessageBox.h"

#include <cstring>
#include <memory>

namespace {

constexpr std::int32_t kCancelWithoutReport = 65535;

class StandInError final : public com::Object, public faultwell::IError {
public:
    void ErrorHandler(std::int32_t ErrorCode, const std::string& theProjectName, const std::string& theModule,
                      const std::string& theRoutine, const std::string& theDescription,
                      std::int32_t theLineNumber, const std::string&, const std::string& theVersion) override {
        if (ErrorCode == kCancelWithoutReport) {
            m_action = "Cancel";
            return;
        }
        const std::string text = theProjectName + " has encountered a problem.\n\nModule '" + theModule +
                                 "', Routine '" + theRoutine + "', Line Number " + std::to_string(theLineNumber) +
                                 "\n\n" + theDescription + " (" + std::to_string(ErrorCode) + ")";
        ui::msgBox(text, ui::Buttons::OK, ui::Icon::Critical, theProjectName + ", Version " + theVersion);
        m_action.clear();
    }
    std::string Action() const override { return m_action; }

private:
    std::string m_action;
};

const com::ClassRegistration kError{faultwell::kErrorClsid, std::string(faultwell::kErrorProgId) + ".1",
                                    faultwell::kErrorProgId, "Faultwell error report"};

}  // namespace

extern "C" com::HRESULT ComCreateObject(const char* clsid, com::ObjectPtr* object) {
    if (!clsid || !object) return com::E_POINTER;
    if (std::strcmp(clsid, faultwell::kErrorClsid) != 0) return com::CLASS_E_CLASSNOTAVAILABLE;
    *object = std::make_shared<StandInError>();
    return com::S_OK;
}

extern "C" com::HRESULT DllRegisterServer() {
    return com::registerClass(kError, com::modulePath(reinterpret_cast<const void*>(&ComCreateObject)));
}

extern "C" com::HRESULT DllUnregisterServer() {
    return com::unregisterClass(kError);
}
