#pragma once
// Points XDG_CONFIG_HOME at a fresh temporary folder for one test, so the
// registry and settings stores start empty and never touch the user's own.

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace testing_support {

class TempConfigHome {
public:
    TempConfigHome();
    ~TempConfigHome();
    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    TempFolder m_folder;
    std::optional<std::string> m_previous;
};

/// A fixture that gives every test its own empty configuration folder.
class WithTempConfigHome : public ::testing::Test {
protected:
    TempConfigHome configHome;
};

}  // namespace testing_support
