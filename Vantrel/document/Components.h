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
#include <string>
#include <string_view>

namespace cad {
class Document;
}
class drawing;
class EngineRecord;
class XData;

class IComponent {
public:
    virtual ~IComponent() = default;
    /// Whether the entity with this handle is one of the component's own.
    virtual bool hitTest(std::string_view handle) const = 0;
    virtual void resyncTopView() = 0;
    virtual void resyncSideView() = 0;
    virtual void resyncFrontView() = 0;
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
    /// Thrust in N; throttle may change, omega, beta and power_consumed are answers.
    virtual double thrustAvailable(double Altitude, double velocity, double& throttle, double& omega, double& beta,
                                   double& power_consumed) = 0;
};

class IPropeller : public ICollectionComponent {
public:
    virtual double Weight() const = 0;   ///< kg, installed
    virtual double cg() const = 0;       ///< m, station of the hub's middle
};

/// An engine nacelle or a boom, as its engine sees it.
class INacelle : public ICollectionComponent {
public:
    /// The engine it houses; nullptr for a boom or once the engine is gone.
    virtual IEngine* myengine() const = 0;
    virtual void myengine(IEngine* engine) = 0;
    /// Turns the body front to back about its engine (tractor to pusher and back).
    virtual void changeOrientation() = 0;
};

/// The cabin and the landing gear: keys under their own prefix.
class ISingleComponent : public IComponent {
public:
    virtual void initializeFromFile(cad::Document& doc, drawing& draw, const XData& x, std::int32_t v) = 0;
    virtual void saveToFile(XData& x) = 0;
};

class IFuselage : public ISingleComponent {
public:
    virtual double fuselageLength() const = 0;   ///< m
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
    /// The control surfaces on it; either may be absent.
    virtual IComponent* inboardControl() const = 0;
    virtual IComponent* outboardControl() const = 0;
};

/// How the document makes its components; each component subsystem fills in its
/// own maker. A kind without one is absent (single components) or cannot be read.
struct ComponentFactories {
    std::function<std::shared_ptr<IEngine>()> engine;
    std::function<std::shared_ptr<IPropeller>()> propeller;
    std::function<std::shared_ptr<INacelle>()> nacelle;
    std::function<std::shared_ptr<ILiftingSurface>()> liftingSurface;
    std::function<std::shared_ptr<IFuselage>()> fuselage;
    std::function<std::shared_ptr<ISingleComponent>()> cabin;
    std::function<std::shared_ptr<ISingleComponent>()> landingGear;
    std::function<std::shared_ptr<ICollectionComponent>()> fuelTank;
    std::function<std::shared_ptr<ICollectionComponent>()> equipment;
};
ComponentFactories& componentFactories();
