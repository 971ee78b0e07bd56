#pragma once
// What a lifting surface uses of its neighbours: the flight condition, the design
// document, its control surfaces and its biplane pair. Narrow interfaces, so the
// surface is computed alike in the program and against fakes in tests.
// All values SI (m, kg, rad).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class DrawingView;
class FlightCondition;
class LiftingSurfaceClass;
class XData;

/// One flight condition, as the surfaces read it; never changed by them.
class IFlightCondition {
public:
    virtual ~IFlightCondition() = default;
    virtual double M() const = 0;
    /// sqrt(1 - M^2), kept away from 0.
    virtual double beta() const = 0;
    /// Reynolds number on the length, m.
    virtual double reynoldsNumber(double Length) const = 0;
    /// Angle of attack of the airplane's x axis.
    virtual double Pitch() const = 0;
    virtual double elevator() const = 0;
    virtual double Flaps() const = 0;
    /// Height of the drawing's origin above the ground; 0 stands for free air.
    virtual double Height() const = 0;
    virtual std::int32_t fc_index() const = 0;
};

/// The design document as its lifting surfaces see it.
class ISurfaceDrawing {
public:
    virtual ~ISurfaceDrawing() = default;
    /// The surface of largest reference area; nullptr when none has area.
    virtual const LiftingSurfaceClass* refWing() const = 0;
    /// Full plan-view width of the fuselage at x; 0 above or below it at z (and without one).
    virtual double fuselageWidth(double x, double z) const = 0;
    /// The design as the weight-estimation methods read it.
    virtual const DrawingView& designView() const = 0;
    /// Length of the outline of the named section block (drawn for a chord of 1);
    /// nullopt when there is no such block or its first entity is no polyline.
    virtual std::optional<double> sectionOutlineLength(const std::string& blockName) const = 0;
};

/// A control surface or flap hung on a lifting surface.
class IControlSurface {
public:
    virtual ~IControlSurface() = default;
    /// 1 ailerons, 2 rudder, 3 elevator, 4 flaps, 6 flaperons, 7 stabilator, 8 elevons, 0 none.
    virtual std::int32_t cs_type() const = 0;
    virtual double Coupling() const = 0;
    /// Increments on the owning surface's area at the deflection Coupling * Delta.
    virtual double delta_cl(double Delta) const = 0;
    virtual double delta_cle(double Delta) const = 0;
    virtual double delta_cd(double Delta) const = 0;
    virtual double delta_cde(double Delta) const = 0;
    /// Moment about x on the owning surface's Mac.
    virtual double delta_cm(double Delta, double x) const = 0;
    virtual double delta_cme(double Delta, double x) const = 0;
    /// Its own handle in the design, and its keys in the parameter set.
    virtual std::int32_t handle() const = 0;
    virtual void saveToFile(XData& x) const = 0;
    /// A stabilator's deflection towards the owning surface's stall on the side of fc.elevator:
    /// ten corrections of fc.elevator, each followed by fc.update.
    virtual void findMaxStabDeflection(FlightCondition& fc) const = 0;
    /// Redraws it on the owning surface.
    virtual void update() = 0;
    /// Takes over an edit of its own entities in a view, after the owning surface read its own.
    virtual void resyncTopView() = 0;
    virtual void resyncSideView() = 0;
    virtual void resyncFrontView() = 0;
    /// Erases its outline. The owning surface calls it as it lets go of the control
    /// surface; a control surface never takes itself off its surface.
    virtual void clear() = 0;
};

/// The pair of a biplane, shared by both planes; answers for one of them.
class IBiplane {
public:
    virtual ~IBiplane() = default;
    virtual double Cl(const LiftingSurfaceClass& ls, const IFlightCondition& fc) = 0;
    virtual double Cla(const LiftingSurfaceClass& ls, const IFlightCondition& fc) = 0;
    virtual double Cdi(const LiftingSurfaceClass& ls, const IFlightCondition& fc) = 0;
    virtual double Cdia(const LiftingSurfaceClass& ls, const IFlightCondition& fc) = 0;
    /// Moments about x.
    virtual double cm(const LiftingSurfaceClass& ls, const IFlightCondition& fc, double x) = 0;
    virtual double Cma(const LiftingSurfaceClass& ls, const IFlightCondition& fc, double x) = 0;
    /// Sorts the planes again after a change of either.
    virtual void update() = 0;
    /// Lets go of both planes; the deleted plane calls it before both drop the pair.
    virtual void Delete() = 0;
};
