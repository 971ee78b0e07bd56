#include "lifting_surfaces/SectionCalls.h"

#include "LiftingLine/AirfoilList.h"
#include "core/errors/VtError.h"

#include "AirfoilFiles.h"
#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(SectionCalls, ASectionWithoutUsableDataIsAnErrorNamingIt) {
    testing_support::TempFolder folder;
    testing_support::writeFile(folder.path() / "Airfoils", "GA-1 missing.dat ga1.dxf\nN0012 0012.dat 0012.dxf\n");
    testing_support::writeFile(folder.path() / "0012.dat",
                               murvane_test::dataFileText({{1e6, 0.0, {-5.0, 5.0}, [](double a) { return 0.1 * a; }}}));
    murvane::AirfoilList list;
    ASSERT_EQ(list.initialize(folder.path().string(), "Airfoils"), com::S_OK);
    std::shared_ptr<murvane::IAirfoil> missing, good;
    ASSERT_EQ(list.Item(murvane::Variant::fromText("GA-1"), &missing), com::S_OK);
    ASSERT_EQ(list.Item(murvane::Variant::fromText("N0012"), &good), com::S_OK);

    EXPECT_NEAR(section_calls::value(good.get(), &murvane::IAirfoil::Cl, 0.0, 0.0, 1e6, "test"), 0.0, 1e-12);
    const struct {
        murvane::IAirfoil* section;
        double M;
    } cases[] = {{missing.get(), 0.2}, {good.get(), -0.3}};
    for (const auto& c : cases) {
        try {
            section_calls::value(c.section, &murvane::IAirfoil::Cl, 0.0, c.M, 1e6, "LiftingSurfaceClass.Cl");
            ADD_FAILURE() << "answered";
        } catch (const VtError& e) {
            EXPECT_EQ(e.source(), "LiftingSurfaceClass.Cl");
            const std::string name = c.section == missing.get() ? "\"GA-1\"" : "\"N0012\"";
            EXPECT_NE(e.description().find(name), std::string::npos) << e.description();
        }
    }
}

}  // namespace
