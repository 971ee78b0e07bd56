/*
 * Sets up a control surface, either from user input or from stored data, and writes it back under
 * keys that carry its handle. Both ways in normalise coupling and chord extension alike and build
 * the flap model before any derived value is computed. A new surface is then drawn, while a loaded
 * one takes over its stored outline. Only inputs are saved; areas and centre of pressure are
 * computed afresh on loading.
 */
#include "control_surfaces/ControlSurfaceClass.h"

#include "core/drawing/CadLookup.h"
#include "core/errors/VtError.h"
#include "core/text/NumberText.h"
#include "document/StoredHandles.h"
#include "document/XData.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/SurfaceDocument.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace {

// Matches without regard to case; an unknown word gives 0, and no word gives 5. The lambda takes
// unsigned char because tolower is undefined for negative values.
std::int16_t typeCodeOf(const std::string& word) {
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    static const std::array<std::pair<const char*, std::int16_t>, 7> words{{{"ailerons", 1},
                                                                            {"rudder", 2},
                                                                            {"elevator", 3},
                                                                            {"flaps", 4},
                                                                            {"flaperons", 6},
                                                                            {"stabilator", 7},
                                                                            {"elevons", 8}}};
    for (const auto& [name, code] : words)
        if (lower == name) return code;
    return 0;
}

// Stored files turn both into 1.0 when read; a new control surface computes alike.
double couplingAsLoaded(double coupling) { return coupling == 0.0 ? 1.0 : coupling; }
// 0.8 and the 0.0 used as default on loading both become 1.0; 1.2 stays.
double extensionAsLoaded(double ratio) { return ratio <= 1.0 ? 1.0 : ratio; }

// Handle 12 gives "CS12."; the dot keeps the keys of handle 1 from being a prefix of those of
// handle 12.
std::string keyPrefix(std::int32_t handle) { return "CS" + std::to_string(handle) + "."; }

}  // namespace

void ControlSurfaceClass::initialize(LiftingSurfaceClass& ls_in, const std::string& cs_type_in, double span_in,
                                     double inboard_edge_in, double mean_chord_in, double coupling_in, bool cpc_in,
                                     bool check_fus, std::int16_t flap_type_in, double extended_chord_ratio_in) {
    ls = &ls_in;
    Span = span_in;
    inboard_edge = inboard_edge_in;
    mean_chord = mean_chord_in;
    constant_percent_chord = cpc_in;
    m_coupling = couplingAsLoaded(coupling_in);
    // one already stored keeps its keys: an OK that changes nothing stores nothing anew
    if (m_handle == 0) m_handle = document().nextHandle();
    m_cs_type = typeCodeOf(cs_type_in);
    // All types but ailerons count as symmetric, the unknown type 0 included. On loading the
    // stored flag is used instead.
    Symmetric = m_cs_type != 1;
    if (check_fus && ls->semi_span != 0.0) {
        // Half the fuselage width as a fraction of the semi-span, the unit of inboard_edge. A
        // width of 2 on a semi-span of 5 gives 0.2; with a clearance of 0.01, an inboard edge of
        // 0.1 moves to 0.21 and a Span of 0.5 shrinks to 0.39, so the outer end remains at 0.6.
        const double fus_width = ls->mydrawing->fuselageWidth(ls->ref_point.x, ls->ref_point.z) / 2.0 / ls->semi_span;
        if (fus_width > inboard_edge) {
            inboard_edge = fus_width + sf().cs_fuselage_clearance();
            Span -= inboard_edge - inboard_edge_in;   // the outboard end stays
        }
    }
    flap_type = (flap_type_in == 2 || flap_type_in == 3) ? flap_type_in : std::int16_t{1};
    extended_chord_ratio = extensionAsLoaded(extended_chord_ratio_in);
    // The model must exist before createView, whose closing UpdateValues asks it for the centre of
    // pressure.
    makeFlapModel();
    createView();
}

void ControlSurfaceClass::initializeFromFile(std::int32_t handle_in, LiftingSurfaceClass& ls_in, cad::Document& doc_in,
                                             HeldEntities& held, const XData& x, std::int32_t version) {
    const std::string tag = keyPrefix(handle_in);
    m_handle = handle_in;
    ls = &ls_in;
    double code = 0.0;
    // The negated comparison also rejects NaN, and the limit keeps the value within what the
    // 16-bit cast below can hold.
    if (!Functions::isNumber(x.getParam(tag + "csType"), &code) || !(std::abs(code) <= 32767.0))
        throw VtError(vtErrUnreadableDesign, "ControlSurfaceClass.initializeFromFile",
                      "its control surface " + std::to_string(handle_in) + " has no type under \"" + tag + "csType\"");
    // Rounds instead of truncating, so that a 3 read as 2.9999999 is still 3.
    m_cs_type = static_cast<std::int16_t>(std::nearbyint(code));
    Span = x.getDoubleParam(tag + "span", version, 0.0);
    inboard_edge = x.getDoubleParam(tag + "inboardEdge", version, 0.0);
    mean_chord = x.getDoubleParam(tag + "meanChord", version, 0.0);
    constant_percent_chord = x.getBooleanParam(tag + "constantPercentChord", false);
    Symmetric = x.getBooleanParam(tag + "symmetric", false);
    m_coupling = couplingAsLoaded(x.getDoubleParam(tag + "coupling", version, 0.0));
    outline = bindStored<vtlPolyline>(doc_in, held, x, tag + "outline");
    const std::int32_t stored_type = x.getLongParam(tag + "flapType", version);
    flap_type = (stored_type >= 1 && stored_type <= 3) ? static_cast<std::int16_t>(stored_type) : std::int16_t{0};
    extended_chord_ratio = extensionAsLoaded(x.getDoubleParam(tag + "extendedChordRatio", version, 0.0));
    makeFlapModel();
    // No createView here: the outline bound above is already in the drawing, and only the derived
    // values are lacking.
    UpdateValues();
}

// The keys must match those initializeFromFile reads, or a value silently falls back to its
// default there.
void ControlSurfaceClass::saveToFile(XData& x) const {
    const std::string tag = keyPrefix(m_handle);
    x.setParam(tag + "csType", m_cs_type);
    x.setParam(tag + "span", Span);
    x.setParam(tag + "inboardEdge", inboard_edge);
    x.setParam(tag + "meanChord", mean_chord);
    x.setParam(tag + "constantPercentChord", constant_percent_chord);
    x.setParam(tag + "symmetric", Symmetric);
    // The outline is stored by handle only, and its key is left out when nothing valid is drawn,
    // as for a stabilator.
    if (outline && outline->valid()) x.setParam(tag + "outline", outline->handle());
    x.setParam(tag + "coupling", m_coupling);
    x.setParam(tag + "flapType", flap_type);
    x.setParam(tag + "extendedChordRatio", extended_chord_ratio);
}
