#pragma once
// What the design document asks of its components. Each component draws itself
// into the three views, reads its edited entities back (resync...View), stores
// itself in the parameter set and says whether a CAD entity is one of its own.
// Collection members (engines, propellers, nacelles, wings, fuel tanks,
// equipment) store under their class word and number; the single fuselage,
// cabin and landing gear under their own prefix.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace cad {
class Document;
}
class drawing;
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
    std::function<std::shared_ptr<ICollectionComponent>()> engine;
    std::function<std::shared_ptr<ICollectionComponent>()> propeller;
    std::function<std::shared_ptr<ICollectionComponent>()> nacelle;
    std::function<std::shared_ptr<ILiftingSurface>()> liftingSurface;
    std::function<std::shared_ptr<IFuselage>()> fuselage;
    std::function<std::shared_ptr<ISingleComponent>()> cabin;
    std::function<std::shared_ptr<ISingleComponent>()> landingGear;
    std::function<std::shared_ptr<ICollectionComponent>()> fuelTank;
    std::function<std::shared_ptr<ICollectionComponent>()> equipment;
};
ComponentFactories& componentFactories();
