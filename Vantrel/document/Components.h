#pragma once
// What the design document asks of its components. Each component draws itself
// into the three views, reads its edited entities back (resync...View), stores
// itself in the parameter set and says whether a CAD entity is one of its own.
// Collection members (engines, propellers, nacelles, wings, fuel tanks,
// equipment) store under their class word and number; the single fuselage,
// cabin and landing gear under their own prefix.

#include "core/numerics/Point3.h"
#include "factors/WeightViews.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cad {
class Document;
}
class drawing;
class EngineRecord;
class FlightCondition;
class IControlSurface;
class XData;

class IComponent {
public:
    virtual ~IComponent() = default;
    /// Whether the entity with this handle is one of the component's own.
    virtual bool hitTest(std::string_view handle) const = 0;
    /// Whether the user may delete it; the fuselage, cabin and landing gear may not.
    virtual bool canDelete() const { return true; }
    /// Leaves the design together with its CAD entities; it may refuse with a message of its own.
    /// A control surface only erases its outline: its surface ends it (ILiftingSurface::deleteControl).
    virtual void Delete() = 0;
    virtual void resyncTopView() = 0;
    virtual void resyncSideView() = 0;
    virtual void resyncFrontView() = 0;
    /// The components a step's check reads back with it where the step touched it alone: those
    /// whose read-back reads anything its read-back sets, and those it reads of beyond what the
    /// design's reading gave it. Nothing where that may be any: the whole design is read back.
    virtual std::optional<std::vector<const IComponent*>> readsBackWith() const { return std::nullopt; }
    virtual std::string memberDump() const = 0;
};

/// An engine, propeller, nacelle, fuel tank or equipment item: keys under its word and number.
class ICollectionComponent : public IComponent {
public:
    /// Reads the keys under the component's word, number and a point; errors pass to the caller.
    virtual void initializeFromFile(std::int32_t number, cad::Document& doc, drawing& draw, const XData& x,
                                    std::int32_t v) = 0;
    virtual void saveToFile(std::int32_t number, XData& x) = 0;
    /// False when what was read cannot stand in the design (its entities already
    /// erased, the user told); the document then leaves it out.
    virtual bool keptWhenRead() const { return true; }
};

/// An installed engine, as the analyses and the weight methods ask it. SI values.
class IEngine : public ICollectionComponent, public EngineView {
public:
    /// The engine's record; nullptr before it has one.
    virtual const EngineRecord* engineRecord() const = 0;
    virtual std::int32_t engineHandle() const = 0;
    /// False only for a turbojet; true without a record.
    virtual bool propDriven() const = 0;
    virtual bool outputsPower() const = 0;
    virtual double Weight() const = 0;      ///< kg, installed
    virtual double cg() const = 0;          ///< m, station of the engine body's middle
    virtual double pitchAngle() const = 0;  ///< rad, positive tilts the thrust up
    /// Where the thrust acts: the propeller's reference point, else the engine's.
    virtual Point3 thrustRefPoint() = 0;
    virtual double SFC(double Altitude) const = 0;
    /// Thrust in N; throttle may change, omega, beta and power_consumed are answers. A propeller
    /// without an operating point at the condition raises a VtError numbered vtErrNoOperatingPoint.
    virtual double thrustAvailable(double Altitude, double velocity, double& throttle, double& omega, double& beta,
                                   double& power_consumed) = 0;

    // What a nacelle or the fuselage is shaped around (m).
    virtual Point3 refPoint() const = 0;                 ///< the propeller flange on the thrust line
    virtual std::string installationText() const = 0;   ///< as its creator set it: "Tractor", "Pusher"
    /// True unless the installation is exactly "Pusher".
    virtual bool isTractor() const = 0;
    virtual double getEngineTop() const = 0;      ///< z of the engine's top
    virtual double getEngineBottom() const = 0;   ///< z of the engine's bottom
    virtual double getEngineWidth() const = 0;
    virtual double getEngineHeight() const = 0;
    virtual double getEngineLength() const = 0;
};

class IPropeller : public ICollectionComponent {
public:
    virtual double Weight() const = 0;   ///< kg, installed
    virtual double cg() const = 0;       ///< m, station of the hub's middle
};

/// A slender body as the whole-airplane sums ask it: coefficients on its own refArea,
/// moment coefficients also on its Length; the moment point's x alone is read. SI.
class IBodyAerodynamics {
public:
    virtual ~IBodyAerodynamics() = default;
    virtual double Length() const = 0;    ///< m
    virtual double refArea() const = 0;   ///< m^2: largest width times largest height
    virtual double Cl(const FlightCondition& flight_cond) const = 0;
    virtual double Cla(const FlightCondition& flight_cond) const = 0;   ///< per rad
    virtual double Cd(const FlightCondition& flight_cond) const = 0;
    virtual double Cda(const FlightCondition& flight_cond) const = 0;   ///< per rad
    virtual double cm(const FlightCondition& flight_cond, const Point3& pt) const = 0;
    virtual double Cma(const FlightCondition& flight_cond, const Point3& pt) const = 0;
    virtual double ac() const = 0;        ///< m, station of the aerodynamic centre
};

/// A body's frames, as the drawing window's overlay draws them. m, model axes.
class IBodyFrames {
public:
    virtual ~IBodyFrames() = default;
    /// 0 when the body has no frames or no drawing.
    virtual std::int32_t getNFrontStations() const = 0;
    /// The station x of frame idx (0-based); 0 outside the frame list.
    virtual double getFrontStation(std::int32_t idx) const = 0;
    /// Heights z of the lower and upper side outlines at station x.
    virtual double getBottom(double x) const = 0;
    virtual double getTop(double x) const = 0;
    /// The body's extremes at station x: heights, and the lateral y of each side.
    virtual void getExtent(double x, double& top, double& bottom, double& port, double& stbd) const = 0;
    /// Where the plan outlines bound no body, in words: "no height at x = 1.879 m: its upper side
    /// outline lies 0.3 m below its lower one". Empty when they bound one from nose to tail,
    /// and for a body drawn without plan outlines.
    virtual std::string shapeFault() const { return {}; }
};

/// An engine nacelle or a boom, as its engine, the weight methods and the whole-airplane sums see it.
class INacelle : public ICollectionComponent, public IBodyAerodynamics, public NacelleView,
                 public IBodyFrames {
public:
    /// kg by the named method; an empty name is the nacelle's own choice.
    virtual double Weight(const std::string& est_type) const = 0;
    virtual double cg() const = 0;   ///< m
    /// The engine it houses; nullptr for a boom or once the engine is gone.
    IEngine* myengine() const override = 0;
    virtual void myengine(IEngine* engine) = 0;
    /// Turns the body front to back about its engine (tractor to pusher and back).
    virtual void changeOrientation() = 0;
};

/// The cabin and the landing gear: keys under their own prefix.
class ISingleComponent : public IComponent {
public:
    bool canDelete() const override { return false; }
    void Delete() override {}   // never asked: the user may not delete it
    virtual void initializeFromFile(cad::Document& doc, drawing& draw, const XData& x, std::int32_t v) = 0;
    virtual void saveToFile(XData& x) = 0;
};

/// The design's one cabin, as the fuselage is shaped around it and places its systems. m.
class ICabin : public ISingleComponent {
public:
    virtual Point3 refPoint() const = 0;   ///< x the cabin's front end, z the height of its middle
    virtual double cabinLength() const = 0;
    virtual double cabinWidth() const = 0;
    virtual double cabinHeight() const = 0;
    /// Rows times seats across; 0 for a cabin without seats.
    virtual std::int32_t seatCount() const = 0;

    // Its loads, kg at stations in m. Seat 0 is the pilot's; an occupant sits 0.1016 m
    // ahead of the seat's reference point.
    virtual double passengerWeight() const = 0;    ///< one occupant
    virtual double cargoWeight() const = 0;
    virtual double weight_passengers() const = 0;  ///< every seat occupied
    virtual double cg_passengers() const = 0;
    virtual double cg_cargo() const = 0;
    /// The pilot; 0 and 0 without seats.
    virtual void calcFixedLoadsAndMomentArms(double& fixed_load, double& fixed_moment_arm) const = 0;
    /// Fills entries 0 .. seatCount() - 1: the other occupants in seat order, then the cargo.
    /// Shorter spans raise VtError (base + 100) and fill nothing.
    virtual void calcVariableLoadsAndMomentArms(std::span<double> loads, std::span<double> moment_arms) const = 0;
    /// The cabin as the weight-estimation methods read it.
    virtual const CabinView& weightView() const = 0;
};

/// Where the landing gear's wheels stand, m.
struct GearWheels {
    Point3 main;                 ///< main axle; its wheel at y = main.y + Track/2
    Point3 nose;                 ///< nose or tail axle
    double Track = 0.0;
    double mainRollingRadius = 0.0;
    double noseRollingRadius = 0.0;
    double mainDiameter = 0.0;
    double noseDiameter = 0.0;
    std::int32_t n_wheels = 0;   ///< 1 to 4; one wheel has no nose or tail wheel
};

/// The landing gear as weight and balance, the drag sums and the ground checks see it.
class ILandingGear : public ISingleComponent {
public:
    /// kg by the named method; an empty name is the gear's own choice.
    virtual double Weight(const std::string& est_type) const = 0;
    virtual double cg() const = 0;                  ///< m
    virtual double refArea() const = 0;             ///< m^2
    virtual double Cd(const FlightCondition& flight_cond) const = 0;
    virtual double Cda(const FlightCondition& flight_cond) const = 0;   ///< per rad
    virtual Point3 mainAxle() const = 0;            ///< the main wheels' axle, m
    virtual double mainRollingRadius() const = 0;   ///< m
    /// The third wheel lies behind the main gear.
    virtual bool isTailDragger() const = 0;
    /// Slope of the line through the wheels' ground contacts, rad.
    virtual double tailDownAngle() const = 0;

    /// Where the wheels stand, for the drawing window's overlay and the reports.
    virtual GearWheels wheels() const = 0;
    // The layout against a centre of gravity at (cg_x, cg_z), m; angles in rad.
    virtual double wheel_base() const = 0;
    virtual double cg_angle(double cg_x, double cg_z) const = 0;
    virtual double track_angle(double cg_x, double cg_z) const = 0;
    virtual double overturn_angle(double cg_x, double cg_z) const = 0;
    /// Share of the weight on the main gear, 0 to 1.
    virtual double main_weight_fraction(double cg_x, double cg_z) const = 0;
    /// The gear as the weight-estimation methods read it.
    virtual const LandingGearView& weightView() const = 0;
};

/// An equipment item; a fixed one belongs to the empty airplane, a removable one is load.
class IEquipment : public ICollectionComponent {
public:
    virtual bool isFixed() const = 0;
    virtual double itemWeight() const = 0;   ///< kg
    virtual double cg() const = 0;           ///< m
};

/// A fuel tank of a wing or of the fuselage.
class IFuelTank : public ICollectionComponent, public FuelTankView {
public:
    virtual double cg() const = 0;   ///< m, station of the tank's centroid
    /// Recomputes the volume and redraws the outlines; a wing tank's surface calls it when redrawn.
    virtual void update() = 0;
    /// Takes the tank out of the design: the collection, its surface and its outlines.
    virtual void deleteTank() = 0;
    void Delete() override { deleteTank(); }
};

/// The design's one fuselage: its shape as its neighbours place themselves against it,
/// its structure and five systems as weight and balance sums them, its coefficients.
class IFuselage : public ISingleComponent, public IBodyAerodynamics, public FuselageView, public IBodyFrames {
public:
    // One name for what both bases ask.
    double Length() const override = 0;
    double max_width() const override = 0;    ///< m
    double max_height() const override = 0;   ///< m
    double getBottom(double x) const override = 0;
    double weight_avionics(const std::string& est_type) const override = 0;
    double weight_fuel_system(const std::string& est_type) const override = 0;

    virtual const Point3& ref_point() const = 0;   ///< the nose
    /// Full width at station x and height z; 0 outside the body.
    virtual double getWidth(double x, double z) const = 0;
    double getTop(double x) const override = 0;
    /// The lower side outline, nose to tail: (x, z, 0) in m.
    virtual const PointList& getLowerPoints() const = 0;

    /// Masses in kg by the named method; an empty name is the fuselage's own choice.
    virtual double Weight(const std::string& est_type) const = 0;
    virtual double weight_furnishings(const std::string& est_type) const = 0;
    virtual double weight_electrical(const std::string& est_type) const = 0;
    virtual double weight_flight_controls(const std::string& est_type) const = 0;
    /// Stations of the centres of gravity, m.
    virtual double cg() const = 0;
    virtual double cg_electrical() const = 0;
    virtual double cg_flight_controls() const = 0;
    virtual double cg_fuel_system() const = 0;
    virtual double cg_avionics() const = 0;
    virtual double cg_furnishings() const = 0;
    /// The parasite and induced parts of its drag.
    virtual double Cdp(const FlightCondition& flight_cond) const = 0;
    virtual double Cdi(const FlightCondition& flight_cond) const = 0;

    /// Redraws the centre-of-gravity marks of the side view.
    virtual void updateCGIndicator() = 0;
};

/// A wing, canard or tail surface.
class ILiftingSurface : public IComponent {
public:
    /// typeTag is empty for files that store the type with the surface; older
    /// files name it ("FORWARDWING", "AFTWING", "HORIZTAIL", "VERTICALTAIL").
    virtual void initializeFromFile(std::int32_t number, cad::Document& doc, drawing& draw, const XData& x,
                                    std::int32_t v, const std::string& typeTag) = 0;
    virtual void saveToFile(std::int32_t number, XData& x) = 0;
    virtual std::string surfaceType() const = 0;     ///< the layer tag, "AFTWING" for the main wing
    virtual std::int32_t surfaceHandle() const = 0;  ///< the document's handle number, not a CAD handle
    virtual double span() const = 0;                 ///< m
    virtual double referenceArea() const = 0;        ///< m^2
    virtual double aerodynamicCentre() const = 0;    ///< m, x of the surface's aerodynamic centre
    /// The control surfaces on it; either may be absent.
    virtual IComponent* inboardControl() const = 0;
    virtual IComponent* outboardControl() const = 0;
    /// Takes one of its control surfaces off the design and ends it, once the control
    /// surface's own calls have returned; false, and nothing done, for any other component.
    virtual bool deleteControl(const IComponent& control) = 0;
    virtual IControlSurface* inboard_cs() const = 0;
    virtual IControlSurface* outboard_cs() const = 0;
    /// A symmetric surface with its root beside the centre line is moved onto it, where its
    /// views read the root back, keeping its shape; whether it moved.
    virtual bool putRootOnCentreLine() { return false; }

    // What the whole-airplane sums ask. Coefficients on referenceArea(), moments also on
    // mac() about the x of pt; angles in rad.
    virtual double mac() const = 0;              ///< m
    virtual double mean_chord() const = 0;       ///< m
    virtual double mean_incidence() const = 0;
    /// kg by the named method; an empty name is the surface's own choice.
    virtual double Weight(const std::string& est_type) const = 0;
    virtual double cg() const = 0;               ///< m
    virtual double Cl(const FlightCondition& flight_cond) const = 0;
    virtual double Cla(const FlightCondition& flight_cond) const = 0;
    virtual double Cle(const FlightCondition& flight_cond) const = 0;
    virtual double Cd(const FlightCondition& flight_cond) const = 0;
    virtual double Cdp(const FlightCondition& flight_cond) const = 0;
    virtual double Cdi(const FlightCondition& flight_cond) const = 0;
    virtual double Cda(const FlightCondition& flight_cond) const = 0;
    virtual double Cde(const FlightCondition& flight_cond) const = 0;
    virtual double cm(const FlightCondition& flight_cond, const Point3& pt) const = 0;
    virtual double Cma(const FlightCondition& flight_cond, const Point3& pt) const = 0;
    virtual double Cme(const FlightCondition& flight_cond, const Point3& pt) const = 0;
    virtual double lsAlphaClmax(double mach_number, double re_number) const = 0;
    virtual double lsAlphaZeroLift(double mach_number, double re_number) const = 0;
    /// The surface's name as the user gave it.
    virtual std::string surfaceName() const = 0;
    /// Local angle of attack, mean incidence included, induced angle taken off.
    virtual double lsAlpha(const FlightCondition& flight_cond) const = 0;
    virtual bool isStalled(const FlightCondition& flight_cond) const = 0;
    /// The surface as the weight-estimation methods read it.
    virtual const LiftingSurfaceView& weightView() const = 0;
};

/// How the document makes its components; each component subsystem fills in its
/// own maker. A kind without one is absent (single components) or cannot be read.
struct ComponentFactories {
    std::function<std::shared_ptr<IEngine>()> engine;
    std::function<std::shared_ptr<IPropeller>()> propeller;
    std::function<std::shared_ptr<INacelle>()> nacelle;
    std::function<std::shared_ptr<ILiftingSurface>()> liftingSurface;
    std::function<std::shared_ptr<IFuselage>()> fuselage;
    std::function<std::shared_ptr<ICabin>()> cabin;
    std::function<std::shared_ptr<ILandingGear>()> landingGear;
    std::function<std::shared_ptr<IFuelTank>()> fuelTank;
    std::function<std::shared_ptr<IEquipment>()> equipment;
};
ComponentFactories& componentFactories();
