#pragma once
// The report object: one per reported error. ErrorHandler records the facts,
// reads the settings, builds the ErrorDetail record, sends it to the system
// log, the log file and the clipboard as configured, prepares the diagnosis
// request, and shows the error dialog (or reports without one when
// unattended); Action then tells the caller how to go on.

#include "com/Object.h"
#include "faultwell/IError.h"

#include <cstdint>
#include <string>

namespace faultwell {

class Error final : public com::Object, public IError {
public:
    /// Makes sure the user's settings key exists and reads the user's details.
    Error();

    void ErrorHandler(std::int32_t ErrorCode, const std::string& theProjectName, const std::string& theModule,
                      const std::string& theRoutine, const std::string& theDescription, std::int32_t theLineNumber,
                      const std::string& theContext, const std::string& theVersion) override;
    std::string Action() const override { return m_Action; }
    /// ProjectName_Version_Module_Routine_LineNumber_ErrorNumber: names the stored diagnosis.
    std::string ID() const;

    const std::string& RootKey() const { return m_RootKey; }
    void setRootKey(const std::string& v) { m_RootKey = v; }
    bool Unattended() const { return m_Unattended; }
    void setUnattended(bool v) { m_Unattended = v; }
    const std::string& WebHelpURL() const { return m_WebHelpURL; }
    void setWebHelpURL(const std::string& v) { m_WebHelpURL = v; }
    const std::string& NotificationURL() const { return m_NotificationURL; }
    void setNotificationURL(const std::string& v) { m_NotificationURL = v; }
    const std::string& ManufacturerName() const { return m_ManufacturerName; }
    void setManufacturerName(const std::string& v) { m_ManufacturerName = v; }
    const std::string& ProjectName() const { return m_ProjectName; }
    void setProjectName(const std::string& v) { m_ProjectName = v; }
    const std::string& Component() const { return m_Component; }
    void setComponent(const std::string& v) { m_Component = v; }
    const std::string& Description() const { return m_Description; }
    void setDescription(const std::string& v) { m_Description = v; }
    const std::string& Version() const { return m_Version; }
    void setVersion(const std::string& v) { m_Version = v; }
    const std::string& Module() const { return m_Module; }
    void setModule(const std::string& v) { m_Module = v; }
    const std::string& Routine() const { return m_Routine; }
    void setRoutine(const std::string& v) { m_Routine = v; }
    std::int32_t LineNumber() const { return m_LineNumber; }
    void setLineNumber(std::int32_t v) { m_LineNumber = v; }
    const std::string& Location() const { return m_Location; }
    void setLocation(const std::string& v) { m_Location = v; }
    const std::string& Locals() const { return m_Locals; }
    void setLocals(const std::string& v) { m_Locals = v; }
    std::int32_t ErrorNumber() const { return m_ErrorNumber; }
    void setErrorNumber(std::int32_t v) { m_ErrorNumber = v; }
    const std::string& ErrorText() const { return m_ErrorText; }
    void setErrorText(const std::string& v) { m_ErrorText = v; }
    const std::string& Diagnosis() const { return m_Diagnosis; }
    void setDiagnosis(const std::string& v) { m_Diagnosis = v; }
    void setAction(const std::string& v) { m_Action = v; }
    const std::string& Context() const { return m_Context; }
    void setContext(const std::string& v) { m_Context = v; }
    bool NewDiagnosis() const { return m_NewDiagnosis; }
    void setNewDiagnosis(bool v) { m_NewDiagnosis = v; }
    bool IsRefresh() const { return m_IsRefresh; }
    void setIsRefresh(bool v) { m_IsRefresh = v; }

private:
    void runReport(std::int32_t ErrorCode);
    void chooseSettingsKey();
    void readStoredDiagnosis();
    std::string setting(const char* name) const;

    std::string m_RootKey;
    bool m_Unattended = false;
    std::string m_WebHelpURL;
    std::string m_NotificationURL;
    std::string m_ManufacturerName;
    std::string m_ProjectName;
    std::string m_Component;
    std::string m_Description;
    std::string m_Version;
    std::string m_Module;
    std::string m_Routine;
    std::int32_t m_LineNumber = 0;
    std::string m_Location;
    std::string m_Locals;
    std::int32_t m_ErrorNumber = 0;
    std::string m_ErrorText;
    std::string m_Diagnosis;
    std::string m_Action;
    std::string m_Context;
    bool m_NewDiagnosis = false;
    bool m_IsRefresh = false;
};

}  // namespace faultwell
