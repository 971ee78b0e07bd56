// The lifting surfaces: which parts each one takes, its control settings, and
// the flap kind of the last flap met.
#include "Dorvex/DorvexTypes.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceComponent.h"
#include "xplane_export/ExportContext.h"
#include "xplane_export/ExportStages.h"
#include "xplane_export/PartWriters.h"

#include <cstdint>
#include <string>

namespace xplane_export {

namespace {

// The three values that writeFlapKind puts in flap_cl, flap_cd and flap_cm, grouped so that
// choosing a kind replaces all of them together.
struct FlapKind {
    double cl, cd, cm;
};
constexpr FlapKind kFowler{1.45, 0.06, -0.42};
constexpr FlapKind kSlotted{1.23, 0.08, -0.38};
constexpr FlapKind kSplit{1.0, 0.14, -0.29};
constexpr FlapKind kPlain{0.83, 0.14, -0.25};
/// A slotted flap whose chord grows more than this as it extends is a Fowler flap.
constexpr double kFowlerChordRatio = 1.01;
// The retracted position followed by four deflections. writeFlapKind writes flap_detents as 4 but
// loops over five entries, so the array, the count and the loop bound have to change together.
constexpr double kFlapDetents[5] = {0.0, 10.0, 20.0, 30.0, 45.0};

// Falls back on the surface's type when it has no name, so a note can always say which surface it
// means.
std::string surfaceName(const LiftingSurfaceClass& wing) {
    return "the " + (wing.ls_name.empty() ? wing.ls_type : wing.ls_name);
}

/// The parts of each surface, handed out as the file's layout allows.
class PartAllocation {
public:
    // The counters start at zero here and run on from surface to surface, so one object has to
    // serve all the surfaces of an export.
    explicit PartAllocation(ExportContext& c) : m_c(c) {}

    void place(const LiftingSurfaceClass& wing) {
        if (m_c.t.wingAllocation == WingAllocation::Pairs) placeInPairs(wing);
        else placeByTable(wing);
    }

private:
    std::int32_t at(const char* constant, std::int32_t offset = 0) { return m_c.acf.constant(constant) + offset; }
    // what is joined straight to the name and brings its own "'s", as in "'s twin"; an empty
    // string means the whole surface.
    void leftOut(const LiftingSurfaceClass& wing, const char* what) {
        m_c.note(surfaceName(wing) + what + " is left out: the file has no free wing part for it.");
    }

    // Both halves of each of three wings, the horizontal tail's two halves, two fins.
    void placeInPairs(const LiftingSurfaceClass& wing) {
        // Every horizontal tail is written to the same two parts, so the last one stands; m_ht_idx
        // only decides whether the note is due.
        if (wing.ls_type == "HORIZTAIL") {
            if (m_ht_idx++ > 0) m_c.note(surfaceName(wing) + " takes the horizontal tail's parts over from the one before.");
            setWing(m_c, wing, at("hstbrEN"), false, false);
            setWing(m_c, wing, at("hstblEN"), true, false);
        } else if (wing.ls_type == "VERTICALTAIL") {
            // Fins take the two parts in the order met. After one single fin, a twin fin still
            // gets its first copy into the second part, and only its twin is reported as left out.
            if (m_vt_idx >= 2) return leftOut(wing, "");
            setWing(m_c, wing, at("vstb1EN", m_vt_idx++), false, false);
            if (!wing.Twin && !wing.Symmetric) return;
            if (m_vt_idx >= 2) return leftOut(wing, wing.Twin ? "'s twin" : "'s other half");
            setWing(m_c, wing, at("vstb1EN", m_vt_idx++), wing.Symmetric, wing.Twin);
        } else {
            if (m_wing_idx >= 3) return leftOut(wing, "");
            // The two halves alternate in the file, the unmirrored one second: for the second wing
            // (index 1) they go to offsets 3 and 2 from wng1lEN.
            setWing(m_c, wing, at("wng1lEN", 2 * m_wing_idx + 1), false, false);
            setWing(m_c, wing, at("wng1lEN", 2 * m_wing_idx), true, false);
            ++m_wing_idx;
        }
    }

    // The first row that fits: paired tails and canards in the stabiliser and fin parts,
    // then four main-wing pairs, then the further parts.
    void placeByTable(const LiftingSurfaceClass& wing) {
        const bool paired = wing.Symmetric || wing.Twin;
        const bool horizontal = wing.ls_type == "HORIZTAIL" || wing.ls_type == "FORWARDWING";
        const bool fin = wing.ls_type == "VERTICALTAIL";
        std::int32_t pid1 = -1, pid2 = -1;
        // The rows are tried in order and each falls through to the next. A second paired tail or
        // canard therefore lands in a main-wing pair, and an unpaired one goes straight to the
        // further parts.
        if (horizontal && m_ht_idx < 1 && paired) {
            pid1 = at("hstblEN");
            pid2 = at("hstbrEN");
            m_ht_idx += 2;
        } else if (fin && paired && m_vt_idx == 0) {
            // A pair needs both fin parts free. Once a single fin holds one, a paired fin moves on
            // to the main-wing rows.
            pid1 = at("vstb1EN");
            pid2 = at("vstb2EN");
            m_vt_idx += 2;
        } else if (fin && m_vt_idx < 2 && !paired) {
            pid1 = at("vstb1EN", m_vt_idx++);
        } else if (paired && m_wing_idx < 4) {
            pid1 = at("wng1rEN", 2 * m_wing_idx);
            pid2 = at("wng1lEN", 2 * m_wing_idx);
            ++m_wing_idx;
        } else if (paired && m_misc_wing_idx < 7) {
            // A pair uses two of the further parts and a single surface one, on a shared counter.
            // Hence the different limits: at 7 a pair no longer fits, but a single surface still
            // does.
            pid1 = at("wing2EN", m_misc_wing_idx);
            pid2 = at("wing1EN", m_misc_wing_idx);
            m_misc_wing_idx += 2;
        } else if (!paired && m_misc_wing_idx < 8) {
            pid1 = at("wing1EN", m_misc_wing_idx++);
        }
        // No row matched, so pid1 still has its starting value of -1.
        if (pid1 < 0) return leftOut(wing, "");
        setWing(m_c, wing, pid1, false, false);
        // pid2 stays -1 for a single surface. For a pair, the second copy is told whether it is a
        // mirror half or a twin, because setWing derives the dihedral differently for the two.
        if (pid2 >= 0) setWing(m_c, wing, pid2, wing.Symmetric, wing.Twin);
    }

    ExportContext& m_c;
    // In the main-wing rows this counts pairs, not parts, which is why the offsets double it.
    std::int32_t m_wing_idx = 0;
    std::int32_t m_misc_wing_idx = 0;
    std::int32_t m_vt_idx = 0;
    std::int32_t m_ht_idx = 0;
};

// Flaperons answer true both here and in isAileron, so one control can set the flap kind and also
// use up the first aileron slot.
bool isFlap(const ControlSurfaceClass& cs) { return cs.csType() == "Flaps" || cs.csType() == "Flaperons"; }
bool isAileron(const ControlSurfaceClass& cs) {
    return cs.csType() == "Ailerons" || cs.csType() == "Flaperons" || cs.csType() == "Elevons";
}

// Accepts null: without any flap the plain kind is written, so the fields are filled either way.
void writeFlapKind(ExportContext& c, const ControlSurfaceClass* flaps) {
    c.acf.putLong("con_smooth", 3);
    dorvex::FlapTypes type = dorvex::ftPlain;
    FlapKind kind = kPlain;
    // Has to come before the slotted test, since both look for flap_type 2. A chord ratio of 1.2
    // gives Fowler and a flap_cl of 1.45; exactly 1.01 stays slotted with 1.23.
    if (flaps && flaps->flap_type == 2 && flaps->extended_chord_ratio > kFowlerChordRatio) {
        type = dorvex::ftFowler;
        kind = kFowler;
    } else if (flaps && flaps->flap_type == 2) {
        type = dorvex::ftSlotted;
        kind = kSlotted;
    } else if (flaps && flaps->flap_type == 3) {
        type = dorvex::ftSplit;
        kind = kSplit;
    }
    // The version's shift is added to the library's code at the last moment, so the choice above
    // is the same for all versions.
    c.acf.putLong("flap_type", type + c.t.typeCodeShift);
    c.acf.put("flap_cl", kind.cl);
    c.acf.put("flap_cd", kind.cd);
    c.acf.put("flap_cm", kind.cm);
    c.acf.putLong("flap_detents", 4);
    for (std::int32_t i = 0; i < 5; ++i) c.acf.put("flap_dn", {i}, kFlapDetents[i]);
    c.acf.put("flap_deftime", 5.0);
}

}  // namespace

void writeWings(ExportContext& c) {
    PartAllocation parts(c);
    const ControlSurfaceClass* flaps = nullptr;   // the last flap or flaperon met
    for (const auto& component : c.draw.wings) {
        const LiftingSurfaceClass* wing = LiftingSurfaceComponent::surfaceOf(component.get());
        if (!wing) continue;
        parts.place(*wing);
        // The control settings also of a surface that got no part.
        std::int32_t ail_idx = 0;
        // An inboard aileron takes slot 0 and moves the outboard one to slot 1. setWing counts in
        // the same way when it marks elements; the two must agree, or the settings would belong to
        // the other aileron's elements.
        if (const auto* inboard = dynamic_cast<const ControlSurfaceClass*>(wing->inboard_cs.get())) {
            setCRAT(c, *inboard, ail_idx);
            if (isFlap(*inboard)) flaps = inboard;
            if (isAileron(*inboard)) ail_idx = 1;
        }
        if (const auto* outboard = dynamic_cast<const ControlSurfaceClass*>(wing->outboard_cs.get())) {
            setCRAT(c, *outboard, ail_idx);
            if (isFlap(*outboard)) flaps = outboard;
        }
    }
    // Written after the loop because the file has one flap kind for the whole aircraft, and a
    // later flap replaces an earlier one.
    writeFlapKind(c, flaps);
}

}  // namespace xplane_export
