#pragma once
// What the weight-estimation methods read of the airplane model: narrow,
// read-only views that the components and the design document implement.
// All values SI (m, m^2, m^3, kg, W or N, rad).

#include <cstdint>
#include <string>
#include <vector>

class DrawingView;

/// The x and z of a point of the drawing, in m.
struct PointXZ {
    double x = 0.0;
    double z = 0.0;
};

class FuelTankView {
public:
    virtual ~FuelTankView() = default;
    virtual double fuel_volume() const = 0;
};

class EngineView {
public:
    virtual ~EngineView() = default;
    /// "piston", "diesel", "turboprop" or "turbojet", as the catalogue spells it.
    virtual std::string engine_type() const = 0;
    /// W for a power engine, N for a turbojet.
    virtual double powerRating(double altitude) const = 0;
};

class CabinView {
public:
    virtual ~CabinView() = default;
    /// Seats, the pilot's included.
    virtual std::int32_t nPassengers() const = 0;
    virtual std::int32_t nRows() const = 0;
};

class DesignParametersView {
public:
    virtual ~DesignParametersView() = default;
    virtual double LimitLoad() const = 0;
    virtual double CruiseSpeed() const = 0;
    virtual std::string Empennage() const = 0;
};

class LiftingSurfaceView {
public:
    virtual ~LiftingSurfaceView() = default;
    virtual const DrawingView& mydrawing() const = 0;
    virtual PointXZ ref_point() const = 0;
    /// "AFTWING", "FORWARDWING", "HORIZTAIL" or "VERTICALTAIL".
    virtual std::string ls_type() const = 0;
    virtual bool Twin() const = 0;
    /// "Cantilevered", "Braced Monoplane" or "Braced Biplane".
    virtual std::string const_type() const = 0;
    virtual double ref_area() const = 0;
    virtual double Span() const = 0;
    virtual double semi_span() const = 0;
    virtual double root_chord() const = 0;
    virtual double taper_ratio() const = 0;
    virtual double mean_sweep() const = 0;
    virtual double mean_thickness() const = 0;
    virtual double aspect_ratio() const = 0;
    /// nullptr when the surface carries no tank.
    virtual const FuelTankView* fuel_tank() const = 0;
    virtual std::string weight_est_type() const = 0;
    virtual double user_def_weight() const = 0;
};

class FuselageView {
public:
    virtual ~FuselageView() = default;
    virtual const DrawingView& mydrawing() const = 0;
    virtual double getBottom(double x) const = 0;
    virtual double getMiddle(double x) const = 0;
    virtual double Length() const = 0;
    virtual double max_height() const = 0;
    virtual double max_width() const = 0;
    virtual double wetted_area() const = 0;
    virtual std::string weight_est_type() const = 0;
    virtual double user_weight_fuselage() const = 0;
    virtual double user_weight_avionics() const = 0;
    virtual double user_weight_furnishings() const = 0;
    virtual double user_weight_electrical() const = 0;
    virtual double user_weight_flight_controls() const = 0;
    virtual double user_weight_fuel_system() const = 0;
    /// The fuselage's own system weights by a method name ("" for its own choice).
    virtual double weight_fuel_system(const std::string& est_type) const = 0;
    virtual double weight_avionics(const std::string& est_type) const = 0;
};

class LandingGearView {
public:
    virtual ~LandingGearView() = default;
    virtual const DrawingView& mydrawing() const = 0;
    /// The main wheels' point.
    virtual PointXZ ref_point() const = 0;
    /// The nose wheel's point, or the tail wheel's of a tail-dragger.
    virtual PointXZ nose_pos() const = 0;
    virtual bool tail_dragger() const = 0;
    virtual bool Retractable() const = 0;
    virtual std::string weight_est_type() const = 0;
    virtual double user_def_main_weight() const = 0;
    virtual double user_def_nose_weight() const = 0;
};

class NacelleView {
public:
    virtual ~NacelleView() = default;
    virtual const DrawingView& mydrawing() const = 0;
    /// nullptr for a boom.
    virtual const EngineView* myengine() const = 0;
    virtual std::string weight_est_type() const = 0;
    virtual double user_weight_nacelle() const = 0;
};

class DrawingView {
public:
    virtual ~DrawingView() = default;
    virtual const DesignParametersView& params() const = 0;
    virtual const FuselageView& Fuselage() const = 0;
    virtual const CabinView& Cabin() const = 0;
    virtual const LandingGearView& landing_gear() const = 0;
    /// Every lifting surface, in collection order.
    virtual std::vector<const LiftingSurfaceView*> wings() const = 0;
    /// The surface of largest reference area; nullptr when there is none.
    virtual const LiftingSurfaceView* refWing() const = 0;
    /// The first surface whose ls_type is exactly lsType; nullptr when there is none.
    virtual const LiftingSurfaceView* findWing(const std::string& lsType) const = 0;
    virtual std::int32_t fuelTankCount() const = 0;
    virtual std::int32_t engineCount() const = 0;
    virtual double designGrossWeight() const = 0;
    virtual double fuel_capacity() const = 0;
    virtual double fuel_density() const = 0;
    virtual double powerRating(double altitude) const = 0;
};
