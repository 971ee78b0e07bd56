#include "control_surfaces/ControlSurfaceClass.h"

#include "control_surfaces/PlainFlapAeroClass.h"
#include "control_surfaces/SlottedFlapAeroClass.h"
#include "control_surfaces/SplitFlapAeroClass.h"
#include "core/drawing/CadLookup.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"
#include "core/units/DesignQuantities.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/SurfaceDocument.h"

#include <cmath>

std::string ControlSurfaceClass::csType() const {
    switch (m_cs_type) {
    case 1: return "Ailerons";
    case 2: return "Rudder";
    case 3: return "Elevator";
    case 4: return "Flaps";
    case 6: return "Flaperons";
    case 7: return "Stabilator";
    case 8: return "Elevons";
    default: return "Unknown";
    }
}

void ControlSurfaceClass::checkValues() {
    const double least = quantity::controlSurfaceShare.low;
    if (!(inboard_edge >= 0.0)) inboard_edge = 0.0;
    if (inboard_edge > 1.0 - least) inboard_edge = 1.0 - least;
    if (inboard_edge + Span > 1.0) Span = 1.0 - inboard_edge;
    if (!(Span >= least)) Span = least;
    if (!(mean_chord >= least)) mean_chord = least;
    else if (mean_chord > 1.0) mean_chord = 1.0;
}

void ControlSurfaceClass::clear() { Macros::freeEntity(outline); }

void ControlSurfaceClass::makeFlapModel() {
    if (flap_type == 3) flap_aero = std::make_unique<SplitFlapAeroClass>();
    else if (flap_type == 2) flap_aero = std::make_unique<SlottedFlapAeroClass>();
    else flap_aero = std::make_unique<PlainFlapAeroClass>();
}

ISurfaceDocument& ControlSurfaceClass::document() const {
    if (!ls || !ls->mydocument)
        throw VtError(vtErrBadArgument, "ControlSurfaceClass", "The control surface is on no lifting surface of a design.");
    return *ls->mydocument;
}

std::string ControlSurfaceClass::memberDump() const {
    return VariableDump()
        .external("ls")
        .add("handle", m_handle)
        .add("cs_type", m_cs_type)
        .add("Span", Span)
        .add("inboard_edge", inboard_edge)
        .add("mean_chord", mean_chord)
        .add("constant_percent_chord", constant_percent_chord)
        .add("Symmetric", Symmetric)
        .add("Coupling", m_coupling)
        .add("flap_type", flap_type)
        .add("extended_chord_ratio", extended_chord_ratio)
        .external("flap_aero")
        .external("outline")
        .add("Area", Area)
        .add("Xcp", Xcp)
        .add("affected_wing_area", affected_wing_area)
        .add("area_ratio", area_ratio)
        .add("mean_aero_chord", mean_aero_chord)
        .text();
}
