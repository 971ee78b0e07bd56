#pragma once
// Points XDG_CONFIG_HOME at a fresh temporary folder for one test, so the
// registry and settings stores start empty and never touch the user's own.

#include "TempFolder.h"
#include "WithEnvironmentVariable.h"

#include <gtest/gtest.h>

namespace testing_support {

class TempConfigHome {
public:
    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    TempFolder m_folder;   // made before the variable points at it, removed after it is put back
    WithEnvironmentVariable m_variable{"XDG_CONFIG_HOME", m_folder.path().string()};
};

/// A fixture that gives every test its own empty configuration folder.
class WithTempConfigHome : public ::testing::Test {
protected:
    TempConfigHome configHome;
};

}  // namespace testing_support
