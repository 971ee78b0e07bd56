/*
 * Holds a small airplane in plain fields and answers the view interfaces from them. A Drawing owns
 * the parts, and each surface, fuselage, gear or nacelle keeps a reference to a Drawing, so a
 * weight method given one part can reach the rest through mydrawing(). A test sets the fields,
 * then passes a part or the Drawing on. The getters read the fields at the time of the call, so a
 * later change shows at once; totals, the aspect ratio and the reference wing are worked out anew
 * on each call.
 */
#pragma once
// Small stand-ins for the components, read by the weight methods through their
// views. Plain fields; the fuselage's own system weights dispatch as a real
// fuselage does.

#include "factors/ComponentWeights.h"

#include <deque>
#include <memory>
#include <string>

namespace fake {

// Declared ahead because the parts hold a Drawing by reference while Drawing holds parts by value.
class Drawing;

struct Tank final : FuelTankView {
    double volume = 0.0;
    double fuel_volume() const override { return volume; }
};

struct Engine final : EngineView {
    std::string type = "piston";
    double rating = 0.0;   // W, or N for a turbojet
    std::string engine_type() const override { return type; }
    // The altitude is ignored: the rating is the same at every height.
    double powerRating(double) const override { return rating; }
};

struct Cabin final : CabinView {
    std::int32_t seats = 0;
    std::int32_t rows = 0;
    std::int32_t nPassengers() const override { return seats; }
    std::int32_t nRows() const override { return rows; }
};

struct Params final : DesignParametersView {
    double limitLoad = 3.8;
    double cruiseSpeed = 62.8;
    std::string empennage = "Conventional";
    double LimitLoad() const override { return limitLoad; }
    double CruiseSpeed() const override { return cruiseSpeed; }
    std::string Empennage() const override { return empennage; }
};

struct Surface final : LiftingSurfaceView {
    // The drawing must be given at construction, since a reference member cannot be bound later or
    // bound again.
    explicit Surface(const Drawing& d) : drawing(d) {}
    const Drawing& drawing;
    PointXZ point;
    std::string type = "AFTWING";
    bool twin = false;
    std::string construction = "Cantilevered";
    double area = 0.0, span = 0.0, semiSpan = 0.0, rootChord = 0.0, taper = 1.0, sweep = 0.0,
           thickness = 0.12;
    // Not owned, and null by default, so fuel_tank() answers null until a test points it at a
    // tank. That tank has to live as long as the surface is used.
    const Tank* tank = nullptr;
    std::string method = "Average Method";
    double userWeight = 0.0;

    // Only declared here: turning a Drawing into a DrawingView needs the complete class, which
    // comes further down.
    const DrawingView& mydrawing() const override;
    PointXZ ref_point() const override { return point; }
    std::string ls_type() const override { return type; }
    bool Twin() const override { return twin; }
    std::string const_type() const override { return construction; }
    double ref_area() const override { return area; }
    double Span() const override { return span; }
    double semi_span() const override { return semiSpan; }
    double root_chord() const override { return rootChord; }
    double taper_ratio() const override { return taper; }
    double mean_sweep() const override { return sweep; }
    double mean_thickness() const override { return thickness; }
    // Span squared over area. An area of 1e-8 or less, as in a surface left at its defaults, gives
    // 0 instead of a division by zero.
    double aspect_ratio() const override { return area > 1e-8 ? span * span / area : 0.0; }
    const FuelTankView* fuel_tank() const override { return tank; }
    std::string weight_est_type() const override { return method; }
    double user_def_weight() const override { return userWeight; }
};

struct Fuselage final : FuselageView {
    explicit Fuselage(const Drawing& d) : drawing(d) {}
    const Drawing& drawing;
    double bottom = 0.0, middle = 0.0;   // z of the lower outline and of the middle, everywhere
    double length = 0.0, height = 0.0, width = 0.0, wetted = 0.0;
    std::string method = "Average Method";
    double userFuselage = 0.0, userAvionics = 0.0, userFurnishings = 0.0, userElectrical = 0.0,
           userFlightControls = 0.0, userFuelSystem = 0.0;

    const DrawingView& mydrawing() const override;
    double getBottom(double) const override { return bottom; }
    double getMiddle(double) const override { return middle; }
    double Length() const override { return length; }
    double max_height() const override { return height; }
    double max_width() const override { return width; }
    double wetted_area() const override { return wetted; }
    std::string weight_est_type() const override { return method; }
    double user_weight_fuselage() const override { return userFuselage; }
    double user_weight_avionics() const override { return userAvionics; }
    double user_weight_furnishings() const override { return userFurnishings; }
    double user_weight_electrical() const override { return userElectrical; }
    double user_weight_flight_controls() const override { return userFlightControls; }
    double user_weight_fuel_system() const override { return userFuelSystem; }
    // Passes this fuselage on to the weight method itself, so a caller that goes through the view
    // gets the computed weight for est_type and not a canned number.
    double weight_fuel_system(const std::string& est_type) const override {
        return ComponentWeights::weight_fuel_system(*this, est_type);
    }
    double weight_avionics(const std::string& est_type) const override {
        return ComponentWeights::weight_avionics(*this, est_type);
    }
};

struct Gear final : LandingGearView {
    explicit Gear(const Drawing& d) : drawing(d) {}
    const Drawing& drawing;
    PointXZ main, nose;
    bool retractable = false;
    std::string method = "Average Method";
    double userMain = 0.0, userNose = 0.0;

    const DrawingView& mydrawing() const override;
    PointXZ ref_point() const override { return main; }
    PointXZ nose_pos() const override { return nose; }
    // Derived from the two positions, so moving either wheel can change the answer. With equal x
    // the gear does not count as a tail dragger.
    bool tail_dragger() const override { return nose.x > main.x; }
    bool Retractable() const override { return retractable; }
    std::string weight_est_type() const override { return method; }
    double user_def_main_weight() const override { return userMain; }
    double user_def_nose_weight() const override { return userNose; }
};

struct Nacelle final : NacelleView {
    explicit Nacelle(const Drawing& d) : drawing(d) {}
    const Drawing& drawing;
    // Not owned, and null until a test sets it; myengine() hands out whatever is here.
    const Engine* engine = nullptr;
    std::string method = "Average Method";
    double userWeight = 0.0;

    const DrawingView& mydrawing() const override;
    const EngineView* myengine() const override { return engine; }
    std::string weight_est_type() const override { return method; }
    double user_weight_nacelle() const override { return userWeight; }
};

// The parts built with *this keep its address. A copied or moved Drawing would hold parts that
// still refer to the source, so leave a Drawing where it was made and pass it by reference or
// pointer.
class Drawing final : public DrawingView {
public:
    Params parameters;
    // Qualified because Fuselage inside this class also names the member function below. The part
    // only stores the reference, so it can take *this while the Drawing is still being built.
    fake::Fuselage fuselage{*this};
    fake::Cabin cabin;
    fake::Gear gear{*this};
    // Deques, because adding at the end leaves references to the earlier elements valid: a surface
    // can keep a pointer to its tank, and a test its Surface&, while more are added. A vector
    // could move its elements as it grows.
    std::deque<Surface> surfaces;
    std::deque<Tank> tanks;
    std::deque<Engine> engines;
    double grossWeight = 0.0;
    double fuelDensity = 0.0;

    // The caller fills in the remaining fields through the returned reference. A type may be added
    // twice; findWing() then answers the first.
    Surface& addSurface(const std::string& type) {
        surfaces.emplace_back(*this);
        surfaces.back().type = type;
        return surfaces.back();
    }

    const DesignParametersView& params() const override { return parameters; }
    const FuselageView& Fuselage() const override { return fuselage; }
    const CabinView& Cabin() const override { return cabin; }
    const LandingGearView& landing_gear() const override { return gear; }
    // The pointers lead into surfaces, in the order of adding, and are usable only while this
    // Drawing lives.
    std::vector<const LiftingSurfaceView*> wings() const override {
        std::vector<const LiftingSurfaceView*> all;
        for (const Surface& s : surfaces) all.push_back(&s);
        return all;
    }
    // The largest area wins, and the strict comparison leaves a tie with the surface added first.
    // Without surfaces the answer is null.
    const LiftingSurfaceView* refWing() const override {
        const Surface* largest = nullptr;
        for (const Surface& s : surfaces)
            if (!largest || s.area > largest->area) largest = &s;
        return largest;
    }
    // An exact, case-sensitive match on the type; null when there is none.
    const LiftingSurfaceView* findWing(const std::string& lsType) const override {
        for (const Surface& s : surfaces)
            if (s.type == lsType) return &s;
        return nullptr;
    }
    std::int32_t fuelTankCount() const override { return static_cast<std::int32_t>(tanks.size()); }
    std::int32_t engineCount() const override { return static_cast<std::int32_t>(engines.size()); }
    double designGrossWeight() const override { return grossWeight; }
    // The sum over the tanks, 0 when there are none.
    double fuel_capacity() const override {
        double sum = 0.0;
        for (const Tank& t : tanks) sum += t.volume;
        return sum;
    }
    double fuel_density() const override { return fuelDensity; }
    double powerRating(double altitude) const override {
        double sum = 0.0;
        for (const Engine& e : engines) sum += e.powerRating(altitude);
        return sum;
    }
};

// The inline keyword lets several test sources include this header without defining these
// functions twice.
inline const DrawingView& Surface::mydrawing() const { return drawing; }
inline const DrawingView& Fuselage::mydrawing() const { return drawing; }
inline const DrawingView& Gear::mydrawing() const { return drawing; }
inline const DrawingView& Nacelle::mydrawing() const { return drawing; }

/// A four-seat, high-wing, fixed-tricycle single of about 1043 kg (a 172-class
/// airplane), the one the reference weights are computed for.
std::unique_ptr<Drawing> referenceSingle();

}  // namespace fake
