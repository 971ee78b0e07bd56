/*
 * Rebuilds the 3-D document from a design, handing each kind of part to its own mesh builder.
 * buildModel empties the model, then adds surfaces, bodies, wheels and propeller discs while undo
 * is paused, and clears the modified flag at the end. One SectionContours serves the surfaces of a
 * build, and one ModelNotes gathers what had to be left out. createWing gathers the contours of a
 * whole surface before it adds any mesh, so a surface that fails leaves nothing half built.
 * copyDrawing is the plain route, copying entities as they are.
 */
#include "threed/model/ModelBuilder.h"

#include "LiftingLine/IAirfoil.h"
#include "bodies/IBodyComponent.h"
#include "bodies/clsBody.h"
#include "cad/model/Document.h"
#include "cad/view3d/PaletteAlpha.h"
#include "document/drawing.h"
#include "gear_cabin/LandingGearClass.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "propulsion/PropellerClass.h"
#include "threed/model/AirfoilSections.h"
#include "threed/model/BodyMesh.h"
#include "threed/model/RevolvedMeshes.h"
#include "threed/model/WingMeshes.h"

#include <cmath>

namespace threed {

namespace {

constexpr double kNoSpan = 1e-9;

/// The model's default layer, which the meshes take their colour from.
constexpr int kModelColor = 9;

void buildBody(cad::Document& model, IComponent* component, const std::string& name, ModelNotes& notes) {
    // A null component or one that is no IBodyComponent fails the cast and adds nothing, so a
    // design without a fuselage needs no test by the caller.
    if (auto* owner = dynamic_cast<IBodyComponent*>(component)) createBody(model, bodyShape(owner->getBody(), name), notes);
}

}  // namespace

// Both flags together give four copies: the surface itself, its mirror, its twin, and the mirrored
// twin. The unflagged copy comes first whatever the flags.
std::vector<std::pair<bool, bool>> surfaceCopies(bool Symmetric, bool Twin) {
    std::vector<std::pair<bool, bool>> copies{{false, false}};
    if (Symmetric) copies.emplace_back(true, false);
    if (Twin) copies.emplace_back(false, true);
    if (Symmetric && Twin) copies.emplace_back(true, true);
    return copies;
}

void createWing(cad::Document& model, LiftingSurfaceClass& wing, SectionContours& sections, ModelNotes& notes) {
    // placeSegment divides by semi_span, so a surface without span must stop here.
    if (std::abs(wing.semi_span) < kNoSpan) {
        notes.lines.push_back("3-D view: the surface \"" + wing.ls_name + "\" has no span and is left out.");
        return;
    }
    struct Built {
        // Skipped segments leave gaps in the list, so the segment's own index is kept for
        // placeSegment to look it up again.
        int index;
        SectionPair contours;
    };
    std::vector<Built> segments;
    for (int segidx = 0; segidx < wing.nSegments(); ++segidx) {
        LiftingSurfaceSegment* seg = wing.segment(segidx);
        if (!seg) continue;
        // A segment without width is dropped alone and the rest of the surface is still built,
        // unlike one with a missing airfoil, which ends the whole surface.
        if (std::abs(seg->tip_Offset - seg->root_Offset) < kNoSpan) {
            notes.lines.push_back("3-D view: segment " + std::to_string(segidx + 1) + " of the surface \"" +
                                  wing.ls_name + "\" has no span and is left out.");
            continue;
        }
        if (!seg->root_section || !seg->tip_section) {
            notes.lines.push_back("3-D view: segment " + std::to_string(segidx + 1) + " of the surface \"" +
                                  wing.ls_name + "\" has no airfoil; the surface is left out.");
            return;
        }
        std::string rootFile, tipFile;
        seg->root_section->getBlockName(&rootFile);
        seg->tip_section->getBlockName(&tipFile);
        // Both contours are requested before either is tested, so a root that fails does not keep
        // the tip file from being looked up.
        auto root = sections.contour(rootFile, notes);
        auto tip = sections.contour(tipFile, notes);
        if (!root || !tip) return;   // told once per file; the surface stays out whole
        segments.push_back({segidx, getVertices(root, tip, seg->root_section == seg->tip_section)});
    }
    // Meshes are added from here on, after the last early return. The segments of one copy go in
    // together before the next copy starts.
    for (const auto& [mirror, Twin] : surfaceCopies(wing.Symmetric, wing.Twin))
        for (const Built& b : segments)
            createWingSegment(model, placeSegment(wing, b.index, mirror, Twin), b.contours, mirror);
}

// One wheel means a single main wheel, two add a nose wheel, three the second main wheel and four
// the second nose wheel. The paired wheels differ in the sign of y alone.
std::vector<WheelPlace> wheelPlaces(const LandingGearClass& gear) {
    std::vector<WheelPlace> wheels;
    if (gear.n_wheels > 1) wheels.push_back({gear.nose_pos, gear.nose_rradius, gear.nose_width});
    if (gear.n_wheels > 3) {
        Point3 pt = gear.nose_pos;
        pt.y = -pt.y;
        wheels.push_back({pt, gear.nose_rradius, gear.nose_width});
    }
    // The main wheels take x and z from the gear's reference point, while y is replaced by half
    // the track: a track of 3.0 puts them at 1.5 and -1.5.
    Point3 pt = gear.ref_point;
    pt.y = gear.Track / 2.0;
    wheels.push_back({pt, gear.main_rradius, gear.main_width});
    if (gear.n_wheels > 2) {
        pt.y = -gear.Track / 2.0;
        wheels.push_back({pt, gear.main_rradius, gear.main_width});
    }
    return wheels;
}

void buildModel(drawing& design, cad::Document& model, cad::PaletteAlpha& alpha, ModelNotes& notes) {
    design.readBackViews();
    model.clear();
    {
        cad::Document::UndoPause quiet(model);   // the model is rebuilt, never edited step by step
        SectionContours sections(design.mydoc);
        for (const auto& w : design.wings)
            if (auto* surface = dynamic_cast<LiftingSurfaceComponent*>(w.get()))
                createWing(model, surface->surface, sections, notes);
        buildBody(model, design.Fuselage.get(), "fuselage", notes);
        for (std::size_t i = 0; i < design.nacelles.size(); ++i)
            buildBody(model, design.nacelles[i].get(), "nacelle " + std::to_string(i + 1), notes);
        if (const auto* gear = dynamic_cast<const LandingGearClass*>(design.landing_gear.get()))
            for (const WheelPlace& w : wheelPlaces(*gear)) createWheel(model, w.centre, w.radius, w.width);
        for (const auto& p : design.propellers)
            if (const auto* prop = dynamic_cast<const PropellerClass*>(p.get())) {
                createPropeller(model, propellerDisc(*prop));
                // The opacity belongs to the palette colour, not to the disc, so further
                // propellers set the same value again.
                alpha.setAlpha(kPropellerColor, kPropellerAlpha);
            }
        // Setting the layer's colour after the meshes are in still reaches them, since they refer
        // to the layer. The propeller discs keep the colour given to them in createPropeller.
        model.layers().change(model.layers().items().front().name).color = kModelColor;
    }
    // Cleared after the inner scope has ended the undo pause, so a freshly built model does not
    // count as edited.
    model.setModified(false);
}

void copyDrawing(const cad::Document& from, cad::Document& model) {
    model.clear();
    {
        cad::Document::UndoPause quiet(model);
        from.modelSpace().forEach([&](const cad::Entity& ent) { model.addCopy(ent); });
    }
    model.setModified(false);
}

}  // namespace threed
