#include "core/drawing/CadCurves.h"

#include "cad/model/Document.h"
#include "cad/model/Spline.h"
#include "core/numerics/clsCubicSpline.h"

#include <gtest/gtest.h>

TEST(CadCurves, SplinePolylinesShowTheProgramsOwnSplines) {
    Functions::useProgramSplinesInDrawings();
    const PointList pts{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    clsCubicSpline reference;
    reference.initialize(pts);
    const auto curve = cad::displayedPoints(cad::PolylineData{pts, 0, cad::SplineFlag::CubicSpline});
    ASSERT_GT(curve.size(), 10u);
    double tlow = 0.0, thigh = 0.0;
    reference.tRange(tlow, thigh);
    const std::size_t mid = (curve.size() - 1) / 2;
    const Point3 expected = reference.interpolate(tlow + (thigh - tlow) * static_cast<double>(mid) / static_cast<double>(curve.size() - 1));
    EXPECT_NEAR(curve[mid].x, expected.x, 1e-12);
    EXPECT_NEAR(curve[mid].y, expected.y, 1e-12);

    // a point repeated in a row, or a closed outline, draws without a fault
    const PointList repeated{{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}};
    for (auto flag : {cad::SplineFlag::CubicSpline, cad::SplineFlag::BSpline}) {
        EXPECT_NO_THROW(cad::displayedPoints(cad::PolylineData{repeated, 0, flag}));
        const auto loop = cad::displayedPoints(cad::PolylineData{pts, 1, flag});
        EXPECT_EQ(loop.front(), loop.back());
    }
    cad::setCurveEvaluators(nullptr, nullptr);
}
