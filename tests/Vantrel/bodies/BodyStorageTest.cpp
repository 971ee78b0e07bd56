#include "BodyFixture.h"
#include "DeletedHandle.h"
#include "PythonScript.h"
#include "TempFolder.h"

#include "document/XData.h"

namespace {

void expectSameOutline(const BodyOutline& a, const BodyOutline& b, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(a.points.size(), b.points.size());
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(a.points[i].x, b.points[i].x);
        EXPECT_DOUBLE_EQ(a.points[i].y, b.points[i].y);
    }
    EXPECT_EQ(a.outline != nullptr, b.outline != nullptr);
}

void expectSameBody(const clsBody& a, const clsBody& b) {
    EXPECT_EQ(a.ref_point, b.ref_point);
    EXPECT_DOUBLE_EQ(a.max_width, b.max_width);
    EXPECT_DOUBLE_EQ(a.max_height, b.max_height);
    EXPECT_DOUBLE_EQ(a.Length, b.Length);
    EXPECT_EQ(a.isSymmetric(), b.isSymmetric());
    expectSameOutline(a.side_upper, b.side_upper, "upper");
    expectSameOutline(a.side_lower, b.side_lower, "lower");
    expectSameOutline(a.top_stbd, b.top_stbd, "starboard");
    expectSameOutline(a.top_port, b.top_port, "port");
    ASSERT_EQ(a.getNFrontStations(), b.getNFrontStations());
    for (std::int32_t i = 0; i < a.getNFrontStations(); ++i) {
        EXPECT_DOUBLE_EQ(a.getFrontStation(i), b.getFrontStation(i));
        double s1[3] = {}, s2[3] = {};
        a.getShapeParams(i, s1[0], s1[1], s1[2]);
        b.getShapeParams(i, s2[0], s2[1], s2[2]);
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(s1[k], s2[k]);
        const PointList& p1 = *a.getFrontStationPoints(i);
        const PointList& p2 = *b.getFrontStationPoints(i);
        ASSERT_EQ(p1.size(), p2.size());
        for (std::size_t k = 0; k < p1.size(); ++k) {
            EXPECT_DOUBLE_EQ(p1[k].x, p2[k].x);
            EXPECT_DOUBLE_EQ(p1[k].y, p2[k].y);
        }
    }
}

}  // namespace

class BodyStorage : public BodyFixture {
protected:
    testing_support::TempFolder folder;
    cad::Document reopened;
};

TEST_F(BodyStorage, BodiesSavedToADrawingFileComeBackEqual) {
    clsBody fuselage, nacelle;
    shapedBody(fuselage, true);
    shapedBody(nacelle, false, 2.5, 0.4);
    fuselage.reshapeFrame(1, 0.3, 0.7, 0.4, 16);
    nacelle.reshapeFrame(2, 0.45, 0.55, 0.6, 32);
    XData x;
    fuselage.saveToFile("Fuselage.", x);
    nacelle.saveToFile("Nacelle2.", x);
    EXPECT_TRUE(x.isSet("Fuselage.topOutline"));
    EXPECT_FALSE(x.isSet("Fuselage.topPortOutline"));
    EXPECT_TRUE(x.isSet("Nacelle2.topStarboardOutline"));
    EXPECT_TRUE(x.isSet("Nacelle2.topShape4"));
    EXPECT_FALSE(x.isSet("Nacelle2.topShape5"));

    const std::string path = (folder.path() / "bodies.dxf").string();
    doc.saveAs(path);
    reopened.open(path);
    drawing d2;
    d2.mydoc = &reopened;
    d2.drawing_scale = 2.0;
    clsBody f2, n2;
    EXPECT_FALSE(f2.initializeFromFile(reopened, d2, "Fuselage.", x, drawing::fileVersion, true));
    EXPECT_FALSE(n2.initializeFromFile(reopened, d2, "Nacelle2.", x, drawing::fileVersion, false));
    expectSameBody(fuselage, f2);
    expectSameBody(nacelle, n2);
    EXPECT_EQ(f2.top_port.outline, nullptr);

    const std::string log = (folder.path() / "ezdxf.txt").string();
    const auto [rc, out] = testing_support::runPythonScript(BODY_TEST_SCRIPTS "/body_frames.py", {path}, log);
    ASSERT_EQ(rc, 0) << out;
    auto count = [&](const std::string& line) {
        std::size_t n = 0;
        for (std::size_t at = out.find(line + "\n"); at != std::string::npos; at = out.find(line + "\n", at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("FRONT-FUSELAGE 17 open mirror"), 3u) << out;
    EXPECT_EQ(count("FRONT-FUSELAGE 9 open mirror"), 1u) << out;
    EXPECT_EQ(count("FRONT-FUSELAGE 32 closed plain"), 4u) << out;
    EXPECT_EQ(count("TOP-FUSELAGE 5 open mirror"), 1u) << out;
    EXPECT_EQ(count("TOP-FUSELAGE 5 open plain"), 2u) << out;
    EXPECT_EQ(count("SIDE-FUSELAGE 5 open plain"), 4u) << out;
}

// Stations are stored to 15 digits and outlines to every digit: a tail frame comes back a
// digit past the outlines' end, where the side view's read-back must still find the tail.
TEST_F(BodyStorage, ATailFrameStoredPastTheOutlinesEndKeepsItsShape) {
    const double tail = std::nextafter(4.0, 0.0);   // stored as 4
    clsBody body;
    body.initialize(design(), Point3{}, 1.0, 1.2, tail, true);
    // A tail closed by a vertical step in both plan views, like a jet's nozzle.
    body.setSideView(PointList{{0, 0, 0}, {2, 0.6, 0}, {tail, 0.2, 0}, {tail, 0, 0}},
                     PointList{{0, 0, 0}, {2, -0.6, 0}, {tail, -0.2, 0}, {tail, 0, 0}});
    body.setTopView(PointList{{0, 0, 0}, {2, 0.5, 0}, {tail, 0.2, 0}, {tail, 0, 0}}, std::nullopt);
    body.createFrontView();
    const std::int32_t last = body.getNFrontStations() - 1;
    ASSERT_EQ(body.getFrontStation(last), tail);
    XData x;
    body.saveToFile("Fuselage.", x);
    EXPECT_EQ(x.getParam("Fuselage.station" + std::to_string(last + 1)), "4");

    const std::string path = (folder.path() / "tail.dxf").string();
    doc.saveAs(path);
    reopened.open(path);
    drawing d2;
    d2.mydoc = &reopened;
    d2.drawing_scale = 2.0;
    clsBody b2;
    ASSERT_FALSE(b2.initializeFromFile(reopened, d2, "Fuselage.", x, drawing::fileVersion, true));
    b2.resyncSideView();   // what opening a design does
    const BodyExtent end = bodytest::frameExtremes(*b2.getFrontStationPoints(last));
    EXPECT_NEAR(end.top, 0.2, 1e-12);
    EXPECT_NEAR(end.bottom, -0.2, 1e-12);
    EXPECT_NEAR(end.stbd, 0.2, 1e-12);
    expectSameBody(body, b2);
    EXPECT_NEAR(b2.wetted_area(), body.wetted_area(), 1e-12 * body.wetted_area());
}

TEST_F(BodyStorage, MissingKeysAndEntitiesMakeTheBodyIncomplete) {
    clsBody b;
    shapedBody(b, false);
    XData x;
    b.saveToFile("Nacelle1.", x);

    clsBody empty;
    EXPECT_TRUE(empty.initializeFromFile(doc, design(), "Nacelle9.", x, drawing::fileVersion, false));
    EXPECT_EQ(empty.ref_point, Point3{});
    EXPECT_EQ(empty.side_upper.outline, nullptr);
    EXPECT_EQ(empty.getNFrontStations(), 0);

    XData damaged = x;
    damaged.setParam("Nacelle1.frontOutline2", testing_support::deletedEntityHandle(doc));
    damaged.setParam("Nacelle1.topShape3", std::string(""));
    clsBody d;
    EXPECT_TRUE(d.initializeFromFile(doc, design(), "Nacelle1.", damaged, drawing::fileVersion, false));
    EXPECT_EQ(d.getNFrontStations(), 4);
    EXPECT_EQ(d.getFrontStationOutline(1), nullptr);
    EXPECT_TRUE(d.getFrontStationPoints(1)->empty());
    EXPECT_DOUBLE_EQ(d.getFrontStation(1), 2.0);
    double t = 0, bo = 0, h = 0;
    d.getShapeParams(2, t, bo, h);
    EXPECT_DOUBLE_EQ(t, 0.5);   // the sizing factor's default

    // a body without a port outline: incomplete for a nacelle, complete for the fuselage
    Macros::freeEntity(b.top_port.outline);
    XData noPort;
    b.saveToFile("Nacelle1.", noPort);
    EXPECT_FALSE(noPort.isSet("Nacelle1.topPortOutline"));
    clsBody n;
    EXPECT_TRUE(n.initializeFromFile(doc, design(), "Nacelle1.", noPort, drawing::fileVersion, false));
}
