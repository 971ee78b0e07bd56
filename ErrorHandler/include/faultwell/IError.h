#pragma once
// What the program asks of Faultwell's Error object: one report per object,
// created by identifier at report time. ErrorHandler returns when the report is
// finished; Action then says how the program goes on ("Retry", "RetryNext",
// anything else ends it). ErrorHandler never changes its arguments.

#include <cstdint>
#include <string>

namespace faultwell {

inline constexpr const char* kErrorProgId = "Faultwell.Error";
inline constexpr const char* kErrorClsid = "{A0059660-AFDB-436D-A779-6D7109CC94AB}";

class IError {
public:
    virtual ~IError() = default;
    virtual void ErrorHandler(std::int32_t ErrorCode, const std::string& theProjectName,
                              const std::string& theModule, const std::string& theRoutine,
                              const std::string& theDescription, std::int32_t theLineNumber,
                              const std::string& theContext, const std::string& theVersion) = 0;
    virtual std::string Action() const = 0;
};

}  // namespace faultwell
