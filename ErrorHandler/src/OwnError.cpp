#include "OwnError.h"

#include "ui/MessageBox.h"

namespace faultwell {

std::string ownErrorText(const char* module, const char* procedure, const CurrentError& failure) {
    std::string text = " has encountered a problem. We are sorry for the inconvenience.\r\n\r\n";
    text.append("Module: ").append(module).append("\r\n");
    text.append("Procedure: ").append(procedure).append("\r\n");
    text.append("Line Number: ").append(std::to_string(failure.line)).append("\r\n\r\n");
    text.append(failure.description).append(" (").append(std::to_string(failure.number)).append(")");
    return text;
}

void reportOwnError(const char* module, const char* procedure) {
    const CurrentError failure = currentError();
    ui::msgBox(ownErrorText(module, procedure, failure), ui::Buttons::OK, ui::Icon::Critical, "Application Error");
    throw VtError(kOwnErrorNumber, {}, {});
}

}  // namespace faultwell
