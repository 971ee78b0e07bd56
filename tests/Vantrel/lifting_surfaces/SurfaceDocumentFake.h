#pragma once
// A design document for the surfaces' storage and views: a CAD document, a handle
// counter, the surfaces read so far, a named airfoil list and recorders of the
// control surfaces and biplane pairs it was asked to make.

#include "SurfaceFakes.h"
#include "document/XData.h"
#include "lifting_surfaces/SurfaceDocument.h"

#include "cad/model/Document.h"

#include <algorithm>
#include <map>
#include <vector>

namespace fake {

/// An airfoil of the list: its name, and its section drawing named after it.
inline std::shared_ptr<LinearAirfoil> namedAirfoil(const std::string& name) {
    auto airfoil = std::make_shared<LinearAirfoil>();
    airfoil->name = name;
    airfoil->blockName = "naca" + name + ".dxf";
    return airfoil;
}

struct SurfaceDocument final : ISurfaceDocument {
    cad::Document doc;
    double scale = 1.0;
    std::int32_t handleCounter = 100;
    std::vector<LiftingSurfaceClass*> wings;
    std::map<std::string, std::shared_ptr<murvane::IAirfoil>> airfoils{
        {"2412", namedAirfoil("2412")}, {"0012", namedAirfoil("0012")}};
    std::vector<std::string> missingAirfoils;           // names asked for and not in the list
    std::vector<std::int32_t> controlSurfacesRead;      // handles
    std::vector<std::pair<LiftingSurfaceClass*, LiftingSurfaceClass*>> biplanes;
    std::string configuration = "Conventional";
    std::vector<const IFuelTank*> deletedTanks;
    std::vector<std::string> selected;   // handles, in the order selected
    HeldEntities held;

    cad::Document& mydoc() override { return doc; }
    double drawing_scale() const override { return scale; }
    std::int32_t nextHandle() override { return handleCounter++; }
    HeldEntities& heldEntities() override { return held; }
    LiftingSurfaceClass* findWingByHandle(std::int32_t handle) override {
        for (LiftingSurfaceClass* ls : wings)
            if (ls->ls_handle == handle) return ls;
        return nullptr;
    }
    std::shared_ptr<murvane::IAirfoil> findAirfoil(const std::string& Name) override {
        if (auto it = airfoils.find(Name); it != airfoils.end()) return it->second;
        missingAirfoils.push_back(Name);
        return airfoils.at("2412");
    }
    std::unique_ptr<IControlSurface> readControlSurface(std::int32_t handle, LiftingSurfaceClass&, cad::Document&,
                                                        const XData&, std::int32_t) override {
        controlSurfacesRead.push_back(handle);
        auto cs = std::make_unique<ControlSurface>(1);
        cs->csHandle = handle;
        return cs;
    }
    std::shared_ptr<IBiplane> makeBiplane(LiftingSurfaceClass& ls, LiftingSurfaceClass& partner) override {
        biplanes.emplace_back(&ls, &partner);
        return std::make_shared<Biplane>();
    }
    std::string wingConfiguration() const override { return configuration; }
    std::int32_t wingCount() const override { return static_cast<std::int32_t>(wings.size()); }
    void removeWing(const LiftingSurfaceClass& ls) override {
        if (auto it = std::find(wings.begin(), wings.end(), &ls); it != wings.end()) wings.erase(it);
    }
    void deleteFuelTank(IFuelTank& tank) override { deletedTanks.push_back(&tank); }
    void selectEntity(cad::Entity& ent) override { selected.push_back(ent.handle().text()); }
    void outlineNotRead(const std::string& handle, const std::string& why) override {
        unread.push_back(handle + ": " + why);
    }
    std::vector<std::string> unread;   // "handle: why", as outlineNotRead was told
    bool readsBack(const IControlSurface&) const override { return true; }
    bool readsBack(const IFuelTank&) const override { return true; }
    // no design's components here: nothing a check could read apart
    std::vector<const IComponent*> readsBackTogether(const LiftingSurfaceClass&) const override { return {}; }
    const LiftingSurfaceClass* refWing() const override { return nullptr; }
    double fuselageWidth(double, double) const override { return fuselageFullWidth; }
    double fuselageFullWidth = 0.0;
    const DrawingView& designView() const override { return *design; }
    std::optional<double> sectionOutlineLength(const std::string&) const override { return std::nullopt; }
    std::unique_ptr<Drawing> design = referenceSingle();
};

}  // namespace fake
