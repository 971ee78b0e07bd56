#pragma once
// A stand-in for Faultwell's Error class, for tests: it records every report
// and answers the next scripted action ("" once the script runs out, as
// Faultwell does by default). The tests link it and also create it by
// identifier, so both reach the same records.

#include <cstdint>
#include <string>
#include <vector>

namespace scripted_reporter {

struct Report {
    std::int32_t ErrorCode = 0;
    std::string theProjectName, theModule, theRoutine, theDescription;
    std::int32_t theLineNumber = 0;
    std::string theContext, theVersion;
};

/// Scripted as an action, makes ErrorHandler itself fail.
inline constexpr const char* kFailReport = "<fail the report>";

inline constexpr const char* kClsid = "{3C9D51E2-7A0B-4F86-B1D4-52E6A9C0F7B3}";

/// Registers the class under "Faultwell.Error" in the current classes root.
bool registerReporter();
void queueAction(const std::string& action);
/// Reports received and scripted actions left are cleared by reset().
const std::vector<Report>& reports();
void reset();

}  // namespace scripted_reporter
