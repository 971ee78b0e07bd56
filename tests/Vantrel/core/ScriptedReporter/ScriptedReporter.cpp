#include "ScriptedReporter.h"

#include "com/Object.h"
#include "com/ServerRegistration.h"
#include "faultwell/IError.h"

#include <cstring>
#include <deque>
#include <memory>
#include <stdexcept>

namespace scripted_reporter {

namespace {

std::vector<Report> g_reports;
std::deque<std::string> g_actions;

class ScriptedError final : public com::Object, public faultwell::IError {
public:
    void ErrorHandler(std::int32_t ErrorCode, const std::string& theProjectName, const std::string& theModule,
                      const std::string& theRoutine, const std::string& theDescription,
                      std::int32_t theLineNumber, const std::string& theContext,
                      const std::string& theVersion) override {
        g_reports.push_back({ErrorCode, theProjectName, theModule, theRoutine, theDescription, theLineNumber,
                             theContext, theVersion});
        if (!g_actions.empty()) {
            m_action = g_actions.front();
            g_actions.pop_front();
        }
        if (m_action == kFailReport) throw std::runtime_error("The report could not be made.");
    }
    std::string Action() const override { return m_action; }

private:
    std::string m_action;
};

}  // namespace

const std::vector<Report>& reports() { return g_reports; }
void queueAction(const std::string& action) { g_actions.push_back(action); }
void reset() {
    g_reports.clear();
    g_actions.clear();
}

}  // namespace scripted_reporter

extern "C" com::HRESULT ComCreateObject(const char* clsid, com::ObjectPtr* object) {
    if (!clsid || !object) return com::E_POINTER;
    if (std::strcmp(clsid, scripted_reporter::kClsid) != 0) return com::CLASS_E_CLASSNOTAVAILABLE;
    *object = std::make_shared<scripted_reporter::ScriptedError>();
    return com::S_OK;
}

bool scripted_reporter::registerReporter() {
    const com::ClassRegistration cls{kClsid, std::string(faultwell::kErrorProgId) + ".1",
                                     faultwell::kErrorProgId, "Scripted error reporter for tests"};
    return com::SUCCEEDED(
        com::registerClass(cls, com::modulePath(reinterpret_cast<const void*>(&ComCreateObject))));
}
