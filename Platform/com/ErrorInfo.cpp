#include "com/ErrorInfo.h"

#include <utility>

namespace com {

namespace {

// In the one shared library every server and client loads, so both see the same text.
thread_local std::string t_errorInfo;

}  // namespace

void setErrorInfo(std::string description) { t_errorInfo = std::move(description); }

std::string takeErrorInfo() { return std::exchange(t_errorInfo, {}); }

}  // namespace com
