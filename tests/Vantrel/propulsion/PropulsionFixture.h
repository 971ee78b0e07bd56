#pragma once
// What the propulsion tests share: the application object with the shipped
// airfoils (the propeller blades need "3C10"), a recorder of message boxes and
// the exact unit definitions the tests check against.

#include "TempConfigHome.h"
#include "LiftingLine/IAirfoilList.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace propulsion_test {

constexpr double HP = 745.69987158227022;   // W: 550 ft lbf/s
constexpr double PI = 3.14159265358979;     // the program's own constant
constexpr double INCH = 0.0254;

class PropulsionFixture : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        ASSERT_EQ(app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
    }
    ui::MessageBoxRecorder boxes;
    AppClass app;
};

}  // namespace propulsion_test
