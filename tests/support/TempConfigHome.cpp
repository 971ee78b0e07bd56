#include "TempConfigHome.h"

#include <cstdlib>

namespace testing_support {

TempConfigHome::TempConfigHome() {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_previous = old;
    ::setenv("XDG_CONFIG_HOME", m_folder.path().c_str(), 1);
}

TempConfigHome::~TempConfigHome() {
    if (m_previous) ::setenv("XDG_CONFIG_HOME", m_previous->c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace testing_support
