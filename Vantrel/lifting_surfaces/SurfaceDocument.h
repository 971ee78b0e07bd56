#pragma once
// The design document as a lifting surface needs it to be stored, read back and
// drawn: the drawing that holds its views, the handle counter, the other surfaces,
// the airfoil list and the makers of its control surfaces and biplane pair.

#include "lifting_surfaces/SurfaceServices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HeldEntities;
class IComponent;
class IFuelTank;
class XData;
namespace cad {
class Document;
class Entity;
}
namespace murvane {
class IAirfoil;
}

class ISurfaceDocument : public ISurfaceDrawing {
public:
    virtual cad::Document& mydoc() = 0;
    /// Drawing units per metre.
    virtual double drawing_scale() const = 0;
    /// The counter's value; the counter then advances by one.
    virtual std::int32_t nextHandle() = 0;
    /// Who holds which entity while the design is read: a surface binds its stored handles through it.
    virtual HeldEntities& heldEntities() = 0;
    /// The first surface the document holds with that handle; nullptr when none.
    virtual LiftingSurfaceClass* findWingByHandle(std::int32_t handle) = 0;
    /// The named airfoil of the list, else the default wing airfoil after a warning box.
    virtual std::shared_ptr<murvane::IAirfoil> findAirfoil(const std::string& Name) = 0;
    /// A control surface of ls read from its own keys in x.
    virtual std::unique_ptr<IControlSurface> readControlSurface(std::int32_t handle, LiftingSurfaceClass& ls,
                                                                cad::Document& doc, const XData& x,
                                                                std::int32_t version) = 0;
    /// The pair object both planes of a biplane share; it decides which plane is the upper.
    virtual std::shared_ptr<IBiplane> makeBiplane(LiftingSurfaceClass& ls, LiftingSurfaceClass& partner) = 0;
    /// "FlyingWing" for a flying wing.
    virtual std::string wingConfiguration() const = 0;

    // The document's lifting surfaces and what leaves the design with one of them.
    virtual std::int32_t wingCount() const = 0;
    /// Takes this very surface (by identity) out of the collection; nothing when it is not there.
    virtual void removeWing(const LiftingSurfaceClass& ls) = 0;
    /// Deletes the tank from the design and unhooks it from every surface that holds it.
    virtual void deleteFuelTank(IFuelTank& tank) = 0;
    /// Adds the entity to the current selection and shows its grips.
    virtual void selectEntity(cad::Entity& ent) = 0;
    /// An outline of the surface's (or its control surface's), by handle, whose shape is none the
    /// surface takes, and why: the surface draws it anew from its numbers, and the edit that drew
    /// it is taken back saying so.
    virtual void outlineNotRead(const std::string& handle, const std::string& why) = 0;
    /// Whether the read-back under way reads the part hung on a surface from its own entities;
    /// otherwise it follows its surface, its own numbers kept.
    virtual bool readsBack(const IControlSurface& cs) const = 0;
    virtual bool readsBack(const IFuelTank& tank) const = 0;
    /// The surface and what its read-back moves or reads with it (its control surfaces, its wing
    /// tank, its biplane partner), as the design's components: a step's check reads them together.
    virtual std::vector<const IComponent*> readsBackTogether(const LiftingSurfaceClass& ls) const = 0;
};
