// The fuselage as a component: defaults, reading with the repair of one lost
// view, saving, hit test and selection.

#include "fuselage/FuselageClass.h"

#include "core/drawing/CadLookup.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"
#include "document/StoredHandles.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "fuselage/BodyDrag.h"
#include "fuselage/SaveStep.h"

namespace {

using BodyDrag::defaultMethod;

std::string key(const char* name) { return std::string(FuselageClass::prefix) + name; }

}  // namespace

bool FuselageClass::hitTest(std::string_view handle) const { return body.hitTest(std::string(handle)); }

bool FuselageClass::laidOut() const {
    return body.side_upper.outline || body.side_lower.outline || body.top_stbd.outline ||
           body.getNFrontStations() > 0;
}

std::optional<std::vector<const IComponent*>> FuselageClass::readsBackWith() const {
    if (!m_drawing) return std::nullopt;
    std::vector<const IComponent*> with;
    for (const auto& wing : m_drawing->wings) with.push_back(wing.get());
    if (m_drawing->Cabin) with.push_back(m_drawing->Cabin.get());
    return with;
}

void FuselageClass::selectEntities(const std::string& View) const { body.selectEntities(View); }

void FuselageClass::initializeDefaults(drawing& draw, const Point3& pt) {
    m_drawing = &draw;
    body.initialize(draw, pt, 0.0, 0.0, 0.0, true);
    defaultDrag();
    defaultWeights();
}

void FuselageClass::defaultWeights() {
    m_weight_est_type = defaultMethod;
    m_user_weight_fuselage = m_user_weight_avionics = m_user_weight_furnishings = 0.0;
    m_user_weight_fuel_system = m_user_weight_flight_controls = m_user_weight_electrical = 0.0;
}

void FuselageClass::initializeFromFile(cad::Document& doc, drawing& draw, const XData& x, std::int32_t version) {
    m_drawing = &draw;
    auto number = [&](const char* name) { return x.getDoubleParam(key(name), version, 0.0); };
    if (version == 0) {
        defaultDrag();
        defaultWeights();
    } else {
        readDrag(x, prefix, version);
        m_weight_est_type = x.getParam(key("weightEstimationType"));
        m_user_weight_fuselage = number("weightFuselage");
        m_user_weight_avionics = number("weightAvionics");
        m_user_weight_furnishings = number("weightFurnishings");
        m_user_weight_fuel_system = number("weightFuelSystem");
        m_user_weight_flight_controls = number("weightFlightControls");
        m_user_weight_electrical = number("weightElectrical");
    }

    side_cg_indicator = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, key("sideCGIndicator"));
    side_np_indicator = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, key("sideNPIndicator"));
    side_cg_limits_outline = bindStored<vtlPolyline>(doc, draw.held_entities, x, key("sideCGLimitsOutline"));
    m_lostMarkers.clear();
    if (!side_cg_indicator && x.isSet(key("sideCGIndicator"))) m_lostMarkers.insert("sideCGIndicator");
    if (!side_np_indicator && x.isSet(key("sideNPIndicator"))) m_lostMarkers.insert("sideNPIndicator");
    if (!side_cg_limits_outline && x.isSet(key("sideCGLimitsOutline"))) m_lostMarkers.insert("sideCGLimitsOutline");

    // A design saved before its fuselage was laid out stores no views: nothing is lost.
    const bool laidOut = x.isSet(key("sideUpperOutline")) || x.isSet(key("sideLowerOutline")) ||
                         x.isSet(key("topOutline")) || x.getLongParam(key("nStations"), version) > 0;
    if (body.initializeFromFile(doc, *m_drawing, prefix, x, version, true) && laidOut) fixFuselage(doc);
}

void FuselageClass::fixFuselage(cad::Document&) {
    auto lost = [](const BodyOutline& o) { return !o.outline || !o.outline->valid(); };
    const bool upperLost = lost(body.side_upper);
    const bool lowerLost = lost(body.side_lower);
    const bool topLost = lost(body.top_stbd);
    // No frames at all count as a lost front view too: the wetted area would stay 0.
    bool frontLost = body.getNFrontStations() == 0;
    for (std::int32_t i = 0; i < body.getNFrontStations() && !frontLost; ++i) {
        const vtlPolyline* outline = body.getFrontStationOutline(i);
        frontLost = !outline || !outline->valid();
    }
    const int missing = int(upperLost || lowerLost) + int(topLost) + int(frontLost);
    if (missing >= 2)
        throw VtError(vtErrDamagedDesign, "FuselageClass::fixFuselage", "Error reconstructing fuselage");
    if (upperLost) fixSideViewUpper();
    if (lowerLost) fixSideViewLower();
    if (topLost) fixTopView();
    if (frontLost) fixFrontView();
}

void FuselageClass::saveToFile(XData& x) {
    // A fuselage never set up has nothing to store; reading then gives the defaults.
    if (!m_drawing) return;
    writeDrag(x, prefix);
    saveStep([&] { x.setParam(key("weightEstimationType"), m_weight_est_type); });
    saveStep([&] { x.setParam(key("weightFuselage"), m_user_weight_fuselage); });
    saveStep([&] { x.setParam(key("weightAvionics"), m_user_weight_avionics); });
    saveStep([&] { x.setParam(key("weightFurnishings"), m_user_weight_furnishings); });
    saveStep([&] { x.setParam(key("weightFuelSystem"), m_user_weight_fuel_system); });
    saveStep([&] { x.setParam(key("weightFlightControls"), m_user_weight_flight_controls); });
    saveStep([&] { x.setParam(key("weightElectrical"), m_user_weight_electrical); });
    auto marker = [&](const char* name, const auto& wrapper) {
        saveStep([&] {
            if (wrapper && wrapper->valid()) x.setParam(key(name), wrapper->handle());
        });
    };
    marker("sideCGIndicator", side_cg_indicator);
    marker("sideNPIndicator", side_np_indicator);
    marker("sideCGLimitsOutline", side_cg_limits_outline);
    saveStep([&] { body.saveToFile(prefix, x); });
}

std::string FuselageClass::memberDump() const {
    return VariableDump()
        .external("mydrawing")
        .add("skin_roughness", m_skin_roughness)
        .add("laminar_percentage", m_laminar_percentage)
        .add("lnp_drag_factor", m_lnp_drag_factor)
        .add("base_area_percentage", m_base_area_percentage)
        .add("cooling_drag_factor", m_cooling_drag_factor)
        .add("weight_est_type", m_weight_est_type)
        .add("user_weight_fuselage", m_user_weight_fuselage)
        .add("user_weight_avionics", m_user_weight_avionics)
        .add("user_weight_furnishings", m_user_weight_furnishings)
        .add("user_weight_fuel_system", m_user_weight_fuel_system)
        .add("user_weight_flight_controls", m_user_weight_flight_controls)
        .add("user_weight_electrical", m_user_weight_electrical)
        .external("side_cg_indicator")
        .external("side_np_indicator")
        .external("side_cg_limits_outline")
        .external("body")
        .text();
}
