#pragma once
// Stand-ins for the parts of a component interface that a test does not look at:
// components whose sums answer zero. Tests derive their fakes from these.

#include "document/Components.h"

#include <stdexcept>

namespace fakes {

/// The whole-airplane answers of a body that weighs and drags nothing.
template <class Interface>
class QuietBody : public Interface {
public:
    double Length() const override { return 0.0; }
    double refArea() const override { return 0.0; }
    double Cl(const FlightCondition&) const override { return 0.0; }
    double Cla(const FlightCondition&) const override { return 0.0; }
    double Cd(const FlightCondition&) const override { return 0.0; }
    double Cda(const FlightCondition&) const override { return 0.0; }
    double cm(const FlightCondition&, const Point3&) const override { return 0.0; }
    double Cma(const FlightCondition&, const Point3&) const override { return 0.0; }
    double ac() const override { return 0.0; }
    double Weight(const std::string&) const override { return 0.0; }
    double cg() const override { return 0.0; }
    // a body without frames
    std::int32_t getNFrontStations() const override { return 0; }
    double getFrontStation(std::int32_t) const override { return 0.0; }
    double getBottom(double) const override { return 0.0; }
    double getTop(double) const override { return 0.0; }
    void getExtent(double, double& top, double& bottom, double& port, double& stbd) const override {
        top = bottom = port = stbd = 0.0;
    }
    void Delete() override {}
};

/// A nacelle outside any design.
class QuietNacelle : public QuietBody<INacelle> {
public:
    const DrawingView& mydrawing() const override { throw std::logic_error("a fake nacelle has no design"); }
    std::string weight_est_type() const override { return {}; }
    double user_weight_nacelle() const override { return 0.0; }
};

/// A fuselage of no size, mass or drag.
class QuietFuselage : public QuietBody<IFuselage> {
public:
    const Point3& ref_point() const override { return m_ref; }
    double max_width() const override { return 0.0; }
    double max_height() const override { return 0.0; }
    double getWidth(double, double) const override { return 0.0; }
    double getMiddle(double) const override { return 0.0; }
    double wetted_area() const override { return 0.0; }
    const PointList& getLowerPoints() const override { return m_lower; }
    const DrawingView& mydrawing() const override { throw std::logic_error("a fake fuselage has no design"); }
    std::string weight_est_type() const override { return {}; }
    double user_weight_fuselage() const override { return 0.0; }
    double user_weight_avionics() const override { return 0.0; }
    double user_weight_furnishings() const override { return 0.0; }
    double user_weight_electrical() const override { return 0.0; }
    double user_weight_flight_controls() const override { return 0.0; }
    double user_weight_fuel_system() const override { return 0.0; }
    double weight_avionics(const std::string&) const override { return 0.0; }
    double weight_furnishings(const std::string&) const override { return 0.0; }
    double weight_electrical(const std::string&) const override { return 0.0; }
    double weight_flight_controls(const std::string&) const override { return 0.0; }
    double weight_fuel_system(const std::string&) const override { return 0.0; }
    double cg_electrical() const override { return 0.0; }
    double cg_flight_controls() const override { return 0.0; }
    double cg_fuel_system() const override { return 0.0; }
    double cg_avionics() const override { return 0.0; }
    double cg_furnishings() const override { return 0.0; }
    double Cdp(const FlightCondition&) const override { return 0.0; }
    double Cdi(const FlightCondition&) const override { return 0.0; }

private:
    Point3 m_ref;
    PointList m_lower;
};

/// The weight methods' reading of a component of no size, outside any design.
class QuietCabinView : public CabinView {
public:
    std::int32_t nPassengers() const override { return 0; }
    std::int32_t nRows() const override { return 0; }
};

class QuietGearView : public LandingGearView {
public:
    const DrawingView& mydrawing() const override { throw std::logic_error("a fake gear has no design"); }
    PointXZ ref_point() const override { return {}; }
    PointXZ nose_pos() const override { return {}; }
    bool tail_dragger() const override { return false; }
    bool Retractable() const override { return false; }
    std::string weight_est_type() const override { return {}; }
    double user_def_main_weight() const override { return 0.0; }
    double user_def_nose_weight() const override { return 0.0; }
};

class QuietSurfaceView : public LiftingSurfaceView {
public:
    const DrawingView& mydrawing() const override { throw std::logic_error("a fake surface has no design"); }
    PointXZ ref_point() const override { return {}; }
    std::string ls_type() const override { return {}; }
    bool Twin() const override { return false; }
    std::string const_type() const override { return {}; }
    double ref_area() const override { return 0.0; }
    double Span() const override { return 0.0; }
    double semi_span() const override { return 0.0; }
    double root_chord() const override { return 0.0; }
    double taper_ratio() const override { return 0.0; }
    double mean_sweep() const override { return 0.0; }
    double mean_thickness() const override { return 0.0; }
    double aspect_ratio() const override { return 0.0; }
    const FuelTankView* fuel_tank() const override { return nullptr; }
    std::string weight_est_type() const override { return {}; }
    double user_def_weight() const override { return 0.0; }
};

/// A cabin with no seats and no cargo.
class QuietCabin : public ICabin {
public:
    const CabinView& weightView() const override { return m_view; }
    Point3 refPoint() const override { return {}; }
    double cabinLength() const override { return 0.0; }
    double cabinWidth() const override { return 0.0; }
    double cabinHeight() const override { return 0.0; }
    std::int32_t seatCount() const override { return 0; }
    double passengerWeight() const override { return 0.0; }
    double cargoWeight() const override { return 0.0; }
    double weight_passengers() const override { return 0.0; }
    double cg_passengers() const override { return 0.0; }
    double cg_cargo() const override { return 0.0; }
    void calcFixedLoadsAndMomentArms(double& fixed_load, double& fixed_moment_arm) const override {
        fixed_load = fixed_moment_arm = 0.0;
    }
    void calcVariableLoadsAndMomentArms(std::span<double>, std::span<double>) const override {}

private:
    QuietCabinView m_view;
};

/// A landing gear of no mass or drag, its wheels at the origin.
class QuietGear : public ILandingGear {
public:
    double Weight(const std::string&) const override { return 0.0; }
    double cg() const override { return 0.0; }
    double refArea() const override { return 0.0; }
    double Cd(const FlightCondition&) const override { return 0.0; }
    double Cda(const FlightCondition&) const override { return 0.0; }
    Point3 mainAxle() const override { return {}; }
    double mainRollingRadius() const override { return 0.0; }
    bool isTailDragger() const override { return false; }
    double tailDownAngle() const override { return 0.0; }
    GearWheels wheels() const override { return {}; }
    double wheel_base() const override { return 0.0; }
    double cg_angle(double, double) const override { return 0.0; }
    double track_angle(double, double) const override { return 0.0; }
    double overturn_angle(double, double) const override { return 0.0; }
    double main_weight_fraction(double, double) const override { return 1.0; }
    const LandingGearView& weightView() const override { return m_view; }

private:
    QuietGearView m_view;
};

/// A fixed equipment item of no mass.
class QuietEquipment : public IEquipment {
public:
    bool isFixed() const override { return true; }
    double itemWeight() const override { return 0.0; }
    double cg() const override { return 0.0; }
    void Delete() override {}
};

/// A lifting surface that weighs and lifts nothing and carries no control surface.
template <class Interface = ILiftingSurface>
class QuietSurface : public Interface {
public:
    IControlSurface* inboard_cs() const override { return nullptr; }
    IControlSurface* outboard_cs() const override { return nullptr; }
    bool deleteControl(const IComponent&) override { return false; }
    double mac() const override { return 0.0; }
    double mean_chord() const override { return 0.0; }
    double mean_incidence() const override { return 0.0; }
    void Delete() override {}
    double Weight(const std::string&) const override { return 0.0; }
    double cg() const override { return 0.0; }
    double Cl(const FlightCondition&) const override { return 0.0; }
    double Cla(const FlightCondition&) const override { return 0.0; }
    double Cle(const FlightCondition&) const override { return 0.0; }
    double Cd(const FlightCondition&) const override { return 0.0; }
    double Cdp(const FlightCondition&) const override { return 0.0; }
    double Cdi(const FlightCondition&) const override { return 0.0; }
    double Cda(const FlightCondition&) const override { return 0.0; }
    double Cde(const FlightCondition&) const override { return 0.0; }
    double cm(const FlightCondition&, const Point3&) const override { return 0.0; }
    double Cma(const FlightCondition&, const Point3&) const override { return 0.0; }
    double Cme(const FlightCondition&, const Point3&) const override { return 0.0; }
    double lsAlphaClmax(double, double) const override { return 0.0; }
    double lsAlphaZeroLift(double, double) const override { return 0.0; }
    std::string surfaceName() const override { return {}; }
    double lsAlpha(const FlightCondition&) const override { return 0.0; }
    bool isStalled(const FlightCondition&) const override { return false; }
    const LiftingSurfaceView& weightView() const override { return m_view; }

private:
    QuietSurfaceView m_view;
};

}  // namespace fakes
