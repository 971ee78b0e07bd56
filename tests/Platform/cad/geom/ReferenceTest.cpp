// Our geometry against ezdxf's math module, which works the same cases out independently.
#include "cad/geom/Edit.h"
#include "cad/geom/Fillet.h"
#include "cad/geom/Pieces.h"
#include "cad/geom/Snap.h"
#include "cad/geom/SpatialIndex.h"
#include "cad/model/Document.h"

#include "PythonScript.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <sstream>

using namespace cad;
using namespace cad::geom;

namespace {

// Runs the script and gathers its output by name: the first word of a line is the key, and the
// numbers after it are appended until a field isn't a number. A name without numbers makes no
// entry. A failed run is only recorded here, and whatever it printed is still parsed.
std::map<std::string, std::vector<double>> reference() {
    testing_support::TempFolder folder;
    const auto run = testing_support::runPythonScript(CAD_TEST_SCRIPTS "/geometry_reference.py", {}, folder.path() / "out.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    std::map<std::string, std::vector<double>> values;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        for (double v; fields >> v;) values[name].push_back(v);
    }
    return values;
}

}  // namespace

TEST(CadGeomReference, AgreesWithEzdxfMath) {
    const auto ref = reference();
    // The checks below look up six names; too short an output ends the test here, before ref.at
    // would throw.
    ASSERT_EQ(ref.size(), 6u);
    Document doc;

    const Entity& line = doc.add(LineData{{0, 0, 0}, {10, 0, 0}});
    const Entity& edge = doc.add(LineData{{4, -1, 0}, {4, 1, 0}});
    // The pick at x = 8 lies beyond the edge at x = 4, so the right-hand part goes and the line's
    // new end is the crossing.
    const auto trimmed = trim(line, {&edge}, {8, 0, 0});
    ASSERT_TRUE(trimmed);
    EXPECT_NEAR(std::get<LineData>(trimmed->front()).end.x, ref.at("line_line")[0], 1e-12);

    EXPECT_NEAR(tangentLength(1.0, std::numbers::pi / 3), ref.at("tangent_length_60")[0], 1e-12);
    EXPECT_NEAR(bulgeOf(std::numbers::pi / 2), ref.at("bulge_90")[0], 1e-12);

    doc.add(CircleData{{5, 0, 0}, 3});
    const auto& t = ref.at("tangents");
    // The tangent points come as x, y pairs in one flat list. From (0,0) to this circle they are
    // (3.2, 2.4) and (3.2, -2.4). The cursor is set about 0.07 off each, within the reach of 0.2,
    // so handing the cursor back would not pass.
    for (int i = 0; i < 2; ++i) {
        const Point want{t[2 * i], t[2 * i + 1], 0};
        const auto hit = findSnap(SpatialIndex().near(doc.modelSpace(), want, 0.2), want + Point{0.05, 0.05, 0},
                                  Point{0, 0, 0}, SnapTangent, 0.2);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.x, want.x, 1e-12);
        EXPECT_NEAR(hit->point.y, want.y, 1e-12);
    }

    const Entity& shortLine = doc.add(LineData{{0, 0, 0}, {2, 0, 0}});
    const Entity& boundary = doc.add(CircleData{{10, 0, 0}, 2});
    // The circle crosses the line's axis at x = 8 and x = 12, so the reference also settles where
    // an extension from x = 2 stops.
    const auto longer = extend(shortLine, {&boundary}, {2, 0, 0});
    ASSERT_TRUE(longer);
    EXPECT_NEAR(std::get<LineData>(*longer).end.x, ref.at("extend_to_circle")[0], 1e-12);

    // The bulges have opposite signs: on this counter-clockwise outline 0.5 swells the right side
    // outwards and adds area, while -0.3 bends the left side inwards and takes some off.
    const Entity& bulged =
        doc.add(PolylineData{{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, 1, SplineFlag::Straight, {0, 0.5, 0, -0.3}});
    EXPECT_NEAR(bulged.length(), ref.at("bulged_polyline")[0], 1e-6);
    EXPECT_NEAR(bulged.area(), ref.at("bulged_polyline")[1], 1e-6);
}
