#include "DeletedHandle.h"
#include "SurfaceFixture.h"
#include "WithLocale.h"

#include "cad/geom/Fillet.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "control_surfaces/PlainFlapAeroClass.h"
#include "control_surfaces/SlottedFlapAeroClass.h"
#include "control_surfaces/SplitFlapAeroClass.h"
#include "document/XData.h"
#include "lifting_surfaces/FlightConditionView.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kDeg = 0.017453292519943278;

using ControlSurfaces = SurfaceFixture;

// Rectangular unswept wing, semi-span 5 m and chord 1.5 m; a plain flap over the outer half,
// a quarter of the chord: areas by hand, increments from the flap model's hand values.
TEST_F(ControlSurfaces, RectangularWingGeometryAndIncrements) {
    auto ls = rectangularWing();
    auto cs = make(*ls, "Flaps", 0.5, 0.5, 0.25);
    EXPECT_NEAR(cs->affected_wing_area, 7.5, 1e-9);
    EXPECT_NEAR(cs->Area, 1.875, 1e-9);
    EXPECT_NEAR(cs->area_ratio, 0.5, 1e-9);
    EXPECT_NEAR(cs->mean_aero_chord, 0.25, 1e-9);
    const double leadingEdge = ls->ref_point.x - 0.25 * 1.5;
    EXPECT_NEAR(cs->Xcp, leadingEdge + 0.4375 * 1.5, 1e-9);
    EXPECT_NEAR(cs->delta_cl(20 * kDeg), 0.511391, 1e-6);
    EXPECT_NEAR(cs->delta_cl(-20 * kDeg), -0.511391, 1e-6);
    EXPECT_NEAR(cs->delta_cd(20 * kDeg), 0.0177095, 1e-7);
    EXPECT_NEAR(cs->delta_cm(20 * kDeg, ls->ref_point.x), -0.0958859, 1e-6);
    EXPECT_EQ(cs->delta_cl(0.0), 0.0);
    EXPECT_NEAR(cs->delta_cde(0.0), 0.0188107125 * 0.5, 1e-12);   // the drag slope at 0 is not 0

    auto half = make(*ls, "Flaps", 0.5, 0.5, 0.25, true, 0.5);
    EXPECT_NEAR(half->delta_cl(20 * kDeg), 0.300818, 1e-6);
    EXPECT_NEAR(half->delta_cle(20 * kDeg), 0.861781, 1e-6);
    // the moment slope is the lift slope's moment
    EXPECT_NEAR(half->delta_cme(20 * kDeg, 2.0), (2.0 - half->Xcp) / ls->Mac * half->delta_cle(20 * kDeg), 1e-12);
}

TEST_F(ControlSurfaces, HingeKindsAgreeOnOneTaperedSegmentAndDifferAcrossAKink) {
    auto tapered = surface({{2.0, 0.5, 6.0, 0.2}});
    auto cpc = make(*tapered, "Ailerons", 0.4, 0.5, 0.3, true);
    auto perp = make(*tapered, "Ailerons", 0.4, 0.5, 0.3, false);
    EXPECT_NEAR(perp->Area, cpc->Area, 1e-9);
    EXPECT_LT(cpc->Area, 0.5 * cpc->affected_wing_area);   // one half: ailerons are drawn on one side

    auto kinked = surface({{2.0, 1.0, 2.0, 0.0}, {2.0, 0.4, 3.0, 0.3}});
    auto cpc2 = make(*kinked, "Flaps", 0.2, 0.6, 0.3, true);
    auto perp2 = make(*kinked, "Flaps", 0.2, 0.6, 0.3, false);
    EXPECT_GT(std::abs(perp2->Area - cpc2->Area), 1e-3);
}

// Xcp is the chord-weighted mean of the centre of pressure over the band; checked
// against a midpoint-rule quadrature of the planform.
TEST_F(ControlSurfaces, CentreOfPressureMatchesQuadratureOnAKinkedWing) {
    auto ls = surface({{2.0, 0.8, 2.0, 0.1}, {1.6, 0.5, 3.0, 0.4}});
    for (bool cpc : {true, false}) {
        auto cs = make(*ls, "Flaps", 0.15, 0.7, 0.3, cpc, 1.0, 2, 1.2);
        const double hinge = 1.0 - cs->mean_chord;
        const double xHingePerp = ls->getPoint(cs->inboard_edge + cs->Span / 2, hinge, 0).x;
        const int n = 20000;
        double moment = 0.0, weight = 0.0;
        for (int i = 0; i < n; ++i) {
            const double s = cs->inboard_edge + (i + 0.5) / n * cs->Span;
            const double xle = ls->getPoint(s, 0.0, 0).x;
            const double xte = ls->getPoint(s, 1.0, 0).x;
            const double c = xte - xle;
            const double ratio = cpc ? cs->mean_chord : (xte - xHingePerp) / c;
            const double xcp = xle + c * cs->flap_aero->flapXcp(ratio, 1.2);
            moment += xcp * c;
            weight += c;
        }
        EXPECT_NEAR(cs->Xcp, moment / weight, 1e-5) << (cpc ? "constant percent" : "perpendicular");
    }
}

TEST_F(ControlSurfaces, OutlineHasAVertexAtEveryJointCrossed) {
    auto ls = surface({{2.0, 0.9, 2.0, 0.1}, {1.8, 0.8, 2.0, 0.2}, {1.44, 0.6, 2.0, 0.3}});
    struct Case { double ie, span; bool cpc; std::size_t vertices; };
    const Case cases[] = {{0.05, 0.2, true, 4}, {0.2, 0.3, true, 5}, {0.1, 0.8, true, 6}, {0.1, 0.8, false, 4}};
    for (const Case& c : cases) {
        auto cs = make(*ls, "Flaps", c.ie, c.span, 0.25, c.cpc);
        const PointList pts = outlinePoints(*cs);
        ASSERT_EQ(pts.size(), c.vertices) << c.ie << " " << c.span;
        EXPECT_FALSE(cs->outline->closed());
        EXPECT_EQ(cs->outline->layerName(), "TOP-AFTWING");
        // trailing edge at both ends, hinge line in between
        const Point3 te0 = ls->getPoint(c.ie, 1.0, 0);
        EXPECT_NEAR(pts.front().x, te0.x, 1e-9);
        EXPECT_NEAR(pts.front().y, te0.y, 1e-9);
        if (c.cpc) {
            for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
                double span_loc = 0, chord_loc = 0;
                ls->invGetPointTop({pts[i].x, pts[i].y, 0.0}, span_loc, chord_loc);
                EXPECT_NEAR(chord_loc, 0.75, 1e-6) << "vertex " << i;
            }
        } else {
            EXPECT_NEAR(pts[1].x, pts[2].x, 1e-12);
        }
    }
}

TEST_F(ControlSurfaces, OutlineLayerAndMirrorMark) {
    const auto mirrored = [](const ControlSurfaceClass& cs) {
        XData x;
        return x.readXData(*cs.outline->entity()) && x.getParam("Mirror") == "True";
    };
    auto wing = rectangularWing();
    auto flap = make(*wing, "Flaps", 0.2, 0.3, 0.25);
    EXPECT_TRUE(mirrored(*flap));
    auto oneSided = surface({{1.5, 1.0, 5.0, 0.0}}, false, false);
    EXPECT_FALSE(mirrored(*make(*oneSided, "Ailerons", 0.6, 0.3, 0.25)));

    auto fin = surface({{1.2, 0.6, 1.5, 0.5}}, true);
    fin->Twin = true;
    auto rudder = make(*fin, "Rudder", 0.0, 1.0, 0.35);
    EXPECT_EQ(rudder->outline->layerName(), "SIDE-VERTICALTAIL");
    EXPECT_FALSE(mirrored(*rudder));
    const PointList pts = outlinePoints(*rudder);
    const Point3 tip = fin->getPoint(1.0, 1.0, 0);
    EXPECT_NEAR(pts.back().x, tip.x, 1e-9);
    EXPECT_NEAR(pts.back().y, tip.z, 1e-9);   // the side view's second coordinate is z

    drawing.selected.clear();
    rudder->selectEntities("TOP");
    EXPECT_TRUE(drawing.selected.empty());
    rudder->selectEntities("SIDE");
    ASSERT_EQ(drawing.selected.size(), 1u);
    EXPECT_TRUE(rudder->hitTest(drawing.selected[0]));
    EXPECT_FALSE(rudder->hitTest("FFFF"));

    auto stab = make(*wing, "Stabilator", 0.0, 1.0, 1.0);
    EXPECT_EQ(stab->outline, nullptr);
    EXPECT_FALSE(stab->hitTest(drawing.selected[0]));
    EXPECT_EQ(stab->Area, 0.0);
}

TEST_F(ControlSurfaces, InitializeReadsTheTypeWordAndClampsTheBand) {
    auto ls = rectangularWing();
    struct Case { const char* word; std::int32_t code; bool symmetric; const char* name; };
    const Case cases[] = {{"Ailerons", 1, false, "Ailerons"}, {"ELEVONS", 8, true, "Elevons"},
                          {"rudder", 2, true, "Rudder"},      {"Flaperons", 6, true, "Flaperons"},
                          {"Delta", 0, true, "Unknown"},      {"", 0, true, "Unknown"}};
    std::int32_t lastHandle = 0;
    for (const Case& c : cases) {
        auto cs = make(*ls, c.word, 0.2, 0.3, 0.25);
        EXPECT_EQ(cs->cs_type(), c.code) << c.word;
        EXPECT_EQ(cs->Symmetric, c.symmetric) << c.word;
        EXPECT_EQ(cs->csType(), c.name) << c.word;
        EXPECT_GT(cs->handle(), lastHandle);
        lastHandle = cs->handle();
    }
    struct Clamp { double ie, span, chord, ieOut, spanOut, chordOut; };
    const Clamp clamps[] = {{1.2, 0.5, 0.25, 0.97, 0.03, 0.25}, {0.5, 0.8, 0.25, 0.5, 0.5, 0.25},
                            {-0.2, 0.5, 0.0, 0.0, 0.5, 0.03}, {0.1, 0.01, 1.5, 0.1, 0.03, 1.0}};
    for (const Clamp& c : clamps) {
        auto cs = make(*ls, "Flaps", c.ie, c.span, c.chord);
        EXPECT_NEAR(cs->inboard_edge, c.ieOut, 1e-12);
        EXPECT_NEAR(cs->Span, c.spanOut, 1e-12);
        EXPECT_NEAR(cs->mean_chord, c.chordOut, 1e-12);
    }
    struct Model { std::int16_t in, stored; };
    for (const Model m : {Model{0, 1}, Model{5, 1}, Model{1, 1}, Model{2, 2}, Model{3, 3}}) {
        auto cs = make(*ls, "Flaps", 0.2, 0.3, 0.25, true, 1.0, m.in);
        EXPECT_EQ(cs->flap_type, m.stored);
        const IFlapAero* model = cs->flap_aero.get();
        EXPECT_EQ(m.stored == 3, dynamic_cast<const SplitFlapAeroClass*>(model) != nullptr);
        EXPECT_EQ(m.stored == 2, dynamic_cast<const SlottedFlapAeroClass*>(model) != nullptr);
        EXPECT_EQ(m.stored == 1, dynamic_cast<const PlainFlapAeroClass*>(model) != nullptr);
    }
}

TEST_F(ControlSurfaces, FuselageClearanceKeepsTheOutboardEnd) {
    auto ls = rectangularWing();
    struct Case { double fuselageWidth; bool check; double ie, span; };
    const Case cases[] = {{1.0, true, 0.12, 0.83}, {0.5, true, 0.05, 0.9}, {1.0, false, 0.05, 0.9}};
    for (const Case& c : cases) {
        drawing.fuselageFullWidth = c.fuselageWidth;   // half-width 0.1 and 0.05 of the semi-span
        ControlSurfaceClass cs;
        cs.initialize(*ls, "Flaps", 0.9, 0.05, 0.25, 1.0, true, c.check, 1, 1.0);
        EXPECT_NEAR(cs.inboard_edge, c.ie, 1e-12) << c.fuselageWidth << c.check;
        EXPECT_NEAR(cs.Span, c.span, 1e-12) << c.fuselageWidth << c.check;
    }
}

// A stored file turns coupling 0 and an extension up to 1 into 1.0; a new control surface
// made with them must compute as it will after being saved and opened again.
TEST_F(ControlSurfaces, NewControlSurfaceComputesAsItWillAfterReopening) {
    auto ls = rectangularWing();
    auto cs = make(*ls, "Flaps", 0.5, 0.5, 0.25, true, 0.0, 2, 0.6);
    EXPECT_EQ(cs->Coupling(), 1.0);
    EXPECT_EQ(cs->extended_chord_ratio, 1.0);
    EXPECT_NE(cs->delta_cl(20 * kDeg), 0.0);
}

TEST_F(ControlSurfaces, SavedAndReadBackAlike) {
    auto ls = rectangularWing();
    auto cs = make(*ls, "Flaps", 0.3, 0.5, 0.3, false, -0.8, 2, 1.25);
    XData x;
    cs->saveToFile(x);
    ControlSurfaceClass back;
    back.initializeFromFile(cs->handle(), *ls, drawing.doc, drawing.held, x, 20050101);
    EXPECT_EQ(back.cs_type(), cs->cs_type());
    EXPECT_EQ(back.handle(), cs->handle());
    EXPECT_DOUBLE_EQ(back.Span, cs->Span);
    EXPECT_DOUBLE_EQ(back.inboard_edge, cs->inboard_edge);
    EXPECT_DOUBLE_EQ(back.mean_chord, cs->mean_chord);
    EXPECT_EQ(back.constant_percent_chord, cs->constant_percent_chord);
    EXPECT_EQ(back.Symmetric, cs->Symmetric);
    EXPECT_DOUBLE_EQ(back.Coupling(), -0.8);
    EXPECT_EQ(back.flap_type, 2);
    EXPECT_DOUBLE_EQ(back.extended_chord_ratio, 1.25);
    ASSERT_NE(back.outline, nullptr);
    EXPECT_EQ(back.outline->handle(), cs->outline->handle());
    EXPECT_NEAR(back.Area, cs->Area, 1e-12);
    EXPECT_NEAR(back.Xcp, cs->Xcp, 1e-12);
    EXPECT_NEAR(back.delta_cl(0.3), cs->delta_cl(0.3), 1e-12);
    EXPECT_NEAR(back.delta_cme(0.3, 2.0), cs->delta_cme(0.3, 2.0), 1e-12);

    auto stab = make(*ls, "Stabilator", 0.0, 1.0, 1.0);
    XData xs;
    stab->saveToFile(xs);
    EXPECT_FALSE(xs.isSet("CS" + std::to_string(stab->handle()) + ".outline"));
}

TEST_F(ControlSurfaces, OlderFilesLoadByTheirRules) {
    auto ls = rectangularWing();
    const std::string deleted = testing_support::deletedEntityHandle(drawing.doc);
    struct Case { const char* name; std::vector<std::pair<const char*, const char*>> keys;
                  double coupling, ext; std::int16_t flapType; bool slotted; bool outline; };
    const Case cases[] = {
        {"no coupling, type or extension", {}, 1.0, 1.0, 0, false, false},
        {"coupling 0", {{"coupling", "0"}}, 1.0, 1.0, 0, false, false},
        {"coupling -1", {{"coupling", "-1"}}, -1.0, 1.0, 0, false, false},
        {"extension 0.5", {{"extendedChordRatio", "0.5"}}, 1.0, 1.0, 0, false, false},
        {"extension 1.3, slotted", {{"extendedChordRatio", "1.3"}, {"flapType", "2"}}, 1.0, 1.3, 2, true, false},
        {"flap type 5", {{"flapType", "5"}}, 1.0, 1.0, 0, false, false},
        {"outline deleted from the drawing", {{"outline", deleted.c_str()}}, 1.0, 1.0, 0, false, false},
    };
    for (const Case& c : cases) {
        XData x;
        x.setParam("CS7.csType", 4);
        x.setParam("CS7.span", 0.4);
        x.setParam("CS7.inboardEdge", 0.2);
        x.setParam("CS7.meanChord", 0.3);
        x.setParam("CS7.constantPercentChord", true);
        for (const auto& [key, value] : c.keys) x.setParam(std::string("CS7.") + key, std::string(value));
        ControlSurfaceClass cs;
        cs.initializeFromFile(7, *ls, drawing.doc, drawing.held, x, 20050101);
        EXPECT_EQ(cs.Coupling(), c.coupling) << c.name;
        EXPECT_EQ(cs.extended_chord_ratio, c.ext) << c.name;
        EXPECT_EQ(cs.flap_type, c.flapType) << c.name;
        EXPECT_EQ(dynamic_cast<const SlottedFlapAeroClass*>(cs.flap_aero.get()) != nullptr, c.slotted) << c.name;
        EXPECT_EQ(cs.outline != nullptr, c.outline) << c.name;
        EXPECT_NEAR(cs.affected_wing_area, 0.4 * 15.0, 1e-9) << c.name;
    }
    // read as stored: neither clamped nor redrawn
    XData x;
    x.setParam("CS8.csType", 1);
    x.setParam("CS8.span", 0.01);
    x.setParam("CS8.meanChord", 1.4);
    ControlSurfaceClass raw;
    raw.initializeFromFile(8, *ls, drawing.doc, drawing.held, x, 20050101);
    EXPECT_EQ(raw.Span, 0.01);
    EXPECT_EQ(raw.mean_chord, 1.4);
    EXPECT_EQ(raw.outline, nullptr);

    // files up to July 2002 hold numbers in the user's locale
    {
        testing_support::WithLocale german("de_DE");
        XData old;
        old.setParam("CS5.csType", 3);
        old.setParam("CS5.span", std::string("0,4"));
        old.setParam("CS5.inboardEdge", std::string("0,25"));
        old.setParam("CS5.meanChord", std::string("0,3"));
        ControlSurfaceClass cs;
        cs.initializeFromFile(5, *ls, drawing.doc, drawing.held, old, 20020600);
        EXPECT_EQ(cs.csType(), "Elevator");
        EXPECT_DOUBLE_EQ(cs.Span, 0.4);
        EXPECT_DOUBLE_EQ(cs.inboard_edge, 0.25);
        EXPECT_DOUBLE_EQ(cs.mean_chord, 0.3);
        EXPECT_EQ(cs.Coupling(), 1.0);
        EXPECT_EQ(cs.flap_type, 0);
    }

    XData noType;
    noType.setParam("CS9.span", 0.4);
    ControlSurfaceClass broken;
    EXPECT_THROW(broken.initializeFromFile(9, *ls, drawing.doc, drawing.held, noType, 20050101), VtError);
}

TEST_F(ControlSurfaces, EditedOutlineIsReadBack) {
    auto ls = rectangularWing();
    auto cs = make(*ls, "Flaps", 0.2, 0.4, 0.25);
    // drag the inboard trailing-edge vertex further in: the band grows, the chord stays
    PointList pts = outlinePoints(*cs);
    pts[0].y = 0.5;   // 0.1 of the semi-span
    cs->outline->coordinates(pts);
    cs->resyncTopView();
    EXPECT_NEAR(cs->inboard_edge, 0.1, 1e-9);
    EXPECT_NEAR(cs->Span, 0.5, 1e-9);
    EXPECT_NEAR(cs->mean_chord, 0.25, 1e-9);
    // move the hinge forward: a deeper chord
    pts = outlinePoints(*cs);
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) pts[i].x -= 0.15;
    cs->outline->coordinates(pts);
    cs->resyncTopView();
    EXPECT_NEAR(cs->mean_chord, 0.35, 1e-9);
    // an outline cut down to two vertices keeps the members and is redrawn
    pts = outlinePoints(*cs);
    const std::string cut = cs->outline->handle();
    cs->outline->coordinates(PointList{pts.front(), pts.back()});
    cs->resyncTopView();
    EXPECT_NEAR(cs->mean_chord, 0.35, 1e-9);
    EXPECT_NEAR(cs->inboard_edge, 0.1, 1e-9);
    EXPECT_EQ(outlinePoints(*cs).size(), 4u);
    EXPECT_TRUE(std::isfinite(cs->Xcp));
    EXPECT_EQ(drawing.unread, std::vector<std::string>{cut + ": it has 2 corners, where it takes 4"});
}

// A vertex added along an edge, and the corners rounded, leave the band and the chord as drawn:
// once the vertex halfway along the trailing edge's way to the hinge counted as a hinge point.
TEST_F(ControlSurfaces, AVertexOnAnEdgeOrRoundedCornersKeepTheBand) {
    auto ls = rectangularWing();
    auto cs = make(*ls, "Flaps", 0.2, 0.4, 0.25);
    for (const bool rounded : {false, true}) {
        SCOPED_TRACE(rounded ? "rounded" : "a vertex added");
        cad::Entity* e = cs->outline->entity();
        e->invalidate();
        cad::PolylineData& line = e->change<cad::PolylineData>();
        if (rounded) {
            EXPECT_EQ(cad::geom::filletAllVertices(line, 0.05), 2);
        } else {
            const Point3 a = line.vertices[0], b = line.vertices[1];
            line.vertices.insert(line.vertices.begin() + 1, Point3{(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
        }
        e->update();
        cs->resyncTopView();
        EXPECT_NEAR(cs->inboard_edge, 0.2, 1e-12);
        EXPECT_NEAR(cs->Span, 0.4, 1e-12);
        EXPECT_NEAR(cs->mean_chord, 0.25, 1e-12);
    }
    EXPECT_TRUE(drawing.unread.empty());
}

// A rudder on a swept, tapered fin is edited in the side view, where the outline's second
// coordinate is z; the hinge vertices are put where the surface itself places 55 % chord.
TEST_F(ControlSurfaces, RudderOutlineIsReadBackFromTheSideView) {
    auto fin = surface({{1.2, 0.6, 1.5, 0.5}}, true);
    auto rudder = make(*fin, "Rudder", 0.2, 0.5, 0.35);
    const auto sidePoint = [&](double span, double chord) {
        const Point3 p = fin->getPoint(span, chord, 0);
        return Point3{p.x, p.z, 0.0};
    };
    PointList pts = outlinePoints(*rudder);
    ASSERT_EQ(pts.size(), 4u);
    pts[0] = sidePoint(0.1, 1.0);
    pts[1] = sidePoint(0.1, 0.55);
    pts[2] = sidePoint(0.9, 0.55);
    pts[3] = sidePoint(0.9, 1.0);
    rudder->outline->coordinates(pts);

    rudder->resyncTopView();   // not its view: only redrawn, nothing read
    EXPECT_NEAR(rudder->inboard_edge, 0.2, 1e-12);
    EXPECT_NEAR(rudder->Span, 0.5, 1e-12);
    EXPECT_NEAR(rudder->mean_chord, 0.35, 1e-12);

    rudder->outline->coordinates(pts);
    rudder->resyncSideView();
    EXPECT_NEAR(rudder->inboard_edge, 0.1, 1e-9);
    EXPECT_NEAR(rudder->Span, 0.8, 1e-9);
    EXPECT_NEAR(rudder->mean_chord, 0.45, 1e-9);
    EXPECT_EQ(rudder->outline->layerName(), "SIDE-VERTICALTAIL");
    const PointList redrawn = outlinePoints(*rudder);
    ASSERT_EQ(redrawn.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(redrawn[i].x, pts[i].x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(redrawn[i].y, pts[i].y, 1e-9) << "vertex " << i;
    }
}

// Only its surface ends a control surface, and never inside one of the control surface's own
// calls: its own Delete (the call every other component leaves the design by) erases the outline
// and leaves the object whole in its slot; the surface takes it off and hands it over alive.
TEST_F(ControlSurfaces, ItsSurfaceTakesAControlSurfaceOffItsOwnDeleteOnlyErasesTheOutline) {
    auto ls = rectangularWing();
    ls->inboard_cs = make(*ls, "Flaps", 0.1, 0.3, 0.25);
    ls->outboard_cs = make(*ls, "Ailerons", 0.6, 0.35, 0.25);
    auto* outboard = dynamic_cast<ControlSurfaceClass*>(ls->outboard_cs.get());
    const std::string outlineHandle = outboard->outline->handle();

    IComponent& component = *outboard;
    component.Delete();
    EXPECT_EQ(outboard->outline, nullptr);
    EXPECT_EQ(drawing.doc.findEntity(outlineHandle), nullptr);
    EXPECT_EQ(ls->outboard_cs.get(), outboard);
    EXPECT_EQ(outboard->csType(), "Ailerons");

    outboard->update();   // drawn again: still on its surface
    ASSERT_NE(outboard->outline, nullptr);
    const std::string redrawn = outboard->outline->handle();
    std::unique_ptr<IControlSurface> handedBack = ls->takeControlSurface(outboard);
    EXPECT_EQ(handedBack.get(), outboard);
    EXPECT_EQ(ls->outboard_cs, nullptr);
    EXPECT_NE(ls->inboard_cs, nullptr);
    EXPECT_EQ(outboard->outline, nullptr);
    EXPECT_EQ(drawing.doc.findEntity(redrawn), nullptr);
    EXPECT_TRUE(outboard->canDelete());
    EXPECT_EQ(ls->takeControlSurface(outboard), nullptr);   // no longer its own
    EXPECT_EQ(ls->takeControlSurface(nullptr), nullptr);
    EXPECT_NE(ls->inboard_cs, nullptr);
}

}  // namespace

namespace {

// Drives a stabilator to the stall angle of its surface on the side of the elevator's sign.
TEST_F(ControlSurfaces, StabilatorIsDrivenToItsStallAngleInTenSteps) {
    auto tail = rectangularWing();
    tail->inboard_cs = make(*tail, "Stabilator", 0.0, 1.0, 1.0);
    const IControlSurface& stab = *tail->inboard_cs;
    for (double start : {0.05, 0.0}) {
        FlightCondition fc;
        fc.Altitude = 0.0;
        fc.Airspeed = 40.0;
        fc.Pitch = 0.02;
        fc.update();
        fc.elevator = start;
        const std::int32_t index = fc.fc_index;
        stab.findMaxStabDeflection(fc);
        EXPECT_EQ(fc.fc_index, index + 10) << start;
        const double aClmax = tail->lsAlphaClmax(fc.M, fc.reynoldsNumber(tail->Mac));
        const double target = start > 0.0 ? aClmax : -aClmax;   // exactly 0 goes the negative way
        EXPECT_NEAR(tail->lsAlpha(FlightConditionView(fc)), target, 1e-4) << start;
    }
}

}  // namespace
