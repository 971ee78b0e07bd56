#include "PythonScript.h"
#include "TempConfigHome.h"
#include "TempFolder.h"
#include "LiftingLine/IAirfoilList.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "core/files/Paths.h"
#include "document/AppClass.h"
#include "document/Mirroring.h"
#include "document/drawing.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

class SurfaceDesign : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        cad::dxf::install();
        installLiftingSurfaces();
        ASSERT_EQ(app.airfoils()->initialize(Paths::getFullPath("Airfoils", ""), "Airfoils"), com::S_OK);
    }
    void TearDown() override { componentFactories() = m_saved; }

    std::shared_ptr<LiftingSurfaceComponent> add(drawing& d) {
        auto c = std::make_shared<LiftingSurfaceComponent>();
        c->attach(d);
        d.wings.push_back(c);
        return c;
    }
    static LiftingSurfaceClass& surfaceAt(drawing& d, std::size_t i) {
        LiftingSurfaceClass* ls = LiftingSurfaceComponent::surfaceOf(d.wings.at(i).get());
        if (!ls) throw std::runtime_error("not a lifting surface");
        return *ls;
    }

    ComponentFactories m_saved = componentFactories();
    ui::MessageBoxRecorder boxes;
    cad::Document doc;   // outlives the application object and its designs
    cad::Document reopened;
    AppClass app;
};

}  // namespace

TEST_F(SurfaceDesign, WingAndTailsSaveReopenAndReadBack) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "design.dxf").string();
    app.newDrawing(doc);
    drawing& d = *app.current_drawing();
    d.params.GrossWeight = 1000.0;   // a design with a wing is weighed from its gross weight

    auto wing = add(d);
    LiftingSurfaceClass& w = wing->surface;
    w.initialize_wing(*w.mydocument, {2, 0, 0.5}, "Low Wing", 0, 0, 10.0, 1.75, "AFTWING", "", nullptr);
    // Three panels: the outer two swept and raised.
    w.nSegments(3);
    for (int i = 0; i < 3; ++i) {
        LiftingSurfaceSegment& s = *w.segment(i);
        s.root_section = s.tip_section = w.segment(0)->root_section;
        s.semi_span = 5.0 / 3;
        s.root_chord = 2.0 - 0.2 * i;
        s.taper_ratio = 0.9;
        s.Dihedral = 0.05 * i;
        s.Sweep = 0.02 * i;
    }
    w.update();
    auto ht = add(d);
    ht->surface.initialize_ht(*ht->surface.mydocument, {8, 0, 0.6}, "T Tail", 0, 0, 4.0, 0.8, 0.0);
    auto vt = add(d);
    vt->surface.initialize_vt(*vt->surface.mydocument, {8, 0, 0.6}, "", 0, 0, 1.5, 1.0, false);
    Mirroring::updateMirrorObjects(&doc);
    EXPECT_TRUE(boxes.shown().empty());

    const std::int32_t wingHandle = w.ls_handle;
    doc.saveAs(path);   // the save event reads the current view back, then stores the set
    const std::string fin = vt->surface.side_outline->handle();

    reopened.open(path);
    ASSERT_TRUE(app.fileOpened(reopened));
    ASSERT_TRUE(app.current_drawing());
    drawing& r = *app.current_drawing();
    ASSERT_EQ(r.wings.size(), 3u);
    LiftingSurfaceClass& w2 = surfaceAt(r, 0);
    EXPECT_EQ(w2.ls_handle, wingHandle);
    EXPECT_EQ(w2.ls_name, "Main Wing");
    ASSERT_EQ(w2.nSegments(), 3);
    EXPECT_NEAR(w2.segment(2)->Dihedral, 0.1, 1e-12);
    EXPECT_NEAR(w2.Span, w.Span, 1e-9);
    ASSERT_TRUE(w2.top_block1);
    // Opening shows the side view, read back first: the other views are drawn anew.
    EXPECT_EQ(w2.top_block1->entity()->data<cad::InsertData>().blockName, "WingTopView" + std::to_string(wingHandle));
    EXPECT_FALSE(w2.side_outline || w2.side_block1->entity()->data<cad::InsertData>().blockName.str().starts_with("Wing"));
    LiftingSurfaceClass& fin2 = surfaceAt(r, 2);
    EXPECT_EQ(fin2.ls_type, "VERTICALTAIL");
    ASSERT_TRUE(fin2.side_outline);
    EXPECT_EQ(fin2.side_outline->handle(), fin);
    EXPECT_EQ(r.refWing, r.wings[0]);

    // The user drags the fin's tip up by 0.5 m in the side view; the design reads it back.
    PointList pts = fin2.side_outline->coordinates();
    pts[1].y += 0.5 * r.drawing_scale;
    pts[2].y += 0.5 * r.drawing_scale;
    fin2.side_outline->coordinates(pts);
    r.setView("SIDE");
    r.resyncViews(nullptr);
    EXPECT_NEAR(fin2.segment(0)->semi_span, 2.0, 1e-9);
    EXPECT_NEAR(w2.Span, w.Span, 1e-9);   // the wing's side view is its sections, read back unchanged

    // Another reader sees the view blocks, their references and the mirror marks.
    const std::string log = (folder.path() / "ezdxf.txt").string();
    const auto [rc, out] = testing_support::runPythonScript(SURFACE_TEST_SCRIPTS "/surface_views.py", {path}, log);
    EXPECT_EQ(rc, 0) << out;
    const std::string h = std::to_string(wingHandle);
    // The wing lies flat: its side view shows sections, so it has no side block.
    for (const std::string& line : {"block WingTopView" + h + " vertices 8 closed True",
                                    "block WingFrontView" + h + " vertices 8 closed True",
                                    "insert WingTopView" + h + " layer TOP-AFTWING",
                                    "insert WingFrontView" + h + " layer FRONT-AFTWING", std::string("mirror INSERT TOP-AFTWING"),
                                    std::string("mirror LWPOLYLINE TOP-HORIZTAIL"), std::string("mirror LWPOLYLINE FRONT-HORIZTAIL")})
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(out.find("mirror LWPOLYLINE SIDE"), std::string::npos) << out;
    EXPECT_EQ(out.find("block WingSideView"), std::string::npos) << out;
}
