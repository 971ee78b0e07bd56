/*
 * Joins the aerodynamic and geometric surface to the design document in both directions. Calls
 * from the document enter through LiftingSurfaceComponent, which mostly forwards them to its
 * surface member, wrapping flight conditions on the way. Requests from the surface leave through
 * DrawingSurfaceServices, which the component owns and which refers to the drawing. The two are
 * connected by attach, so a component has no design behind it until then. The drawing must outlive
 * the services, which keep only a reference to it.
 */
#pragma once
// A lifting surface as the design document holds it: the document's component
// interface over one LiftingSurfaceClass, and the document's services as the
// surface asks for them.

#include "document/Components.h"
#include "lifting_surfaces/FlightConditionView.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/LiftingSurfaceWeightView.h"
#include "lifting_surfaces/SurfaceDocument.h"

#include <memory>

class drawing;

/// The design document as its surfaces see it.
class DrawingSurfaceServices final : public ISurfaceDocument {
public:
    explicit DrawingSurfaceServices(drawing& draw) : m_draw(draw) {}
    // Hands out a mutable design even from a const object; Delete uses it to search the wing list.
    drawing& design() const { return m_draw; }

    cad::Document& mydoc() override;
    double drawing_scale() const override;
    std::int32_t nextHandle() override;
    HeldEntities& heldEntities() override;
    LiftingSurfaceClass* findWingByHandle(std::int32_t handle) override;
    std::shared_ptr<murvane::IAirfoil> findAirfoil(const std::string& Name) override;
    std::unique_ptr<IControlSurface> readControlSurface(std::int32_t handle, LiftingSurfaceClass& ls,
                                                        cad::Document& doc, const XData& x,
                                                        std::int32_t version) override;
    std::shared_ptr<IBiplane> makeBiplane(LiftingSurfaceClass& ls, LiftingSurfaceClass& partner) override;
    std::string wingConfiguration() const override;
    std::int32_t wingCount() const override;
    void removeWing(const LiftingSurfaceClass& ls) override;
    void deleteFuelTank(IFuelTank& tank) override;
    void selectEntity(cad::Entity& ent) override;
    void outlineNotRead(const std::string& handle, const std::string& why) override;
    bool readsBack(const IControlSurface& cs) const override;
    bool readsBack(const IFuelTank& tank) const override;
    // The pointers are borrowed from the design and the surface, so the list is good only until
    // one of those parts is deleted.
    std::vector<const IComponent*> readsBackTogether(const LiftingSurfaceClass& ls) const override;

    const LiftingSurfaceClass* refWing() const override;
    double fuselageWidth(double x, double z) const override;
    const DrawingView& designView() const override;
    std::optional<double> sectionOutlineLength(const std::string& blockName) const override;

private:
    // A reference cannot be pointed at another drawing, which is why attach builds new services
    // instead of changing these.
    drawing& m_draw;
};

// Cannot be copied, since its surface forbids it; the document shares it by shared_ptr instead.
class LiftingSurfaceComponent final : public ILiftingSurface {
public:
    // Public so that code creating a surface can call attach and then fill it directly with one of
    // its initialize methods.
    LiftingSurfaceClass surface;

    /// The services of draw for a surface about to be created in it.
    ISurfaceDocument& attach(drawing& draw);

    void initializeFromFile(std::int32_t number, cad::Document& doc, drawing& draw, const XData& x, std::int32_t v,
                            const std::string& typeTag) override;
    void saveToFile(std::int32_t number, XData& x) override { surface.saveToFile(number, x); }
    // The surface compares against a std::string, and a string_view does not convert to one
    // implicitly, hence the explicit copy.
    bool hitTest(std::string_view handle) const override { return surface.hitTest(std::string(handle)); }
    void resyncTopView() override { surface.resyncTopView(); }
    void resyncSideView() override { surface.resyncSideView(); }
    void resyncFrontView() override { surface.resyncFrontView(); }
    std::optional<std::vector<const IComponent*>> readsBackWith() const override;
    std::string memberDump() const override { return surface.memberDump(); }
    bool canDelete() const override { return surface.canDelete(); }
    void Delete() override;
    std::string surfaceType() const override { return surface.ls_type; }
    std::int32_t surfaceHandle() const override { return surface.ls_handle; }
    // This and the other plain totals, such as referenceArea, mac and cg, return what recalcValues
    // last stored. After a change to a segment they stay old until it runs again.
    double span() const override { return surface.Span; }
    double referenceArea() const override { return surface.ref_area; }
    double aerodynamicCentre() const override { return surface.wing_ac; }
    IComponent* inboardControl() const override;
    IComponent* outboardControl() const override;
    bool deleteControl(const IComponent& control) override;
    // Borrowed pointer, null for an empty slot; the surface keeps ownership, and deleteControl on
    // that control leaves the pointer dangling.
    IControlSurface* inboard_cs() const override { return surface.inboard_cs.get(); }
    IControlSurface* outboard_cs() const override { return surface.outboard_cs.get(); }
    bool putRootOnCentreLine() override { return surface.putRootOnCentreLine(); }

    double mac() const override { return surface.Mac; }
    double mean_chord() const override { return surface.mean_chord; }
    double mean_incidence() const override { return surface.mean_incidence; }
    // The empty second argument selects the surface's own construction type, so the document can
    // vary the estimating method but not the construction.
    double Weight(const std::string& est_type) const override { return surface.Weight(est_type, ""); }
    double cg() const override { return surface.cg; }
    // The view is a temporary that lasts until the call returns. The surface's methods may read it
    // during the call but must not keep a reference to it. The same holds for the other
    // coefficients taking a FlightCondition.
    double Cl(const FlightCondition& fc) const override { return surface.Cl(FlightConditionView(fc)); }
    double Cla(const FlightCondition& fc) const override { return surface.Cla(FlightConditionView(fc)); }
    double Cle(const FlightCondition& fc) const override { return surface.Cle(FlightConditionView(fc)); }
    double Cd(const FlightCondition& fc) const override { return surface.Cd(FlightConditionView(fc)); }
    double Cdp(const FlightCondition& fc) const override { return surface.Cdp(FlightConditionView(fc)); }
    double Cdi(const FlightCondition& fc) const override { return surface.Cdi(FlightConditionView(fc)); }
    double Cda(const FlightCondition& fc) const override { return surface.Cda(FlightConditionView(fc)); }
    double Cde(const FlightCondition& fc) const override { return surface.Cde(FlightConditionView(fc)); }
    double cm(const FlightCondition& fc, const Point3& pt) const override {
        return surface.cm(FlightConditionView(fc), pt);
    }
    double Cma(const FlightCondition& fc, const Point3& pt) const override {
        return surface.Cma(FlightConditionView(fc), pt);
    }
    double Cme(const FlightCondition& fc, const Point3& pt) const override {
        return surface.Cme(FlightConditionView(fc), pt);
    }
    // Takes Mach and Reynolds number directly, so no flight condition view is needed here or in
    // lsAlphaZeroLift.
    double lsAlphaClmax(double mach_number, double re_number) const override {
        return surface.lsAlphaClmax(mach_number, re_number);
    }
    double lsAlphaZeroLift(double mach_number, double re_number) const override {
        return surface.lsAlphaZeroLift(mach_number, re_number);
    }
    std::string surfaceName() const override { return surface.ls_name; }
    double lsAlpha(const FlightCondition& fc) const override { return surface.lsAlpha(FlightConditionView(fc)); }
    bool isStalled(const FlightCondition& fc) const override { return surface.isStalled(FlightConditionView(fc)); }
    // Refers to a member, so the view must not be used after the component has ended.
    const LiftingSurfaceView& weightView() const override { return m_weightView; }

    /// The surface behind a document's component; nullptr for another kind.
    static LiftingSurfaceClass* surfaceOf(ILiftingSurface* component);
    // Const counterpart, so that code holding a const component cannot gain a mutable surface
    // through it.
    static const LiftingSurfaceClass* surfaceOf(const ILiftingSurface* component);

private:
    // Null until attach. Members end in reverse order of declaration, so the services end before
    // surface, whose mydrawing and mydocument still point at them; a destructor added to the
    // surface must not use those pointers.
    std::unique_ptr<DrawingSurfaceServices> m_services;
    // Initialized from surface, which must stay declared above it to be constructed first.
    LiftingSurfaceWeightView m_weightView{surface};
};

/// Has every design document make its lifting surfaces as LiftingSurfaceComponent.
void installLiftingSurfaces();
