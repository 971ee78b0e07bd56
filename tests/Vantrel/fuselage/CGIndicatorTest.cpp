// The side view's cg and neutral-point markers and the cg range, read back by ezdxf.
#include "CyclicBlocksFormat.h"
#include "FuselageFixture.h"
#include "PythonScript.h"
#include "TempFolder.h"

#include "cad/model/Document.h"
#include "core/errors/VtError.h"
#include "core/files/Paths.h"
#include "document/DrawingExtensions.h"
#include "document/XData.h"
#include "ui/MessageBoxRecorder.h"

#include <functional>
#include <vector>

class CGIndicator : public FuselageFixture {
protected:
    void SetUp() override {
        FuselageFixture::SetUp();
        saved = drawingExtensions();
        drawingExtensions().gross_weight_cg = [](drawing&, double& w, double& cg) {
            w = 1000.0;
            cg = 2.2;
        };
        drawingExtensions().calcCGLimits = [this](drawing&, double& fwd, double& aft, double& np) {
            fwd = forward;
            aft = 2.6;
            np = 3.0;
        };
        fus.initializeDefaults(design(), {0, 0, 0});
    }
    void TearDown() override { drawingExtensions() = saved; }
    std::string report(const std::string& name) {
        const std::string path = (folder.path() / name).string();
        doc.saveAs(path);
        const auto run = testing_support::runPythonScript(
            FUSELAGE_TEST_SCRIPTS "/cg_indicator.py",
            {path, Paths::getFullPath("Blocks", "CGIndicator.dxf"), Paths::getFullPath("Blocks", "NPIndicator.dxf")},
            folder.path() / "log.txt");
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }
    DrawingExtensions saved;
    double forward = 2.0;
    FuselageClass fus;
    testing_support::TempFolder folder;
};

TEST_F(CGIndicator, MarkersAndRangeOnTheirLockedLayer) {
    design().drawing_scale = 1.0;
    fus.updateCGIndicator();
    const std::string out = report("one.dxf");
    EXPECT_NE(out.find("layer flags 4"), std::string::npos) << out;   // locked
    EXPECT_NE(out.find("insert CGIndicator 1 1 at 2.2 0"), std::string::npos) << out;
    EXPECT_NE(out.find("insert NPIndicator 1 1 at 3 0"), std::string::npos) << out;
    EXPECT_NE(out.find("polyline closed 1 (2, -0.05) (2, 0.05) (2.6, 0.05) (2.6, -0.05)"), std::string::npos) << out;
    EXPECT_NE(out.find("marker CGIndicator.dxf errors 0 kinds LINE,LWPOLYLINE"), std::string::npos) << out;
    EXPECT_NE(out.find("marker NPIndicator.dxf errors 0 kinds LINE,LWPOLYLINE"), std::string::npos) << out;
}

TEST_F(CGIndicator, ADamagedMarkerDrawingIsNamedOnceAndTheRestIsDrawn) {
    ui::MessageBoxRecorder boxes;
    design().drawing_scale = 1.0;
    {
        const testing_support::CyclicBlocksFormat damaged;
        fus.updateCGIndicator();
        fus.updateCGIndicator();   // a later update does not tell again
    }
    ASSERT_EQ(boxes.shown().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(boxes.shown()[i].text, "A marker of the side view cannot be drawn: The drawing \"" +
                                             Paths::getFullPath("Blocks", i == 0 ? "CGIndicator.dxf" : "NPIndicator.dxf") +
                                             "\" is damaged: its block \"Loop\" inserts itself.");
        EXPECT_EQ(boxes.shown()[i].title, "Vantrel Warning");
    }
    const std::string out = report("damaged.dxf");
    EXPECT_EQ(out.find("insert CGIndicator"), std::string::npos) << out;
    EXPECT_NE(out.find("polyline closed 1 (2, -0.05) (2, 0.05) (2.6, 0.05) (2.6, -0.05)"), std::string::npos) << out;
}

TEST_F(CGIndicator, AtTwoDrawingUnitsPerMetreEveryCoordinateDoubles) {
    design().drawing_scale = 2.0;
    fus.updateCGIndicator();
    const std::string out = report("two.dxf");
    EXPECT_NE(out.find("insert CGIndicator 2 2 at 4.4 0"), std::string::npos) << out;
    EXPECT_NE(out.find("polyline closed 1 (4, -0.1) (4, 0.1) (5.2, 0.1) (5.2, -0.1)"), std::string::npos) << out;
}

TEST_F(CGIndicator, UpdatesKeepTheirEntitiesAndWhatElseLiesOnTheLayer) {
    fus.updateCGIndicator();
    const std::string h1 = fus.cgIndicator()->handle(), h2 = fus.cgLimitsOutline()->handle(),
                      h3 = fus.npIndicator()->handle();
    EXPECT_EQ(onLayer(doc, FuselageClass::cgLayer), 3u);
    // a line the user drew on the layer and a copy of the marker are no markers of the design's
    doc.layers().change(FuselageClass::cgLayer).locked = 0;
    cad::Entity& line = doc.add(cad::LineData{{0, 0, 0}, {1, 1, 0}});
    line.setLayer(FuselageClass::cgLayer);
    const std::string copy = doc.addCopy(*fus.cgIndicator()->entity()).handleText();
    fus.updateCGIndicator();
    EXPECT_EQ(onLayer(doc, FuselageClass::cgLayer), 5u);
    EXPECT_NE(doc.findEntity(line.handleText()), nullptr);
    EXPECT_NE(doc.findEntity(copy), nullptr);
    EXPECT_EQ(fus.cgIndicator()->handle(), h1);
    EXPECT_EQ(fus.cgLimitsOutline()->handle(), h2);
    EXPECT_EQ(fus.npIndicator()->handle(), h3);
    EXPECT_NE(doc.layers().find(FuselageClass::cgLayer)->locked, 0);

    // no range: no rectangle; a range again: a new one
    forward = 2.6;
    fus.updateCGIndicator();
    EXPECT_EQ(fus.cgLimitsOutline(), nullptr);
    EXPECT_EQ(onLayer(doc, FuselageClass::cgLayer), 4u);
    forward = 2.0;
    fus.updateCGIndicator();
    ASSERT_NE(fus.cgLimitsOutline(), nullptr);
    EXPECT_NE(fus.cgLimitsOutline()->handle(), h2);

    // the markers are kept with the design and found again
    XData x;
    fus.saveToFile(x);
    EXPECT_EQ(x.getParam("Fuselage.sideCGIndicator"), h1);
    FuselageClass back;
    back.initializeFromFile(doc, design(), x, drawing::fileVersion);
    ASSERT_NE(back.cgIndicator(), nullptr);
    EXPECT_EQ(back.cgIndicator()->handle(), h1);
    EXPECT_FALSE(back.hitTest(h1));   // the markers are not the body's
}

// A design read with a marker's link lost (a damaged file) draws it anew in place of the one it
// left, not beside it; a copy of that marker stays.
TEST_F(CGIndicator, AMarkerWhoseLinkWasLostIsReplacedAndACopyOfItStays) {
    fus.updateCGIndicator();
    const std::string lost = fus.cgIndicator()->handle();
    doc.layers().change(FuselageClass::cgLayer).locked = 0;
    const std::string copy = doc.addCopy(*fus.cgIndicator()->entity()).handleText();
    XData x;
    fus.saveToFile(x);
    x.setParam("Fuselage.sideCGIndicator", "");
    FuselageClass back;
    back.initializeFromFile(doc, design(), x, drawing::fileVersion);
    back.updateCGIndicator();
    back.updateCGIndicator();   // replaced once
    EXPECT_EQ(doc.findEntity(lost), nullptr);
    EXPECT_NE(doc.findEntity(copy), nullptr);
    ASSERT_NE(back.cgIndicator(), nullptr);
    EXPECT_EQ(onLayer(doc, FuselageClass::cgLayer), 4u);
}

TEST_F(CGIndicator, AMissingMarkerDrawingDrawsNothingAndSaysNothing) {
    // without a reader no drawing file loads, as when the marker files are missing
    cad::DrawingFormat* const format = cad::drawingFormat();
    cad::setDrawingFormat(nullptr);
    EXPECT_NO_THROW(fus.updateCGIndicator());
    EXPECT_NO_THROW(fus.updateCGIndicator());
    cad::setDrawingFormat(format);
    EXPECT_EQ(onLayer(doc, FuselageClass::cgLayer), 1u);   // the range alone
    EXPECT_TRUE(boxes.shown().empty());

    // nothing stored for the markers, so the next opening draws them
    XData x;
    fus.saveToFile(x);
    EXPECT_FALSE(x.isSet("Fuselage.sideCGIndicator"));
    EXPECT_FALSE(x.isSet("Fuselage.sideNPIndicator"));
    EXPECT_TRUE(x.isSet("Fuselage.sideCGLimitsOutline"));
    FuselageClass back;
    back.initializeFromFile(doc, design(), x, drawing::fileVersion);
    back.updateCGIndicator();
    EXPECT_EQ(onLayer(doc, FuselageClass::cgLayer), 3u);
    ASSERT_NE(back.cgIndicator(), nullptr);
    EXPECT_TRUE(back.cgIndicator()->valid());
}

TEST_F(CGIndicator, ADesignThatCannotBeWeighedLeavesTheMarkersWhereTheyWere) {
    design().drawing_scale = 1.0;
    fus.updateCGIndicator();
    const auto before = fus.cgIndicator()->insertionPoint();
    ASSERT_TRUE(before);
    // As a surface edited to no thickness weighs: the weight methods divide by zero.
    drawingExtensions().gross_weight_cg = [](drawing&, double&, double&) {
        throw VtError(vtErrBadArgument, "WeightEstimationCessna.liftingSurfaceWeightCessna", "Division by zero");
    };
    EXPECT_NO_THROW(fus.updateCGIndicator());
    EXPECT_EQ(onLayer(doc, FuselageClass::cgLayer), 3u);
    ASSERT_TRUE(fus.cgIndicator()->insertionPoint());
    EXPECT_EQ(fus.cgIndicator()->insertionPoint()->x, before->x);
}
