/*
 * Answers what a surface asks of its design by forwarding to the drawing object, and turns the
 * document's generic component pointers back into concrete surfaces. attach creates the services
 * and points the surface at them, so it has to come before anything that goes through mydrawing or
 * mydocument; reading from a file does this itself. Lookups in the design's wing list pass through
 * surfaceOf, which gives nullptr for a null pointer or a foreign component type, and callers here
 * test for that or pass it on. Deletion runs the other way, from the component into its surface,
 * and may drop the design's last reference to both.
 */
#include "lifting_surfaces/LiftingSurfaceComponent.h"

#include "control_surfaces/BiplaneClass.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "core/drawing/CadLookup.h"
#include "core/errors/VtError.h"
#include "document/drawing.h"

#include "cad/model/Document.h"

#include <algorithm>

cad::Document& DrawingSurfaceServices::mydoc() {
    // Checked here so that each drawing operation reached through mydoc(), selectEntity among
    // them, fails with a message instead of dereferencing null.
    if (!m_draw.mydoc)
        throw VtError(vtErrBadArgument, "LiftingSurfaceClass", "The design has no drawing to draw the surface in.");
    return *m_draw.mydoc;
}

double DrawingSurfaceServices::drawing_scale() const { return m_draw.drawing_scale; }

std::int32_t DrawingSurfaceServices::nextHandle() { return m_draw.nextHandle(); }

HeldEntities& DrawingSurfaceServices::heldEntities() { return m_draw.held_entities; }

LiftingSurfaceClass* DrawingSurfaceServices::findWingByHandle(std::int32_t handle) {
    return LiftingSurfaceComponent::surfaceOf(m_draw.findWingByHandle(handle));
}

std::shared_ptr<murvane::IAirfoil> DrawingSurfaceServices::findAirfoil(const std::string& Name) {
    return m_draw.findAirfoil(Name);
}

std::unique_ptr<IControlSurface> DrawingSurfaceServices::readControlSurface(std::int32_t handle,
                                                                            LiftingSurfaceClass& ls,
                                                                            cad::Document& doc, const XData& x,
                                                                            std::int32_t version) {
    auto cs = std::make_unique<ControlSurfaceClass>();
    // The design's held entities go in with the file data. Should reading throw, the unique_ptr
    // frees the half-read control surface.
    cs->initializeFromFile(handle, ls, doc, m_draw.held_entities, x, version);
    return cs;
}

std::shared_ptr<IBiplane> DrawingSurfaceServices::makeBiplane(LiftingSurfaceClass& ls, LiftingSurfaceClass& partner) {
    auto pair = std::make_shared<BiplaneClass>();
    // The pair is initialized before anyone sees it. Nothing is stored here: the caller puts the
    // pointer into both partners.
    pair->initialize(ls, partner);
    return pair;
}

std::string DrawingSurfaceServices::wingConfiguration() const { return m_draw.params.WingConfiguration; }

std::int32_t DrawingSurfaceServices::wingCount() const { return static_cast<std::int32_t>(m_draw.wings.size()); }

void DrawingSurfaceServices::removeWing(const LiftingSurfaceClass& ls) {
    auto& wings = m_draw.wings;
    // The list holds components, so the match is by the address of the surface inside each one,
    // not by handle or name.
    const auto it = std::find_if(wings.begin(), wings.end(),
                                 [&](const auto& w) { return LiftingSurfaceComponent::surfaceOf(w.get()) == &ls; });
    // Erasing can destroy the component, and with it ls and this services object, unless someone
    // holds another reference as Delete does. Nothing after this line may touch a member.
    if (it != wings.end()) wings.erase(it);
}

void DrawingSurfaceServices::deleteFuelTank(IFuelTank& tank) { tank.deleteTank(); }

void LiftingSurfaceComponent::Delete() {
    // The design's list may hold the last reference to this object: keep it alive to the end.
    std::shared_ptr<ILiftingSurface> self;
    // Before attach there is no design to search, and self stays empty.
    if (m_services)
        for (const auto& w : m_services->design().wings)
            if (w.get() == this) self = w;
    // When self is the last reference, this object ends as the function returns, so a caller
    // without a reference of its own must not use it afterwards.
    surface.deleteSurface();
}

void DrawingSurfaceServices::selectEntity(cad::Entity& ent) {
    Functions::selectWithGrips(mydoc(), ent);
}

void DrawingSurfaceServices::outlineNotRead(const std::string& handle, const std::string& why) {
    m_draw.outlineNotRead(handle, why);
}

bool DrawingSurfaceServices::readsBack(const IControlSurface& cs) const {
    // The design is asked about an IComponent, so this casts across from the control interface. A
    // control surface that is no component counts as reading itself back.
    const auto* component = dynamic_cast<const IComponent*>(&cs);
    return !component || m_draw.readsBack(*component);
}

bool DrawingSurfaceServices::readsBack(const IFuelTank& tank) const { return m_draw.readsBack(tank); }

// Lists the surface itself, its biplane partner, its own control surfaces and its tank. The
// partner link is tested in both directions: if A.other_ls is B while B.other_ls is null, asking
// for A finds B by the second test and asking for B finds A by the third. The partner's controls
// and tank are not added.
std::vector<const IComponent*> DrawingSurfaceServices::readsBackTogether(const LiftingSurfaceClass& ls) const {
    std::vector<const IComponent*> with;
    // the biplane partner's pair data follows this surface's place
    for (const auto& w : m_draw.wings)
        if (const LiftingSurfaceClass* s = LiftingSurfaceComponent::surfaceOf(w.get()))
            if (s == &ls || s == ls.other_ls || s->other_ls == &ls) with.push_back(w.get());
    // An empty slot needs no test of its own, since dynamic_cast of a null pointer gives null.
    for (const IControlSurface* cs : {ls.inboard_cs.get(), ls.outboard_cs.get()})
        if (const auto* c = dynamic_cast<const IComponent*>(cs)) with.push_back(c);
    if (ls.fuel_tank) with.push_back(ls.fuel_tank);
    return with;
}

const LiftingSurfaceClass* DrawingSurfaceServices::refWing() const {
    return LiftingSurfaceComponent::surfaceOf(m_draw.refWing.get());
}

double DrawingSurfaceServices::fuselageWidth(double x, double z) const {
    // A design without a fuselage has width 0 here, which is not an error.
    return m_draw.Fuselage ? m_draw.Fuselage->getWidth(x, z) : 0.0;
}

const DrawingView& DrawingSurfaceServices::designView() const { return m_draw.designView(); }

// Gives no length whatever the block name, so a caller must be able to go on without one.
std::optional<double> DrawingSurfaceServices::sectionOutlineLength(const std::string&) const { return std::nullopt; }

ISurfaceDocument& LiftingSurfaceComponent::attach(drawing& draw) {
    // A second attach destroys the earlier services, so a reference returned by the first call
    // must not be kept.
    m_services = std::make_unique<DrawingSurfaceServices>(draw);
    // One object serves both pointers: mydrawing sees it as const, mydocument may change the
    // design through it.
    surface.mydrawing = surface.mydocument = m_services.get();
    return *m_services;
}

void LiftingSurfaceComponent::initializeFromFile(std::int32_t number, cad::Document& doc, drawing& draw,
                                                 const XData& x, std::int32_t v, const std::string& typeTag) {
    // attach is evaluated as an argument, so the surface already has both pointers when its own
    // reading starts.
    surface.initializeFromFile(number, doc, attach(draw), x, v, typeTag);
}

std::optional<std::vector<const IComponent*>> LiftingSurfaceComponent::readsBackWith() const {
    // nullopt means not attached to a design, which differs from a list with few entries.
    if (!m_services) return std::nullopt;
    return m_services->readsBackTogether(surface);
}

IComponent* LiftingSurfaceComponent::inboardControl() const { return dynamic_cast<IComponent*>(surface.inboard_cs.get()); }

IComponent* LiftingSurfaceComponent::outboardControl() const {
    return dynamic_cast<IComponent*>(surface.outboard_cs.get());
}

bool LiftingSurfaceComponent::deleteControl(const IComponent& control) {
    // Identity is compared as IComponent because the two interfaces of one object may lie at
    // different addresses. The loop returns straight after the take, so the copied raw pointers
    // are not used once the control has ended.
    for (const IControlSurface* cs : {surface.inboard_cs.get(), surface.outboard_cs.get()})
        if (cs && dynamic_cast<const IComponent*>(cs) == &control)
            return surface.takeControlSurface(cs) != nullptr;   // ends here, after its own call
    return false;
}

LiftingSurfaceClass* LiftingSurfaceComponent::surfaceOf(ILiftingSurface* component) {
    auto* own = dynamic_cast<LiftingSurfaceComponent*>(component);
    return own ? &own->surface : nullptr;
}

const LiftingSurfaceClass* LiftingSurfaceComponent::surfaceOf(const ILiftingSurface* component) {
    const auto* own = dynamic_cast<const LiftingSurfaceComponent*>(component);
    return own ? &own->surface : nullptr;
}

void installLiftingSurfaces() {
    // Each call makes a new component without services; attach or initializeFromFile must follow
    // before it can work with a design.
    componentFactories().liftingSurface = [] { return std::make_shared<LiftingSurfaceComponent>(); };
}
