#include "selftests/UnitTests.h"

#include "cad/model/Document.h"
#include "commands/CommandFramework.h"
#include "commands/DocumentCommands.h"
#include "commands/ViewCommands.h"
#include "core/numerics/clsCubicSpline.h"
#include "document/AppClass.h"
#include "selftests/SelfTestFiles.h"

#include <optional>
#include <string>
#include <vector>

namespace UnitTests {

namespace {

constexpr int kSamples = 100;     // intervals: 101 points
constexpr int kOverlayColor = 5;

/// The cubic spline through the polyline's vertices, sampled evenly in its parameter.
cad::PolylineData overlayFor(const cad::PolylineData& spline) {
    PointList vertices;
    for (const cad::Point& p : spline.vertices) vertices.push_back({p.x, p.y, p.z});
    clsCubicSpline curve;
    curve.initialize(vertices);
    double tmin = 0.0;
    double tmax = 0.0;
    curve.tRange(tmin, tmax);
    cad::PolylineData samples;
    for (int idx = 0; idx <= kSamples; ++idx) {
        const Point3 p = curve.interpolate(tmin + (tmax - tmin) * idx / kSamples);
        samples.vertices.push_back({p.x, p.y, p.z});
    }
    return samples;
}

}  // namespace

void runUnitTests() {
    Actions::resetCAD();
    if (Actions::promptForSave(true) == 2) return;
    const std::optional<int> overlays = testCubicSpline();
    if (!overlays) return Actions::writeLine("RUNUNITTESTS: 0 of 1 tests passed");
    Actions::writeLine("RUNUNITTESTS: 1 of 1 tests passed; compare the " + std::to_string(*overlays) +
                       " splines with the cubic splines drawn over them in colour 5");
}

std::optional<int> testCubicSpline() {
    Actions::resetCAD();
    if (!SelfTests::openUnnamedCopy(SelfTests::testDrawingPath("UnitTesting", "B-Spline Test.dxf"))) return std::nullopt;
    cad::Document& doc = Actions::activeDocument();
    std::optional<int> overlays = 0;
    try {
        // The overlays join the model space: take the splines first, so they are not walked.
        std::vector<cad::Entity*> splines;
        for (cad::Entity* e : doc.modelSpace().entities()) {
            const auto* pl = e->as<cad::PolylineData>();
            if (pl && pl->splineFlag != cad::SplineFlag::Straight) splines.push_back(e);
        }
        for (cad::Entity* e : splines) {
            e->change<cad::PolylineData>().splineFlag = cad::SplineFlag::CubicSpline;
            e->update();
            cad::Entity& overlay = doc.add(overlayFor(e->data<cad::PolylineData>()));
            overlay.changeCommon().color = kOverlayColor;
            overlay.update();
            ++*overlays;
        }
    } catch (const std::exception&) {
        Actions::writeLine("testCubicSpline: FAILED: " + SelfTests::currentFailure());
        overlays.reset();
    }
    Actions::zoomView("EXTENTS");
    Actions::zoomView("OUT");
    // The copy is left as if opened so: its history starts with the overlays drawn.
    doc.clearUndo();
    return overlays;
}

}  // namespace UnitTests
