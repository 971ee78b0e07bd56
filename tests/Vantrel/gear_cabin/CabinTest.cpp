#include "CyclicBlocksFormat.h"
#include "DeletedHandle.h"
#include "GearCabinFixture.h"
#include "cad/model/Document.h"
#include "core/drawing/CadLookup.h"
#include "core/errors/VtError.h"
#include "core/files/Paths.h"
#include "document/XData.h"
#include "factors/SizingFactorsList.h"
#include "gear_cabin/CabinClass.h"

#include <cmath>
#include <numeric>

using namespace gear_cabin_test;

namespace {

class Cabin : public GearCabinFixture {
protected:
    CabinClass& cabin() { return dynamic_cast<CabinClass&>(*d->Cabin); }
    /// A cabin set up without seats at ref, then laid out by update.
    CabinClass& laidOut(std::int32_t seats, std::int32_t across, Point3 ref = {1.0, 0.2, 0.5}, double height = 1.2,
                        double cargo = 20.0) {
        CabinClass& c = cabin();
        c.initialize(*d, ref, 1.0, height, 2.0, 0, 0, "Enclosed Cabin", 77.0, cargo);
        c.update(seats, across);
        return c;
    }
    static Point3 at(const std::unique_ptr<vtlBlockInsert>& symbol) {
        EXPECT_TRUE(symbol && symbol->insertionPoint());
        return symbol && symbol->insertionPoint() ? *symbol->insertionPoint() : Point3{};
    }
};

}  // namespace

TEST_F(Cabin, UpdateSizesTheCabinFromTheFactors) {
    const struct {
        std::int32_t seats, across, rows;
        double width, length;   // m
    } cases[] = {
        {4, 2, 2, 44 * INCH, 33 * INCH + 50 * INCH + 0.61},
        {2, 2, 1, 44 * INCH, 1.88},
        {3, 3, 1, 66 * INCH, 1.88},
        {11, 4, 3, 88 * INCH, 2 * 33 * INCH + 50 * INCH + 0.61},
        {0, 2, 0, 44 * INCH, 1.0418},   // no rows: one pitch less than one row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seats) + " at " + std::to_string(c.across));
        CabinClass& cab = laidOut(c.seats, c.across);
        EXPECT_EQ(cab.nRows(), c.rows);
        EXPECT_NEAR(cab.Width, c.width, 1e-9);
        EXPECT_NEAR(cab.Length, c.length, 1e-9);
        EXPECT_EQ(cab.seatCount(), c.seats);
    }
    EXPECT_NEAR(laidOut(4, 2).Width, 1.1176, 1e-12);
    EXPECT_NEAR(laidOut(4, 2).Length, 2.7182, 1e-12);
}

// The size a change of seats lays out is the size the read-back of the drawn seats gives, with
// and without cargo (whose baggage space only cargo takes): the next look changes nothing.
TEST_F(Cabin, TheSeatsLaidOutReadBackAsTheSizeTheyWereGiven) {
    for (const double cargo : {0.0, 20.0}) {
        SCOPED_TRACE(cargo);
        CabinClass& cab = laidOut(4, 2, {1.0, 0.0, 0.5}, sf().cabin_height(), cargo);
        EXPECT_NEAR(cab.Length, 33 * INCH + 50 * INCH + (cargo > 0 ? 0.61 : 0.0), 1e-9);
        const double width = cab.Width, height = cab.Height, length = cab.Length;
        cab.recalcExtent();
        EXPECT_NEAR(cab.Width, width, 1e-9);
        EXPECT_NEAR(cab.Height, height, 1e-9);
        EXPECT_NEAR(cab.Length, length, 1e-9);
    }
}

TEST_F(Cabin, SeatsFillRowsFromTheFrontEachRowCentred) {
    const SizingFactorsList& f = sf();
    const double p = f.seat_width() + f.seat_sep();
    const Point3 ref{1.0, 0.2, 0.5};
    const double height = 1.2;
    const struct {
        std::int32_t seats, across;
        double dscale;
    } cases[] = {{5, 2, 1.0}, {3, 3, 1.0}, {4, 1, 1.0}, {7, 3, 2.0}, {1, 1, 39.37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seats) + " at " + std::to_string(c.across));
        d->drawing_scale = c.dscale;
        CabinClass& cab = laidOut(c.seats, c.across, ref, height);
        const std::int32_t rows = (c.seats + c.across - 1) / c.across;
        ASSERT_EQ(cab.nRows(), rows);
        for (std::int32_t row = 0; row < rows; ++row) {
            const std::int32_t first = row * c.across, last = std::min(c.seats, first + c.across);
            double offsets = 0.0;
            for (std::int32_t i = first; i < last; ++i) {
                const Point3 seat = *cab.seatPos(i + 1);
                EXPECT_NEAR(seat.x, ref.x + f.front_seat_pitch() + row * f.rear_seat_pitch(), 1e-9);
                EXPECT_NEAR(seat.z, ref.z - height / 2 + f.seat_cushion_height(), 1e-9);
                if (i > first) {
                    EXPECT_NEAR(seat.y - cab.seatPos(i)->y, p, 1e-9);   // p apart across the row
                }
                offsets += seat.y - ref.y;
                const auto n = static_cast<std::size_t>(i);
                // The other views show the same seat; a row covers itself from the side, rows each other from the front.
                EXPECT_NEAR(at(cab.front_view_seats[n]).x, -seat.y * c.dscale, 1e-9);
                EXPECT_NEAR(at(cab.side_view_seats[n]).x, seat.x * c.dscale, 1e-9);
                EXPECT_NEAR(at(cab.side_view_seats[n]).y, seat.z * c.dscale, 1e-9);
                EXPECT_NEAR(cab.top_view_seats[n]->Xscale(), INCH * c.dscale, 1e-12);
                EXPECT_EQ(cab.top_view_seats[n]->layerName(), "TOP-CABIN");
            }
            EXPECT_NEAR(offsets, 0.0, 1e-9);   // symmetric about the centre line, a short last row too
        }
        EXPECT_FALSE(cab.seatPos(0));
        EXPECT_FALSE(cab.seatPos(c.seats + 1));
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Cabin, AnUnchangedUpdateRedrawsNothingAndABadCountIsRefused) {
    CabinClass& cab = laidOut(4, 2);
    const std::string handle = cab.top_view_seats[0]->handle();
    cab.Width = 3.0;
    cab.update(4, 2);
    EXPECT_EQ(cab.top_view_seats[0]->handle(), handle);
    EXPECT_EQ(cab.Width, 3.0);

    for (const auto& [n, a] : {std::pair{40000, 2}, {-1, 2}, {4, 70000}}) {
        boxes.clear();
        cab.update(n, a);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Vantrel");
        EXPECT_EQ(cab.seats, 4);
        EXPECT_EQ(cab.top_view_seats[0]->handle(), handle);
    }

    cab.update(0, 2);   // the seats go from the drawing
    EXPECT_EQ(doc.findEntity(handle), nullptr);
    EXPECT_EQ(cab.nRows(), 0);
}

TEST_F(Cabin, LoadsOfOccupantsAndCargo) {
    CabinClass& cab = laidOut(3, 2);
    cab.passenger_weight = 77.0;
    cab.seat_ref_points = {{1.5, -0.3, 0}, {1.5, 0.3, 0}, {2.3, 0, 0}};
    cab.ref_point.x = 1.0;
    cab.Length = 2.0;

    EXPECT_NEAR(cab.weight_passengers(), 231.0, 1e-12);
    EXPECT_NEAR(cab.cg_passengers(), 1.66507, 5e-6);
    double load = 0, arm = 0;
    cab.calcFixedLoadsAndMomentArms(load, arm);
    EXPECT_EQ(load, 77.0);
    EXPECT_NEAR(arm, 1.3984, 1e-12);

    std::vector<double> loads(4, -1.0), arms(4, -1.0);
    cab.calcVariableLoadsAndMomentArms(loads, arms);
    EXPECT_EQ(loads, (std::vector<double>{77.0, 77.0, 20.0, -1.0}));   // seat 1, seat 2, cargo; the rest untouched
    EXPECT_NEAR(arms[0], 1.3984, 1e-12);
    EXPECT_NEAR(arms[1], 2.1984, 1e-12);
    EXPECT_NEAR(arms[2], (1.0 + 2.0 + 2.3) / 2, 1e-12);   // between the last row and the aft end
    EXPECT_EQ(arms[3], -1.0);

    std::vector<double> shortLoads(2, -1.0), shortArms(3, -1.0);
    try {
        cab.calcVariableLoadsAndMomentArms(shortLoads, shortArms);
        ADD_FAILURE() << "no bounds error";
    } catch (const VtError& e) {
        EXPECT_EQ(e.number(), vtErrBadArgument);
        EXPECT_EQ(e.source(), "CabinClass:calcVariableLoadsAndMomentArms");
        EXPECT_EQ(e.description(), "Bounds error on arguments, arrays must be properly dimensioned prior to call");
    }
    EXPECT_EQ(shortLoads, (std::vector<double>{-1.0, -1.0}));

    const Point3 eye = cab.pilotEye();
    EXPECT_NEAR(eye.x, 1.5 - 5 * INCH, 1e-12);
    EXPECT_NEAR(eye.y, -0.3, 1e-12);
    EXPECT_NEAR(eye.z, 32.5 * INCH, 1e-12);

    cab.passenger_weight = 0.0;
    EXPECT_EQ(cab.cg_passengers(), 0.0);
}

TEST_F(Cabin, WithoutItsSeatDrawingsEachSeatStillStandsWhereTheLayoutPutsIt) {
    // without a reader no drawing file loads, as when the seat drawings are missing
    cad::DrawingFormat* const format = cad::drawingFormat();
    cad::setDrawingFormat(nullptr);
    CabinClass& cab = laidOut(7, 3);
    cab.update(5, 2);
    cad::setDrawingFormat(format);
    const std::vector<Point3> layout = cab.seat_ref_points;
    const double cg = cab.cg_passengers();

    // one message per drawing of the seats
    ASSERT_EQ(boxes.shown().size(), 2u);
    for (const auto& box : boxes.shown()) {
        EXPECT_EQ(box.text, "Error seat block files \"Seat\" not found.");
        EXPECT_EQ(box.title, "Vantrel Error");
    }

    // the same seats drawn stand on the same reference points
    cab.update(0, 0);
    cab.update(5, 2);
    EXPECT_EQ(boxes.shown().size(), 2u);
    ASSERT_EQ(cab.seat_ref_points.size(), layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i) {
        EXPECT_NEAR(layout[i].x, cab.seat_ref_points[i].x, 1e-12) << "seat " << i;
        EXPECT_NEAR(layout[i].y, cab.seat_ref_points[i].y, 1e-12) << "seat " << i;
        EXPECT_NEAR(layout[i].z, cab.seat_ref_points[i].z, 1e-12) << "seat " << i;
    }
    EXPECT_NEAR(cab.cg_passengers(), cg, 1e-12);   // the loads could be weighed all along
}

TEST_F(Cabin, DamagedSeatDrawingsAreNamedAsDamageAndTheSeatsStillStand) {
    std::vector<Point3> standing;
    {
        const testing_support::CyclicBlocksFormat damaged;
        standing = laidOut(3, 2).seat_ref_points;
    }
    // the side view names the top view's drawing, the front view its own
    ASSERT_EQ(boxes.shown().size(), 2u);
    for (const auto& [box, view] : {std::pair{boxes.shown()[0], "TopView"}, std::pair{boxes.shown()[1], "FrontView"}}) {
        EXPECT_EQ(box.text, "Error seat block files \"Seat\" cannot be used: The drawing \"" +
                                Paths::getFullPath("Blocks", std::string("Seat") + view + ".dxf") +
                                "\" is damaged: its block \"Loop\" inserts itself.");
        EXPECT_EQ(box.title, "Vantrel Error");
    }
    EXPECT_EQ(d->mydoc->findBlock("SeatTopView"), nullptr);   // nothing of the drawing was copied
    EXPECT_EQ(d->mydoc->findBlock("Loop"), nullptr);

    // drawn from sound drawings, the seats stand where they stood without them
    CabinClass& cab = laidOut(3, 2);
    EXPECT_EQ(boxes.shown().size(), 2u);
    ASSERT_EQ(cab.seat_ref_points.size(), standing.size());
    for (std::size_t i = 0; i < standing.size(); ++i) {
        EXPECT_NEAR(cab.seat_ref_points[i].x, standing[i].x, 1e-12) << i;
        EXPECT_NEAR(cab.seat_ref_points[i].y, standing[i].y, 1e-12) << i;
    }
}

TEST_F(Cabin, WithoutSeatsTheCabinTakesTheFuselagesExtentAndCarriesOnlyCargo) {
    CabinClass& cab = laidOut(0, 0);
    fuselage->ref = {0.2, 0, 0.1};
    fuselage->width = 1.3;
    fuselage->height = 1.4;
    fuselage->length = 7.5;
    cab.recalcExtent();
    EXPECT_EQ(cab.ref_point, fuselage->ref);
    EXPECT_EQ(cab.Width, 1.3);
    EXPECT_EQ(cab.Height, 1.4);
    EXPECT_EQ(cab.Length, 7.5);
    EXPECT_EQ(cab.front_seat_pitch, sf().front_seat_pitch());

    EXPECT_EQ(cab.weight_passengers(), 0.0);
    EXPECT_EQ(cab.cg_passengers(), 0.0);
    EXPECT_NEAR(cab.cg_cargo(), 0.2 + 7.5 / 2, 1e-12);
    std::vector<double> none;
    cab.calcVariableLoadsAndMomentArms(none, none);   // nothing to fill, not even the cargo
    const Point3 eye = cab.pilotEye();
    EXPECT_NEAR(eye.x, 0.2 - 5 * INCH, 1e-12);
    EXPECT_NEAR(eye.z, 0.1 + 32.5 * INCH, 1e-12);
}

TEST_F(Cabin, ExtentFollowsTheSeats) {
    const SizingFactorsList& f = sf();
    CabinClass& cab = laidOut(6, 2);
    // Rows 0.8382 m apart, seats moved about freely.
    cab.seat_ref_points = {{2.0, -0.3, 0.1}, {2.0, 0.3, 0.1}, {2.8382, -0.35, 0.1},
                           {2.8382, 0.3, 0.2}, {3.6764, -0.3, 0.1}, {3.6764, 0.3, 0.1}};
    cab.weight_cargo = 0.0;
    cab.recalcExtent();
    EXPECT_NEAR(cab.rear_seat_pitch, 0.8382, 1e-12);
    EXPECT_NEAR(cab.front_seat_pitch, f.front_seat_pitch(), 1e-12);
    EXPECT_NEAR(cab.ref_point.x, 2.0 - f.front_seat_pitch(), 1e-12);
    EXPECT_NEAR(cab.ref_point.y, -0.025, 1e-12);
    EXPECT_NEAR(cab.Height, f.cabin_height() + 0.1, 1e-12);
    EXPECT_NEAR(cab.ref_point.z, cab.Height / 2 + 0.1 - f.seat_cushion_height(), 1e-12);
    EXPECT_NEAR(cab.Width, 0.65 + 22 * INCH, 1e-12);   // the outer seats 0.65 m apart, a seat and two wall gaps
    EXPECT_NEAR(cab.Length, 3.6764 - 2.0 + f.front_seat_pitch(), 1e-12);
    cab.weight_cargo = 1.0;
    cab.recalcExtent();
    EXPECT_NEAR(cab.Length, 3.6764 - 2.0 + f.front_seat_pitch() + f.baggage_space(), 1e-12);
}

TEST_F(Cabin, ADraggedSeatDragsItsOtherViews) {
    const double s = 2.0;
    d->drawing_scale = s;
    const struct {
        const char* view;
        int symbol;          // 0 top, 1 side, 2 front
        double a, b;         // the drag in drawing units
        Point3 seatMove;     // m
        Point3 topMove, sideMove, frontMove;   // drawing units
    } cases[] = {
        {"TOP", 0, 0.4, 0.2, {0.2, 0.1, 0}, {0.4, 0.2, 0}, {0.4, 0, 0}, {-0.2, 0, 0}},
        {"SIDE", 1, 0.0, 0.3, {0, 0, 0.15}, {0, 0, 0}, {0, 0.3, 0}, {0, 0.3, 0}},
        {"FRONT", 2, 0.4, 0.2, {0, -0.2, 0.1}, {0, -0.4, 0}, {0, 0.2, 0}, {0.4, 0.2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        CabinClass& cab = laidOut(4, 2);
        const Point3 seat = cab.seat_ref_points[3];
        std::unique_ptr<vtlBlockInsert>* symbols[] = {&cab.top_view_seats[3], &cab.side_view_seats[3],
                                                      &cab.front_view_seats[3]};
        const Point3 before[] = {at(*symbols[0]), at(*symbols[1]), at(*symbols[2])};
        const Point3 dragged = before[c.symbol];
        (*symbols[c.symbol])->insertionPoint({dragged.x + c.a, dragged.y + c.b, 0});
        if (c.symbol == 0) cab.resyncTopView();
        if (c.symbol == 1) cab.resyncSideView();
        if (c.symbol == 2) cab.resyncFrontView();
        const Point3 moved = cab.seat_ref_points[3];
        EXPECT_NEAR(moved.x - seat.x, c.seatMove.x, 1e-9);
        EXPECT_NEAR(moved.y - seat.y, c.seatMove.y, 1e-9);
        EXPECT_NEAR(moved.z - seat.z, c.seatMove.z, 1e-9);
        const Point3 moves[] = {c.topMove, c.sideMove, c.frontMove};
        for (int v = 0; v < 3; ++v) {
            EXPECT_NEAR(at(*symbols[v]).x - before[v].x, moves[v].x, 1e-9) << v;
            EXPECT_NEAR(at(*symbols[v]).y - before[v].y, moves[v].y, 1e-9) << v;
        }
        // The cabin's extent follows the seats.
        EXPECT_NEAR(cab.ref_point.x, std::min(cab.seat_ref_points[0].x, moved.x) - sf().front_seat_pitch(), 1e-9);
    }
}

TEST_F(Cabin, SavedSeatsOpenAsTheyStand) {
    CabinClass& cab = laidOut(3, 2);
    XData x;
    cab.saveToFile(x);
    const std::vector<std::string> seatKeys{"Cabin.sideViewSeat0", "Cabin.topViewSeat0", "Cabin.frontViewSeat0",
                                            "Cabin.sideViewSeat1", "Cabin.topViewSeat1", "Cabin.frontViewSeat1",
                                            "Cabin.sideViewSeat2", "Cabin.topViewSeat2", "Cabin.frontViewSeat2"};
    for (const std::string& k : seatKeys) EXPECT_TRUE(x.isSet(k)) << k;
    EXPECT_FALSE(x.isSet("Cabin.topOutline"));
    EXPECT_EQ(x.getParam("Cabin.enclosure"), "Enclosed Cabin");

    CabinClass back;
    back.initializeFromFile(doc, *d, x, drawing::fileVersion);
    EXPECT_EQ(back.seats, 3);
    EXPECT_EQ(back.seats_across, 2);
    EXPECT_EQ(back.top_view_seats[2]->handle(), cab.top_view_seats[2]->handle());   // bound, not drawn anew
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(back.seat_ref_points[i].x, cab.seat_ref_points[i].x, 1e-9);
        EXPECT_NEAR(back.seat_ref_points[i].y, cab.seat_ref_points[i].y, 1e-9);
        EXPECT_NEAR(back.seat_ref_points[i].z, cab.seat_ref_points[i].z, 1e-9);
    }
    EXPECT_EQ(back.passenger_weight, 77.0);
    EXPECT_EQ(back.weight_cargo, 20.0);
    EXPECT_EQ(back.Width, cab.Width);
}

TEST_F(Cabin, OlderOrDamagedFilesAreLaidOutAnew) {
    const SizingFactorsList& f = sf();
    d->params.PassengerWeight = 85.0;
    d->params.Cargo = 12.0;
    const std::string deleted = testing_support::deletedEntityHandle(doc);
    const struct {
        const char* what;
        std::int32_t version;
        std::vector<std::pair<std::string, std::string>> keys;
        std::int32_t seats, across;
        double passenger, cargo;
    } cases[] = {
        {"a file without a version: rows, and the design's weights", 0,
         {{"seatsAcross", "2"}, {"rows", "2"}, {"passengerWeight", "70"}}, 4, 2, 85.0, 12.0},
        {"a file of one symbol per row", 20040400,
         {{"seatsAcross", "3"}, {"rows", "1"}, {"passengerWeight", "70"}}, 3, 3, 70.0, 0.0},
        {"a seat whose symbol is gone", 20040402,
         {{"seatsAcross", "2"}, {"seats", "2"}, {"topViewSeat0", deleted}, {"passengerWeight", "70"}}, 2, 2, 70.0,
         0.0},
        {"a seat count beyond the 16-bit range", 20040402,
         {{"seatsAcross", "2"}, {"seats", "40000"}, {"passengerWeight", "70"}}, 0, 2, 70.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XData x;
        x.setParam("Cabin.refX", 1.0);
        x.setParam("Cabin.width", 9.0);
        for (const auto& [k, v] : c.keys) x.setParam("Cabin." + k, v);
        CabinClass back;
        back.initializeFromFile(doc, *d, x, c.version);
        EXPECT_EQ(back.seats, c.seats);
        EXPECT_EQ(back.seats_across, c.across);
        EXPECT_EQ(back.passenger_weight, c.passenger);
        EXPECT_EQ(back.weight_cargo, c.cargo);
        if (c.seats == 0) continue;
        // Recomputed, not read: the width of the new layout.
        EXPECT_NEAR(back.Width, c.across * f.seat_width() + 2 * f.seat_wall_sep() + (c.across - 1) * f.seat_sep(),
                    1e-9);
        EXPECT_NEAR(back.seatPos(1)->x, 1.0 + f.front_seat_pitch(), 1e-9);
        ASSERT_TRUE(back.top_view_seats[0] && back.top_view_seats[0]->valid());
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Cabin, HitsAndSelection) {
    CabinClass& cab = laidOut(2, 2);
    EXPECT_TRUE(cab.hitTest(cab.front_view_seats[1]->handle()));
    EXPECT_FALSE(cab.hitTest("FFFFF"));
    EXPECT_FALSE(cab.canDelete());
    cab.selectEntities("top");
    EXPECT_EQ(doc.selectionSet(Functions::kGripSelectionSet).count(), 0);
    cab.selectEntities("TOP");
    EXPECT_EQ(doc.selectionSet(Functions::kGripSelectionSet).count(), 2);
}
