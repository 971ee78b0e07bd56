#include "PythonScript.h"
#include "SurfaceFakes.h"
#include "TempConfigHome.h"
#include "TempFolder.h"
#include "WingWithControls.h"
#include "LiftingLine/IAirfoilList.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/Mirroring.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace {

class ControlSurfaceDesign : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        cad::dxf::install();
        installLiftingSurfaces();
        ASSERT_EQ(app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
    }
    void TearDown() override { componentFactories() = m_saved; }

    ComponentFactories m_saved = componentFactories();
    ui::MessageBoxRecorder boxes;
    cad::Document doc;
    cad::Document reopened;
    AppClass app;
};

const ControlSurfaceClass& controlOf(const std::unique_ptr<IControlSurface>& cs) {
    const auto* own = dynamic_cast<const ControlSurfaceClass*>(cs.get());
    if (!own) throw std::runtime_error("no control surface");
    return *own;
}

TEST_F(ControlSurfaceDesign, WingWithAileronsAndFlapSavesAndReopensAlike) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "design.dxf").string();
    app.newDrawing(doc);
    drawing& d = *app.current_drawing();
    d.params.GrossWeight = 1000.0;   // a design with a wing is weighed from its gross weight
    LiftingSurfaceClass& w = addWingWithFlapAndAilerons(d, 1.15);
    Mirroring::updateMirrorObjects(&doc);
    const ControlSurfaceClass& f1 = controlOf(w.inboard_cs);
    const ControlSurfaceClass& a1 = controlOf(w.outboard_cs);
    struct Kept { double Span, inboard_edge, mean_chord, Area, Xcp, cl, cd, cm; };
    const auto keep = [](const ControlSurfaceClass& cs) {
        return Kept{cs.Span, cs.inboard_edge, cs.mean_chord, cs.Area, cs.Xcp,
                    cs.delta_cl(0.3), cs.delta_cd(0.3), cs.delta_cm(0.3, 2.0)};
    };
    const Kept flapBefore = keep(f1), aileronsBefore = keep(a1);
    doc.saveAs(path);   // the save event reads the view back: both outlines are drawn anew
    const std::string savedOutlines[] = {f1.outline->handle(), a1.outline->handle()};

    reopened.open(path);
    ASSERT_TRUE(app.fileOpened(reopened));
    drawing& r = *app.current_drawing();
    ASSERT_EQ(r.wings.size(), 1u);
    LiftingSurfaceClass& w2 = *LiftingSurfaceComponent::surfaceOf(r.wings[0].get());
    ASSERT_TRUE(w2.inboard_cs && w2.outboard_cs);
    const ControlSurfaceClass& f2 = controlOf(w2.inboard_cs);
    const ControlSurfaceClass& a2 = controlOf(w2.outboard_cs);
    EXPECT_EQ(f2.csType(), "Flaps");
    EXPECT_EQ(a2.csType(), "Ailerons");
    EXPECT_EQ(f2.flap_type, 2);
    EXPECT_DOUBLE_EQ(f2.extended_chord_ratio, 1.15);
    EXPECT_DOUBLE_EQ(a2.Coupling(), -1.0);
    EXPECT_FALSE(a2.constant_percent_chord);
    for (const auto& [b, after] : {std::pair{flapBefore, keep(f2)}, std::pair{aileronsBefore, keep(a2)}}) {
        EXPECT_NEAR(after.Span, b.Span, 1e-12);
        EXPECT_NEAR(after.inboard_edge, b.inboard_edge, 1e-12);
        EXPECT_NEAR(after.mean_chord, b.mean_chord, 1e-12);
        EXPECT_NEAR(after.Area, b.Area, 1e-9);
        EXPECT_NEAR(after.Xcp, b.Xcp, 1e-9);
        EXPECT_NEAR(after.cl, b.cl, 1e-9);
        EXPECT_NEAR(after.cd, b.cd, 1e-9);
        EXPECT_NEAR(after.cm, b.cm, 1e-9);
    }
    // the surface's lift carries the flap increment at the flap deflection
    fake::FlightCondition clean;
    clean.pitch = fake::deg(3.0);
    fake::FlightCondition flapsDown = clean;
    flapsDown.flaps = fake::deg(20.0);
    EXPECT_NEAR(w2.monoCl(flapsDown) - w2.monoCl(clean), f2.delta_cl(fake::deg(20.0)), 1e-12);
    EXPECT_GT(f2.delta_cl(fake::deg(20.0)), 0.0);

    // another reader sees both outlines, each marked for its mirror image
    const std::string log = (folder.path() / "ezdxf.txt").string();
    const auto [rc, out] =
        testing_support::runPythonScript(CONTROL_SURFACE_TEST_SCRIPTS "/control_surface_outlines.py", {path}, log);
    EXPECT_EQ(rc, 0) << out;
    for (const std::string& handle : savedOutlines)
        EXPECT_NE(out.find("outline " + handle + " TOP-AFTWING vertices 4 mirror True\n"), std::string::npos) << out;
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
