#include "gear_cabin/CabinClass.h"

#include "core/drawing/CadLookup.h"
#include "core/errors/VariableDump.h"
#include "document/StoredHandles.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "gear_cabin/Integer16.h"
#include "propulsion/ComponentKeys.h"

#include "ui/MessageBox.h"

#include <algorithm>

namespace {

const char* const keyPrefix = "Cabin.";

std::string key(const std::string& name) { return keyPrefix + name; }

/// Runs the step and goes on when it fails.
template <class Step>
void ignoringErrors(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // the erasing goes on with the next entity
    }
}

double rowWidth(std::int32_t across) {
    const SizingFactorsList& f = sf();
    return across * f.seat_width() + 2.0 * f.seat_wall_sep() + (across - 1) * f.seat_sep();
}

// A cabin carries its baggage space only with cargo aboard.
double baggageLength(double weight_cargo) { return weight_cargo > 1e-8 ? sf().baggage_space() : 0.0; }

}  // namespace

bool CabinClass::hitTest(std::string_view handle_view) const {
    const std::string handle(handle_view);
    if (Functions::handleMatches(side_outline.get(), handle) || Functions::handleMatches(top_outline.get(), handle) ||
        Functions::handleMatches(front_outline.get(), handle))
        return true;
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max<std::int16_t>(seats, 0)); ++i) {
        for (const Symbols* view : {&side_view_seats, &top_view_seats, &front_view_seats})
            if (i < view->size() && Functions::handleMatches((*view)[i].get(), handle)) return true;
    }
    return false;
}

void CabinClass::selectEntities(const std::string& view) const {
    const Symbols* symbols = view == "TOP" ? &top_view_seats : view == "SIDE" ? &side_view_seats
                                                            : view == "FRONT" ? &front_view_seats : nullptr;
    if (!symbols) return;
    ViewOutlines::select(mydrawing, ViewOutlines::ofView(view, top_outline.get(), side_outline.get(),
                                                         front_outline.get()));
    for (std::size_t i = 0; i < std::min<std::size_t>(std::max<std::int16_t>(seats, 0), symbols->size()); ++i)
        ViewOutlines::select(mydrawing, (*symbols)[i].get());
}

void CabinClass::sizeSeats(std::int32_t n) {
    seat_ref_points.assign(n, Point3{});
    for (Symbols* view : {&side_view_seats, &top_view_seats, &front_view_seats}) {
        view->clear();
        view->resize(n);
    }
}

void CabinClass::initialize(drawing& mydrawing_in, Point3 pt, double cabin_width, double cabin_height,
                            double cabin_length, std::int16_t n_seats_across, std::int16_t n_rows,
                            const std::string& enclosure_type, double passenger_weight_in, double cargo_weight_in) {
    mydrawing = &mydrawing_in;
    ref_point = pt;
    seats_across = n_seats_across;
    seats = toInteger(std::int64_t{n_rows} * n_seats_across, "CabinClass:initialize");
    Width = cabin_width;
    Height = cabin_height;
    Length = cabin_length;
    enclosure = enclosure_type;
    passenger_weight = passenger_weight_in;
    weight_cargo = cargo_weight_in;
    if (seats > 0) sizeSeats(seats);
    createTopView();
    createSideView();
    createFrontView();
}

void CabinClass::freeSeatDrawing() {
    for (std::size_t i = 0; i < seat_ref_points.size(); ++i) {
        for (Symbols* view : {&side_view_seats, &top_view_seats, &front_view_seats})
            if (i < view->size()) ignoringErrors([&] { Macros::freeEntity((*view)[i]); });
    }
    ignoringErrors([&] { Macros::freeEntity(side_outline); });
    ignoringErrors([&] { Macros::freeEntity(top_outline); });
    ignoringErrors([&] { Macros::freeEntity(front_outline); });
    if (mydrawing && mydrawing->mydoc) {
        for (const char* name : {"FrontCabinOutline", "SideCabinOutline", "TopCabinOutline"})
            ignoringErrors([&] { Macros::freeNamedBlock(*mydrawing->mydoc, name); });
    }
}

void CabinClass::update(std::int32_t new_npassengers, std::int32_t new_seats_across) {
    if (seats == new_npassengers && seats_across == new_seats_across) return;
    if (new_npassengers < 0 || new_npassengers > 32767 || new_seats_across < 0 || new_seats_across > 32767) {
        ui::msgBox("The number of seats and the seats across must each lie between 0 and 32767.", ui::Buttons::OK,
                   ui::Icon::Exclamation, "Vantrel");
        return;
    }
    if (!mydrawing) throw VtError(vtErrInvalidCall, "CabinClass:update", "The cabin belongs to no design.");
    freeSeatDrawing();
    seats = static_cast<std::int16_t>(new_npassengers);
    seats_across = static_cast<std::int16_t>(new_seats_across);
    const SizingFactorsList& f = sf();
    Width = rowWidth(seats_across);
    Length = (nRows() - 1) * f.rear_seat_pitch() + f.front_seat_pitch() + baggageLength(weight_cargo);
    if (seats > 0) sizeSeats(seats);
    createTopView();
    createSideView();
    createFrontView();
}

std::optional<Point3> CabinClass::seatPos(std::int32_t seat) const {
    const std::int64_t i = std::int64_t{seat} - 1;
    if (i < 0 || i >= static_cast<std::int64_t>(seat_ref_points.size())) return std::nullopt;
    return seat_ref_points[static_cast<std::size_t>(i)];
}

void CabinClass::recalcExtent() {
    const SizingFactorsList& f = sf();
    if (seats <= 0) {
        if (!mydrawing || !mydrawing->Fuselage) return;
        const IFuselage& fus = *mydrawing->Fuselage;
        ref_point = fus.ref_point();
        Width = fus.max_width();
        Height = fus.max_height();
        Length = fus.Length();
        front_seat_pitch = f.front_seat_pitch();
        rear_seat_pitch = f.rear_seat_pitch();
        return;
    }
    double minx = 10000.0, miny = 10000.0, minz = 10000.0;
    double maxx = -10000.0, maxy = -10000.0, maxz = -10000.0;
    for (std::int32_t i = 0; i < seats; ++i) {
        const Point3& p = seat_ref_points.at(static_cast<std::size_t>(i));
        if (p.x < minx) minx = p.x;
        if (p.x > maxx) maxx = p.x;
        if (p.y < miny) miny = p.y;
        if (p.y > maxy) maxy = p.y;
        if (p.z < minz) minz = p.z;
        if (p.z > maxz) maxz = p.z;
    }
    Height = f.cabin_height() + maxz - minz;
    // The outer seats' centres are maxy - miny apart: half a seat and the wall gap on each side
    // make the cabin's width, which is the row's own width when the seats stand as laid out.
    Width = (maxy - miny) + rowWidth(1);
    Length = maxx - (minx - f.front_seat_pitch()) + baggageLength(weight_cargo);
    ref_point.x = minx - f.front_seat_pitch();
    ref_point.y = (miny + maxy) / 2.0;
    ref_point.z = Height / 2.0 + minz - f.seat_cushion_height();
    front_seat_pitch = minx - ref_point.x;
    rear_seat_pitch = nRows() > 1 ? (maxx - minx) / (nRows() - 1) : 0.0;
}

std::int32_t CabinClass::nRows() const {
    if (seats <= 0 || seats_across <= 0) return 0;
    return (seats + seats_across - 1) / seats_across;
}

bool CabinClass::readKeys(cad::Document& doc_in, drawing& draw_in, const XData& X, std::int32_t version,
                          std::int32_t& readSeats, std::int32_t& readAcross) {
    const char* const source = "CabinClass:initializeFromFile";
    mydrawing = &draw_in;
    ref_point = {X.getDoubleParam(key("refX"), version, 0.0), X.getDoubleParam(key("refY"), version, 0.0),
                 X.getDoubleParam(key("refZ"), version, 0.0)};
    seats_across = toInteger(X.getLongParam(key("seatsAcross"), version), source);
    readAcross = seats_across;
    Width = X.getDoubleParam(key("width"), version, 0.0);
    Height = X.getDoubleParam(key("height"), version, 0.0);
    Length = X.getDoubleParam(key("length"), version, 0.0);
    enclosure = X.getParam(key("enclosure"));
    if (version == 0) {
        passenger_weight = draw_in.params.PassengerWeight;
        weight_cargo = draw_in.params.Cargo;
    } else {
        passenger_weight = X.getDoubleParam(key("passengerWeight"), version, 0.0);
        weight_cargo = X.getDoubleParam(key("weightCargo"), version, 0.0);
    }
    side_outline = bindStored<vtlBlockInsert>(doc_in, draw_in.held_entities, X, key("sideOutline"));
    top_outline = bindStored<vtlBlockInsert>(doc_in, draw_in.held_entities, X, key("topOutline"));
    front_outline = bindStored<vtlBlockInsert>(doc_in, draw_in.held_entities, X, key("frontOutline"));

    auto bindSymbols = [&](std::size_t i, const std::string& word) {
        side_view_seats[i] = bindStored<vtlBlockInsert>(doc_in, draw_in.held_entities, X, key("sideView" + word + std::to_string(i)));
        top_view_seats[i] = bindStored<vtlBlockInsert>(doc_in, draw_in.held_entities, X, key("topView" + word + std::to_string(i)));
        front_view_seats[i] = bindStored<vtlBlockInsert>(doc_in, draw_in.held_entities, X, key("frontView" + word + std::to_string(i)));
    };
    if (version > drawing::lastFileWithSeatRows) {
        seats = toInteger(X.getLongParam(key("seats"), version), source);
        readSeats = seats;
        if (seats >= 1) sizeSeats(seats);
        const double dscale = draw_in.drawing_scale;
        for (std::size_t i = 0; i < static_cast<std::size_t>(std::max<std::int16_t>(seats, 0)); ++i) {
            bindSymbols(i, "Seat");
            const auto top = top_view_seats[i] ? top_view_seats[i]->insertionPoint() : std::nullopt;
            const auto side = side_view_seats[i] ? side_view_seats[i]->insertionPoint() : std::nullopt;
            // a seat lost its symbol in a view: lay the seats out anew
            if (!top || !side || !front_view_seats[i]) return true;
            seat_ref_points[i] = {top->x / dscale, top->y / dscale, side->y / dscale};
        }
        return false;
    }
    const std::int32_t rows = X.getLongParam(key("rows"), version);
    if (rows >= 1) {
        sizeSeats(rows);
        for (std::size_t i = 0; i < static_cast<std::size_t>(rows); ++i) bindSymbols(i, "Row");
    }
    seats = toInteger(std::int64_t{seats_across} * rows, source);
    readSeats = seats;
    return seats > 0;
}

void CabinClass::initializeFromFile(cad::Document& doc_in, drawing& draw_in, const XData& X, std::int32_t version) {
    std::int32_t n = 0, a = 0;
    bool rebuild = true;
    try {
        rebuild = readKeys(doc_in, draw_in, X, version, n, a);
    } catch (const VtError& e) {
        // A symbol's handle that cannot be the cabin's: laid out anew, the seats would
        // leave the symbol it lost behind as a stray, or delete another component's.
        if (e.number() == vtErrDamagedComponent) throw;
    } catch (const std::exception&) {
        // a damaged count or symbol: the seats are laid out anew from what was read
    }
    if (!rebuild) return;
    seats_across = 0;
    seats = 0;
    update(n, a);
}

void CabinClass::saveToFile(XData& X) {
    SkippingKeyWriter put(X, keyPrefix);
    put("refX", [&] { return ref_point.x; });
    put("refY", [&] { return ref_point.y; });
    put("refZ", [&] { return ref_point.z; });
    put("seatsAcross", [&] { return std::int32_t{seats_across}; });
    put("seats", [&] { return std::int32_t{seats}; });
    put("width", [&] { return Width; });
    put("height", [&] { return Height; });
    put("length", [&] { return Length; });
    put("enclosure", [&] { return enclosure; });
    put("passengerWeight", [&] { return passenger_weight; });
    put("weightCargo", [&] { return weight_cargo; });
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max<std::int16_t>(seats, 0)); ++i) {
        const std::string n = std::to_string(i);
        auto symbol = [&](const Symbols& view) { return ViewOutlines::handleOf(view.at(i)); };
        put(("sideViewSeat" + n).c_str(), [&] { return symbol(side_view_seats); });
        put(("topViewSeat" + n).c_str(), [&] { return symbol(top_view_seats); });
        put(("frontViewSeat" + n).c_str(), [&] { return symbol(front_view_seats); });
    }
    if (side_outline) put("sideOutline", [&] { return ViewOutlines::handleOf(side_outline); });
    if (top_outline) put("topOutline", [&] { return ViewOutlines::handleOf(top_outline); });
    if (front_outline) put("frontOutline", [&] { return ViewOutlines::handleOf(front_outline); });
}

std::string CabinClass::memberDump() const {
    return VariableDump()
        .external("mydrawing")
        .add("ref_point.x", ref_point.x)
        .add("ref_point.y", ref_point.y)
        .add("ref_point.z", ref_point.z)
        .add("seats_across", seats_across)
        .add("Width", Width)
        .add("Height", Height)
        .add("Length", Length)
        .add("passenger_weight", passenger_weight)
        .add("weight_cargo", weight_cargo)
        .add("enclosure", enclosure)
        .add("front_seat_pitch", front_seat_pitch)
        .add("rear_seat_pitch", rear_seat_pitch)
        .add("seats", seats)
        .external("seat_ref_points")
        .external("side_view_seats")
        .external("top_view_seats")
        .external("front_view_seats")
        .external("side_outline")
        .external("top_outline")
        .external("front_outline")
        .text();
}
