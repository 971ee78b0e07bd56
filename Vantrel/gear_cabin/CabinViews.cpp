#include "gear_cabin/CabinClass.h"

#include "core/drawing/CadLookup.h"
#include "core/files/Paths.h"
#include "document/Views.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"

#include "ui/MessageBox.h"

#include <algorithm>

namespace {

/// The seat drawings are in inches.
constexpr double inchesPerMetre = 0.0254;

std::string seatDrawing(const char* view) {
    return Paths::getFullPath("Blocks", sf().seat_block_name() + view + ".dwg");
}

/// Seats in the rows of one view, from the front; next(i, place, placesInRow) per seat.
template <class Next>
void eachSeat(std::int32_t seats, std::int32_t across, Next&& next) {
    std::int32_t seat = 0, row = 0, seats_in_row = 0;
    for (std::int32_t i = 0; i < seats; ++i) {
        if (seat == 0) seats_in_row = std::min(across, seats - i);
        next(i, row, seat, seats_in_row);
        ++seat;
        if (seat == across) {
            seat = 0;
            ++row;
        }
    }
}

/// One message for the seat drawings of a view: missing, or there but unusable (damage says why).
void tellSeatDrawingsFailed(const std::string& damage) {
    const std::string files = "Error seat block files \"" + sf().seat_block_name() + "\"";
    ui::msgBox(damage.empty() ? files + " not found." : files + " cannot be used: " + damage, ui::Buttons::OK,
               ui::Icon::Critical, "Vantrel Error");
}

}  // namespace

void CabinClass::createTopView() {
    const SizingFactorsList& f = sf();
    const double dscale = mydrawing->drawing_scale;
    const double p = f.seat_width() + f.seat_sep();
    const double center_y = ref_point.y * dscale;
    eachSeat(seats, seats_across, [&](std::int32_t i, std::int32_t row, std::int32_t seat, std::int32_t in_row) {
        const Point3 seat_pos{(ref_point.x + f.front_seat_pitch() + row * f.rear_seat_pitch()) * dscale,
                              ((in_row - 1) * -0.5 * p + p * seat) * dscale + center_y, 0.0};
        auto& symbol = top_view_seats.at(static_cast<std::size_t>(i));
        symbol = std::make_unique<vtlBlockInsert>();
        symbol->createBlockInsert(*mydrawing->mydoc, seat_pos, seatDrawing("TopView"), inchesPerMetre * dscale,
                                  inchesPerMetre * dscale, 0.0, "TOP-CABIN");
    });
    createCabinOutlineTopView();
}

void CabinClass::createSideView() {
    const SizingFactorsList& f = sf();
    const double dscale = mydrawing->drawing_scale;
    const double p = f.seat_width() + f.seat_sep();
    const double seat_z = ref_point.z - Height / 2.0 + f.seat_cushion_height();
    bool missing = false;
    std::string damage;
    eachSeat(seats, seats_across, [&](std::int32_t i, std::int32_t row, std::int32_t seat, std::int32_t in_row) {
        const std::size_t n = static_cast<std::size_t>(i);
        const double seat_x = ref_point.x + f.front_seat_pitch() + row * f.rear_seat_pitch();
        auto& symbol = side_view_seats.at(n);
        symbol = std::make_unique<vtlBlockInsert>();
        symbol->createBlockInsert(*mydrawing->mydoc, {seat_x * dscale, seat_z * dscale, 0.0}, seatDrawing("SideView"),
                                  inchesPerMetre * dscale, inchesPerMetre * dscale, 0.0, "SIDE-CABIN");
        const auto top = top_view_seats.at(n) ? top_view_seats[n]->insertionPoint() : std::nullopt;
        const auto side = symbol->insertionPoint();
        if (top && side) {
            seat_ref_points.at(n) = {top->x / dscale, top->y / dscale, side->y / dscale};
            return;
        }
        // Without its drawings the seat still stands where the layout puts it, so the loads can be weighed.
        missing = true;
        for (const auto* seen : {top_view_seats.at(n).get(), symbol.get()})
            if (damage.empty() && seen) damage = seen->damage();
        seat_ref_points.at(n) = {seat_x, ref_point.y + (seat - (in_row - 1) / 2.0) * p, seat_z};
    });
    if (missing) tellSeatDrawingsFailed(damage);
    createCabinOutlineSideView();
}

void CabinClass::createFrontView() {
    const SizingFactorsList& f = sf();
    const double dscale = mydrawing->drawing_scale;
    const double p = f.seat_width() + f.seat_sep();
    const double center_x = -ref_point.y * dscale;
    const double seat_z = (ref_point.z - Height / 2.0 + f.seat_cushion_height()) * dscale;
    std::string damage;   // a missing front drawing goes unnoticed, as the top one does here
    eachSeat(seats, seats_across, [&](std::int32_t i, std::int32_t, std::int32_t seat, std::int32_t in_row) {
        const Point3 seat_pos{((in_row - 1) * 0.5 * p - p * seat) * dscale + center_x, seat_z, 0.0};
        auto& symbol = front_view_seats.at(static_cast<std::size_t>(i));
        symbol = std::make_unique<vtlBlockInsert>();
        symbol->createBlockInsert(*mydrawing->mydoc, seat_pos, seatDrawing("FrontView"), inchesPerMetre * dscale,
                                  inchesPerMetre * dscale, 0.0, "FRONT-CABIN");
        if (damage.empty()) damage = symbol->damage();
    });
    if (!damage.empty()) tellSeatDrawingsFailed(damage);
    createCabinOutlineFrontView();
}

// Cabin outlines are no longer drawn; one bound from an older drawing is removed.
void CabinClass::createCabinOutlineTopView() {
    Macros::freeEntity(top_outline);
    Macros::freeNamedBlock(*mydrawing->mydoc, "TopCabinOutline");
}

void CabinClass::createCabinOutlineSideView() {
    Macros::freeEntity(side_outline);
    Macros::freeNamedBlock(*mydrawing->mydoc, "SideCabinOutline");
}

void CabinClass::createCabinOutlineFrontView() {
    Macros::freeEntity(front_outline);
    Macros::freeNamedBlock(*mydrawing->mydoc, "FrontCabinOutline");
}

void CabinClass::resyncView(ViewResync resync, const std::unique_ptr<vtlBlockInsert>& viewOutline) {
    if (!mydrawing) return;   // a cabin never set up has nothing drawn to read
    if (viewOutline && viewOutline->valid())
        resync(&ref_point, top_outline.get(), side_outline.get(), front_outline.get(), *mydrawing);
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max<std::int16_t>(seats, 0)); ++i)
        resync(&seat_ref_points.at(i), top_view_seats.at(i).get(), side_view_seats.at(i).get(),
               front_view_seats.at(i).get(), *mydrawing);
    recalcExtent();
    createCabinOutlineTopView();
    createCabinOutlineSideView();
    createCabinOutlineFrontView();
}

void CabinClass::resyncTopView() { resyncView(&Views::resyncBlockTopView, top_outline); }
void CabinClass::resyncSideView() { resyncView(&Views::resyncBlockSideView, side_outline); }
void CabinClass::resyncFrontView() { resyncView(&Views::resyncBlockFrontView, front_outline); }
