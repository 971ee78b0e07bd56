#pragma once
// Components whose masses, stations, coefficients and thrust a test sets by hand,
// in a design document without a drawing.

#include "QuietComponents.h"
#include "core/errors/VtError.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "lifting_surfaces/SurfaceServices.h"
#include "propulsion/EngineRecord.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace analysis_test {

/// What a component without drawing or storage answers.
template <class Base>
class Inert : public Base {
public:
    bool hitTest(std::string_view) const override { return false; }
    void resyncTopView() override {}
    void resyncSideView() override {}
    void resyncFrontView() override {}
    std::string memberDump() const override { return {}; }
    void Delete() override {}
};

template <class Base>
class InertMember : public Inert<Base> {
public:
    void initializeFromFile(std::int32_t, cad::Document&, drawing&, const XData&, std::int32_t) override {}
    void saveToFile(std::int32_t, XData&) override {}
};

template <class Base>
class InertSingle : public Inert<Base> {
public:
    void initializeFromFile(cad::Document&, drawing&, const XData&, std::int32_t) override {}
    void saveToFile(XData&) override {}
    void Delete() override {}
};

/// The mass a component gives for a method name: its own for "", twice that for any method.
inline double byMethod(double own, const std::string& est_type) { return est_type.empty() ? own : 2.0 * own; }

/// An engine of fixed thrust per unit throttle; a turbojet sets the throttle to 1.
class FakeEngine final : public InertMember<IEngine> {
public:
    FakeEngine(std::string kind = "piston", double rating = 100000.0) {
        record.engine_type = std::move(kind);
        record.max_power_thrust = rating;
    }
    EngineRecord record;
    double weight = 0.0, station = 0.0, pitch = 0.0, sfc = 0.0, thrust = 0.0, rating_here = -1.0;
    double omega_out = 0.0, beta_out = 0.0;
    Point3 thrust_point;
    bool has_record = true;
    mutable int weight_calls = 0;
    std::vector<double> throttles_given;   ///< the throttle each call came with
    std::int32_t error_raised = 0;         ///< raised as a VtError by thrustAvailable when not 0

    const EngineRecord* engineRecord() const override { return has_record ? &record : nullptr; }
    std::int32_t engineHandle() const override { return 0; }
    bool propDriven() const override { return record.engine_type != "turbojet"; }
    bool outputsPower() const override { return record.engine_type != "turbojet"; }
    double Weight() const override {
        ++weight_calls;
        return weight;
    }
    double cg() const override { return station; }
    double pitchAngle() const override { return pitch; }
    Point3 thrustRefPoint() override { return thrust_point; }
    double SFC(double) const override { return sfc; }
    double thrustAvailable(double, double velocity, double& throttle, double& omega, double& beta,
                           double& power_consumed) override {
        throttles_given.push_back(throttle);
        if (error_raised) throw VtError(error_raised, "FakeEngine.thrustAvailable", "raised by the test");
        if (record.engine_type == "turbojet") {
            throttle = 1.0;
            omega = beta = 0.0;
        } else {
            omega = omega_out;
            beta = beta_out;
        }
        const double ta = thrust * throttle;
        power_consumed = ta * velocity;
        return ta;
    }
    std::string engine_type() const override { return record.engine_type; }
    double powerRating(double) const override { return rating_here >= 0.0 ? rating_here : record.max_power_thrust; }
    Point3 refPoint() const override { return {}; }
    std::string installationText() const override { return "Tractor"; }
    bool isTractor() const override { return true; }
    double getEngineTop() const override { return 0.0; }
    double getEngineBottom() const override { return 0.0; }
    double getEngineWidth() const override { return 0.0; }
    double getEngineHeight() const override { return 0.0; }
    double getEngineLength() const override { return 0.0; }
};

class FakePropeller final : public InertMember<IPropeller> {
public:
    double weight = 0.0, station = 0.0;
    double Weight() const override { return weight; }
    double cg() const override { return station; }
};

/// Coefficients of one component, each a number the test sets.
struct Coefficients {
    double Cl = 0, Cla = 0, Cle = 0, Cd = 0, Cdp = 0, Cdi = 0, Cda = 0, Cde = 0, cm = 0, Cma = 0, Cme = 0;
};

/// Where a fake was last asked for a moment.
struct MomentLog {
    mutable std::vector<Point3> points;
};

/// A body's coefficients on its own area and length, each a number the test sets.
template <class Base>
class BodyCoefficients : public Base, public MomentLog {
public:
    double area = 0.0, length = 0.0;
    Coefficients c;
    double refArea() const override { return area; }
    double Length() const override { return length; }
    double Cl(const FlightCondition&) const override { return c.Cl; }
    double Cla(const FlightCondition&) const override { return c.Cla; }
    double Cd(const FlightCondition&) const override { return c.Cd; }
    double Cda(const FlightCondition&) const override { return c.Cda; }
    double cm(const FlightCondition&, const Point3& pt) const override {
        this->points.push_back(pt);
        return c.cm;
    }
    double Cma(const FlightCondition&, const Point3& pt) const override {
        this->points.push_back(pt);
        return c.Cma;
    }
};

class FakeNacelle final : public InertMember<BodyCoefficients<fakes::QuietNacelle>> {
public:
    double weight = 0.0, station = 0.0;
    double Weight(const std::string& est) const override { return byMethod(weight, est); }
    double cg() const override { return station; }
    IEngine* myengine() const override { return nullptr; }
    void myengine(IEngine*) override {}
    void changeOrientation() override {}
};

/// A surface; its lift and moment may follow the condition through the optional functions.
class FakeSurface final : public Inert<fakes::QuietSurface<>>, public MomentLog {
public:
    explicit FakeSurface(std::string type = "AFTWING", double area = 0.0) : type(std::move(type)), area(area) {}
    std::string type;
    double area = 0.0, chord = 1.0, weight = 0.0, station = 0.0, mean_chord_ = 1.0, incidence = 0.0;
    double alpha_clmax = 0.0, alpha_zero_lift = 0.0;
    Coefficients c;
    std::function<double(const FlightCondition&)> lift;                        ///< replaces c.Cl
    std::function<double(const FlightCondition&, const Point3&)> moment;       ///< replaces c.cm
    std::unique_ptr<IControlSurface> inboard, outboard;

    void initializeFromFile(std::int32_t, cad::Document&, drawing&, const XData&, std::int32_t,
                            const std::string&) override {}
    void saveToFile(std::int32_t, XData&) override {}
    std::string surfaceType() const override { return type; }
    std::int32_t surfaceHandle() const override { return 0; }
    double span() const override { return 0.0; }
    double referenceArea() const override { return area; }
    double aerodynamicCentre() const override { return 0.0; }
    IComponent* inboardControl() const override { return nullptr; }
    IComponent* outboardControl() const override { return nullptr; }
    IControlSurface* inboard_cs() const override { return inboard.get(); }
    IControlSurface* outboard_cs() const override { return outboard.get(); }
    double mac() const override { return chord; }
    double mean_chord() const override { return mean_chord_; }
    double mean_incidence() const override { return incidence; }
    double Weight(const std::string& est) const override { return byMethod(weight, est); }
    double cg() const override { return station; }
    double Cl(const FlightCondition& fc) const override { return lift ? lift(fc) : c.Cl; }
    double Cla(const FlightCondition&) const override { return c.Cla; }
    double Cle(const FlightCondition&) const override { return c.Cle; }
    double Cd(const FlightCondition&) const override { return c.Cd; }
    double Cdp(const FlightCondition&) const override { return c.Cdp; }
    double Cdi(const FlightCondition&) const override { return c.Cdi; }
    double Cda(const FlightCondition&) const override { return c.Cda; }
    double Cde(const FlightCondition&) const override { return c.Cde; }
    double cm(const FlightCondition& fc, const Point3& pt) const override {
        points.push_back(pt);
        return moment ? moment(fc, pt) : c.cm;
    }
    double Cma(const FlightCondition&, const Point3& pt) const override {
        points.push_back(pt);
        return c.Cma;
    }
    double Cme(const FlightCondition&, const Point3& pt) const override {
        points.push_back(pt);
        return c.Cme;
    }
    double lsAlphaClmax(double, double) const override { return alpha_clmax; }
    double lsAlphaZeroLift(double, double) const override { return alpha_zero_lift; }
};

/// The fuselage's six mass groups and its coefficients.
class FakeFuselage final : public InertSingle<BodyCoefficients<fakes::QuietFuselage>> {
public:
    struct Group {
        double weight = 0.0, station = 0.0;
    };
    Group structure, avionics, furnishings, flight_controls, fuel_system, electrical;
    PointList lower;

    double Weight(const std::string& est) const override { return byMethod(structure.weight, est); }
    double cg() const override { return structure.station; }
    double weight_avionics(const std::string& est) const override { return byMethod(avionics.weight, est); }
    double weight_furnishings(const std::string& est) const override { return byMethod(furnishings.weight, est); }
    double weight_flight_controls(const std::string& est) const override {
        return byMethod(flight_controls.weight, est);
    }
    double weight_fuel_system(const std::string& est) const override { return byMethod(fuel_system.weight, est); }
    double weight_electrical(const std::string& est) const override { return byMethod(electrical.weight, est); }
    double cg_avionics() const override { return avionics.station; }
    double cg_furnishings() const override { return furnishings.station; }
    double cg_flight_controls() const override { return flight_controls.station; }
    double cg_fuel_system() const override { return fuel_system.station; }
    double cg_electrical() const override { return electrical.station; }
    double Cdp(const FlightCondition&) const override { return c.Cdp; }
    double Cdi(const FlightCondition&) const override { return c.Cdi; }
    const PointList& getLowerPoints() const override { return lower; }
    void updateCGIndicator() override {}
};

class FakeGear final : public InertSingle<fakes::QuietGear> {
public:
    double weight = 0.0, station = 0.0, area = 0.0, cd = 0.0, cda = 0.0, rolling_radius = 0.0, tail_down = 0.0;
    Point3 axle;
    bool tail_dragger = false;
    double Weight(const std::string& est) const override { return byMethod(weight, est); }
    double cg() const override { return station; }
    double refArea() const override { return area; }
    double Cd(const FlightCondition&) const override { return cd; }
    double Cda(const FlightCondition&) const override { return cda; }
    Point3 mainAxle() const override { return axle; }
    double mainRollingRadius() const override { return rolling_radius; }
    bool isTailDragger() const override { return tail_dragger; }
    double tailDownAngle() const override { return tail_down; }
};

/// Seats in a row along x, the pilot's first; an occupant sits 0.1016 m ahead of the seat.
class FakeCabin final : public InertSingle<fakes::QuietCabin> {
public:
    std::vector<double> seat_x;
    double passenger = 0.0, cargo = 0.0, cargo_station = 0.0;

    std::int32_t seatCount() const override { return static_cast<std::int32_t>(seat_x.size()); }
    double passengerWeight() const override { return passenger; }
    double cargoWeight() const override { return cargo; }
    double weight_passengers() const override { return passenger * static_cast<double>(seat_x.size()); }
    double cg_passengers() const override {
        double m = 0.0;
        for (double x : seat_x) m += x - 0.1016;
        return seat_x.empty() ? 0.0 : m / static_cast<double>(seat_x.size());
    }
    double cg_cargo() const override { return cargo_station; }
    void calcFixedLoadsAndMomentArms(double& fixed_load, double& fixed_moment_arm) const override {
        fixed_load = seat_x.empty() ? 0.0 : passenger;
        fixed_moment_arm = seat_x.empty() ? 0.0 : seat_x[0] - 0.1016;
    }
    void calcVariableLoadsAndMomentArms(std::span<double> loads, std::span<double> arms) const override {
        for (std::size_t i = 1; i < seat_x.size(); ++i) {
            loads[i - 1] = passenger;
            arms[i - 1] = seat_x[i] - 0.1016;
        }
        if (!seat_x.empty()) {
            loads[seat_x.size() - 1] = cargo;
            arms[seat_x.size() - 1] = cargo_station;
        }
    }
};

class FakeTank final : public InertMember<IFuelTank> {
public:
    FakeTank(double volume, double station) : volume(volume), station(station) {}
    double volume = 0.0, station = 0.0;
    double fuel_volume() const override { return volume; }
    double cg() const override { return station; }
    void update() override {}
    void deleteTank() override {}
};

class FakeEquipment final : public InertMember<IEquipment> {
public:
    FakeEquipment(double weight, double station, bool fixed) : weight(weight), station(station), fixed(fixed) {}
    double weight = 0.0, station = 0.0;
    bool fixed = false;
    bool isFixed() const override { return fixed; }
    double itemWeight() const override { return weight; }
    double cg() const override { return station; }
};

/// A stabilator that sets the elevator to its own limit, in the sense of the one it is handed.
class FakeStabilator final : public IControlSurface {
public:
    explicit FakeStabilator(double limit, std::int32_t type = 7) : limit(limit), type(type) {}
    double limit;
    std::int32_t type;
    std::int32_t cs_type() const override { return type; }
    double Coupling() const override { return 1.0; }
    double delta_cl(double) const override { return 0.0; }
    double delta_cle(double) const override { return 0.0; }
    double delta_cd(double) const override { return 0.0; }
    double delta_cde(double) const override { return 0.0; }
    double delta_cm(double, double) const override { return 0.0; }
    double delta_cme(double, double) const override { return 0.0; }
    std::int32_t handle() const override { return 0; }
    void saveToFile(XData&) const override {}
    void findMaxStabDeflection(FlightCondition& fc) const override {
        fc.elevator = fc.elevator > 0.0 ? limit : -limit;
        fc.update();
    }
    void update() override {}
    void resyncTopView() override {}
    void resyncSideView() override {}
    void resyncFrontView() override {}
    void clear() override {}
};


}  // namespace analysis_test
