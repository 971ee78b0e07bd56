// Control surfaces of one wing part: for each kind of control the run from its
// first to its last flagged element, on the surface's inboard or outboard slot.
#include "xplane_import/ReadACF.h"

#include "Dorvex/DorvexTypes.h"
#include "control_surfaces/ControlSurfaceClass.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"

#include <cmath>
#include <memory>

namespace ReadACF {

namespace {

struct ControlKind {
    const char* flags;   ///< also the stem of its chord-ratio fields
    const char* text;
    double coupling;
};

// In the order they take their slots: aileron 1 before aileron 2, the flap before elevator and rudder.
constexpr ControlKind kKinds[] = {
    {"ail1", "ailerons", 1.0}, {"ail2", "ailerons", 1.0}, {"flap", "flaps", 1.0},
    {"elev", "elevator", -1.0}, {"rudd", "rudder", 1.0},
};

double chordRatio(const AcfImport& im, const std::string& stem) {
    if (!im.v.chordRatioRootTip) return im.acf.num(stem + "_crat");
    return (im.acf.num(stem + "_cratR") + im.acf.num(stem + "_cratT")) * 0.5;
}

void createControl(LiftingSurfaceClass& wing_c, const ControlKind& kind, std::int32_t cs_start, std::int32_t cs_end,
                   std::int32_t els, double crat, std::int32_t acf_ftype, double span_ratio, double span_offset) {
    const bool outboard = std::string_view(kind.text) == "ailerons";
    std::unique_ptr<IControlSurface>& slot = outboard ? wing_c.outboard_cs : wing_c.inboard_cs;
    if (slot) return;   // first come, first served
    const double Span = (cs_end - cs_start + 1) * span_ratio / els;
    const double inboard_edge = cs_start * span_ratio / els + span_offset;
    const FlapModel model = flapModel(acf_ftype, sf().fowler_flap_chord_ratio());
    auto cs = std::make_unique<ControlSurfaceClass>();
    cs->initialize(wing_c, kind.text, Span, inboard_edge, crat, kind.coupling, true, false, model.flap_type,
                   model.extended_chord_ratio);
    slot = std::move(cs);
}

}  // namespace

FlapModel flapModel(std::int32_t acf_ftype, double fowler_chord_ratio) {
    if (acf_ftype == dorvex::ftSlotted) return {2, 1.0};
    if (acf_ftype >= dorvex::ftFowler && acf_ftype <= dorvex::ftTripleSlotted) return {2, fowler_chord_ratio};
    if (acf_ftype == dorvex::ftSplit) return {3, 1.0};
    return {1, 1.0};
}

void createControls(const AcfImport& im, LiftingSurfaceClass& wing_c, std::int32_t pid, double span_ratio,
                    double span_offset) {
    const std::int32_t els = elementCount(im, pid);
    for (const ControlKind& kind : kKinds) {
        std::int32_t start = -1, end = -1;
        for (std::int32_t i = 0; i < els; ++i)
            if (im.acf.integer(kind.flags, {pid, i}) > 0) {
                if (start < 0) start = i;
                end = i;
            }
        const double crat = chordRatio(im, kind.flags);
        const bool flap = std::string_view(kind.flags) == "flap";
        const std::int32_t code = flap ? im.acf.integer("flap_type") + im.v.typeCodeShift : 0;
        if (start >= 0 && crat > 0.01 && std::isfinite(crat))
            createControl(wing_c, kind, start, end, els, crat, code, span_ratio, span_offset);
    }
}

}  // namespace ReadACF
