#pragma once
// The airplane's one cabin: seats in rows of seats_across from the front (only
// the last row short, every row centred on the centre line), each seat drawn as
// a block of the seat drawings in the three views with a reference point in m,
// and the occupants' and cargo's masses for weight and balance.

#include "core/numerics/Point3.h"
#include "document/Components.h"
#include "document/vtlBlockInsert.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CabinClass final : public ICabin, public CabinView {
public:
    using Symbols = std::vector<std::unique_ptr<vtlBlockInsert>>;

    drawing* mydrawing = nullptr;
    Point3 ref_point;                 ///< m: x at the cabin's front, y on its centre line, z at mid-height
    std::int16_t seats_across = 0;
    double Width = 0.0;               ///< m
    double Height = 0.0;              ///< m
    double Length = 0.0;              ///< m, from ref_point.x aft
    double passenger_weight = 0.0;    ///< kg, each occupant, the pilot included
    double weight_cargo = 0.0;        ///< kg
    std::string enclosure;            ///< the design's cockpit choice, kept as given
    double front_seat_pitch = 0.0;    ///< m, as recalcExtent last found it
    double rear_seat_pitch = 0.0;     ///< m, as recalcExtent last found it
    std::int16_t seats = 0;           ///< the pilot's included
    std::vector<Point3> seat_ref_points;
    Symbols side_view_seats;
    Symbols top_view_seats;
    Symbols front_view_seats;
    std::unique_ptr<vtlBlockInsert> side_outline;   ///< only ever bound from an older drawing
    std::unique_ptr<vtlBlockInsert> top_outline;
    std::unique_ptr<vtlBlockInsert> front_outline;

    // the component interface
    bool hitTest(std::string_view handle) const override;
    void selectEntities(const std::string& view) const;
    void initializeFromFile(cad::Document& doc_in, drawing& draw_in, const XData& X, std::int32_t version) override;
    void saveToFile(XData& X) override;
    void resyncTopView() override;
    void resyncSideView() override;
    void resyncFrontView() override;
    /// Nothing reads the seats or the outline back: a seatless cabin reads the fuselage, whose
    /// own step reads the cabin with it.
    std::optional<std::vector<const IComponent*>> readsBackWith() const override {
        return std::vector<const IComponent*>();
    }
    std::string memberDump() const override;

    void initialize(drawing& mydrawing_in, Point3 pt, double cabin_width, double cabin_height, double cabin_length,
                    std::int16_t n_seats_across, std::int16_t n_rows, const std::string& enclosure_type,
                    double passenger_weight_in, double cargo_weight_in);
    /// Counts outside 0 to 32767 are refused with a message and change nothing.
    void update(std::int32_t new_npassengers, std::int32_t new_seats_across);
    /// A copy of the seat's reference point, seat 1 the pilot's; nothing outside the seats.
    std::optional<Point3> seatPos(std::int32_t seat) const;
    /// Reference point, size and pitches from where the seats are; the fuselage's without seats.
    void recalcExtent();
    std::int32_t nRows() const override;

    // loads
    std::int32_t nPassengers() const override { return seats; }
    std::int32_t seatCount() const override { return seats; }
    double weight_passengers() const override;
    double cg_passengers() const override;
    double cg_cargo() const override;
    void calcFixedLoadsAndMomentArms(double& fixed_load, double& fixed_moment_arm) const override;
    void calcVariableLoadsAndMomentArms(std::span<double> loads, std::span<double> moment_arms) const override;
    /// The pilot's eye, from the pilot's seat (or the cabin's reference point without seats).
    Point3 pilotEye() const;

    // what the document and the fuselage ask through ICabin
    double passengerWeight() const override { return passenger_weight; }
    double cargoWeight() const override { return weight_cargo; }
    Point3 refPoint() const override { return ref_point; }
    double cabinWidth() const override { return Width; }
    double cabinHeight() const override { return Height; }
    double cabinLength() const override { return Length; }
    const CabinView& weightView() const override { return *this; }

private:
    void sizeSeats(std::int32_t n);
    void freeSeatDrawing();
    void createTopView();
    void createSideView();
    void createFrontView();
    void createCabinOutlineTopView();
    void createCabinOutlineSideView();
    void createCabinOutlineFrontView();
    using ViewResync = void (*)(Point3*, vtlBlockInsert*, vtlBlockInsert*, vtlBlockInsert*, drawing&);
    void resyncView(ViewResync resync, const std::unique_ptr<vtlBlockInsert>& viewOutline);
    /// Reads the keys up to the point a rebuild is needed; true when it is.
    bool readKeys(cad::Document& doc_in, drawing& draw_in, const XData& X, std::int32_t version,
                  std::int32_t& readSeats, std::int32_t& readAcross);
};
