#include "core/drawing/CadLookup.h"
#include "core/errors/VtError.h"
#include "core/text/NumberText.h"
#include "document/StoredHandles.h"
#include "document/XData.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"
#include "factors/SizingFactorsList.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/SurfaceDocument.h"

#include <exception>
#include <functional>

namespace {

/// Files from this date on carry several segments with indexed keys.
constexpr std::int32_t segmentedVersion = 20040402;

std::string surfaceTag(std::int32_t idx) { return "Wing" + std::to_string(idx) + "."; }

std::string defaultName(const std::string& kind) {
    if (kind == "AFTWING") return "Main Wing";
    if (kind == "FORWARDWING") return "Canard";
    if (kind == "HORIZTAIL") return "Horizontal Stabilizer";
    if (kind == "VERTICALTAIL") return "Vertical Stabilizer";
    return kind;
}

std::string sectionName(const std::shared_ptr<murvane::IAirfoil>& section) {
    std::string name;
    if (!section || section->getName(&name) != com::S_OK)
        throw std::runtime_error("segment without an airfoil section");
    return name;
}

/// One key's value; a value that cannot be had skips the key, the rest is still written.
void writeKey(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception&) {
    }
}

}  // namespace

void LiftingSurfaceClass::saveToFile(std::int32_t idx, XData& x) const {
    const std::string tag = surfaceTag(idx);
    x.setParam(tag + "lsType", ls_type);
    x.setParam(tag + "lsName", ls_name);
    x.setParam(tag + "lsHandle", ls_handle);
    x.setParam(tag + "refX", ref_point.x);
    x.setParam(tag + "refY", ref_point.y);
    x.setParam(tag + "refZ", ref_point.z);
    x.setParam(tag + "symmetric", Symmetric);
    x.setParam(tag + "twin", Twin);
    x.setParam(tag + "nSegments", nSegments());
    for (std::int32_t i = 0; i < nSegments(); ++i) {
        const std::string n = std::to_string(i);
        const LiftingSurfaceSegment* seg = segment(i);
        if (!seg) continue;
        writeKey([&] { x.setParam(tag + "rootAirfoilSection" + n, sectionName(seg->root_section)); });
        writeKey([&] { x.setParam(tag + "tipAirfoilSection" + n, sectionName(seg->tip_section)); });
        x.setParam(tag + "semiSpan" + n, seg->semi_span);
        x.setParam(tag + "rootChord" + n, seg->root_chord);
        x.setParam(tag + "incidence" + n, seg->root_incidence);
        x.setParam(tag + "twist" + n, seg->Twist);
        x.setParam(tag + "taperRatio" + n, seg->taper_ratio);
        x.setParam(tag + "dihedral" + n, seg->Dihedral);
        x.setParam(tag + "sweep" + n, seg->Sweep);
    }
    x.setParam(tag + "spanEfficiency", span_efficiency);
    x.setParam(tag + "interferenceFactor", interference_factor);
    x.setParam(tag + "weightEstimationType", weight_est_type);
    x.setParam(tag + "userDefinedWeight", user_def_weight);
    x.setParam(tag + "constType", const_type);
    if (other_ls) x.setParam(tag + "otherLiftingSurface", other_ls->ls_handle);

    const auto writeHandle = [&](const char* name, const auto& wrapper) {
        if (wrapper && wrapper->valid()) x.setParam(tag + name, wrapper->handle());
    };
    writeHandle("topOutline", top_outline);
    writeHandle("topBlock1", top_block1);
    writeHandle("topBlock2", top_block2);
    writeHandle("sideOutline", side_outline);
    writeHandle("sideBlock1", side_block1);
    writeHandle("sideBlock2", side_block2);
    writeHandle("frontOutline", front_outline);
    writeHandle("frontBlock", front_block);

    for (const auto& [name, cs] : {std::pair{"inboardControlSurface", inboard_cs.get()},
                                   std::pair{"outboardControlSurface", outboard_cs.get()}}) {
        x.setParam(tag + name, cs ? cs->handle() : 0);
        if (cs) writeKey([&] { cs->saveToFile(x); });
    }
}

void LiftingSurfaceClass::initializeFromFile(std::int32_t idx, cad::Document& doc_in, ISurfaceDocument& draw_in,
                                             const XData& x, std::int32_t version, const std::string& ls_type_in) {
    mydrawing = mydocument = &draw_in;
    ls_type = ls_type_in;
    std::string tag;
    if (ls_type_in.empty()) {
        tag = surfaceTag(idx);
        ls_type = x.getParam(tag + "lsType");
    } else {
        tag = (version == 0 && ls_type_in == "HORIZTAIL") ? "HORIZONTALTAIL." : ls_type_in + ".";
    }

    ls_name = x.getParam(tag + "lsName");
    ls_handle = x.getLongParam(tag + "lsHandle", version);
    if (ls_handle == 0) ls_handle = draw_in.nextHandle();
    if (ls_name.empty()) ls_name = defaultName(ls_type);

    ref_point = {x.getDoubleParam(tag + "refX", version, 0.0), x.getDoubleParam(tag + "refY", version, 0.0),
                 x.getDoubleParam(tag + "refZ", version, 0.0)};
    Symmetric = x.getBooleanParam(tag + "symmetric", false);
    Twin = x.getBooleanParam(tag + "twin", false);

    const auto number = [&](const std::string& key) { return x.getDoubleParam(tag + key, version, 0.0); };
    const auto readGeometry = [&](LiftingSurfaceSegment& seg, const std::string& n) {
        seg.semi_span = number("semiSpan" + n);
        seg.root_chord = number("rootChord" + n);
        seg.root_incidence = number("incidence" + n);
        seg.Twist = number("twist" + n);
        seg.taper_ratio = number("taperRatio" + n);
        seg.Dihedral = number("dihedral" + n);
        seg.Sweep = number("sweep" + n);
    };
    // Every layout stores each segment's span and chord. A block without those its version
    // names was cut short or carries a wrong version: read as zeros, the surface would open
    // without a planform, and the next save would keep it so.
    const auto requirePlanform = [&](const std::string& n) {
        for (const char* name : {"semiSpan", "rootChord"})
            if (!x.isSet(tag + name + n))
                throw VtError(vtErrDamagedComponent, "LiftingSurfaceClass.initializeFromFile",
                              "its parameters lack the key \"" + tag + name + n + "\", which its file version " +
                                  std::to_string(version) + " needs");
    };
    segments.clear();
    if (version >= segmentedVersion) {
        // seven numbers of geometry are stored for every segment
        const std::int32_t n = std::max(x.getCountParam(tag + "nSegments", 7), 1);
        for (std::int32_t i = 0; i < n; ++i) requirePlanform(std::to_string(i));
        for (std::int32_t i = 0; i < n; ++i) {
            const std::string s = std::to_string(i);
            auto seg = std::make_shared<LiftingSurfaceSegment>();
            seg->root_section = draw_in.findAirfoil(x.getParam(tag + "rootAirfoilSection" + s));
            seg->tip_section = draw_in.findAirfoil(x.getParam(tag + "tipAirfoilSection" + s));
            readGeometry(*seg, s);
            segments.push_back(std::move(seg));
        }
    } else {
        requirePlanform("");
        auto seg = std::make_shared<LiftingSurfaceSegment>();
        seg->root_section = draw_in.findAirfoil(x.getParam(tag + "airfoilSection"));
        seg->tip_section = seg->root_section;
        readGeometry(*seg, "");
        segments.push_back(std::move(seg));
    }

    // Its layers are named by its kind: a kind no surface has would end the next save.
    if (defaultName(ls_type) == ls_type)
        throw VtError(vtErrDamagedComponent, "LiftingSurfaceClass.initializeFromFile",
                      "its key \"" + tag + "lsType\" holds \"" + ls_type.substr(0, 40) +
                          "\", which is no kind of lifting surface (AFTWING, FORWARDWING, HORIZTAIL or VERTICALTAIL)");

    if (version != 0) {
        // A missing efficiency or factor would zero the induced drag's divisor: take the old defaults.
        span_efficiency = x.getDoubleParam(tag + "spanEfficiency", version, sf().default_span_efficiency());
        interference_factor = x.getDoubleParam(tag + "interferenceFactor", version, 1.0);
        weight_est_type = x.getParam(tag + "weightEstimationType");
        user_def_weight = x.getDoubleParam(tag + "userDefinedWeight", version, 0.0);
    } else {
        span_efficiency = sf().default_span_efficiency();
        interference_factor = 1.0;
        weight_est_type = "Average Method";
        user_def_weight = 0.0;
    }
    const_type = x.getParam(tag + "constType");
    if (const_type.empty()) const_type = "Cantilevered";

    const auto bind = [&](const char* name, auto& wrapper) {
        using Wrapper = typename std::remove_reference_t<decltype(wrapper)>::element_type;
        wrapper = bindStored<Wrapper>(doc_in, draw_in.heldEntities(), x, tag + name);
    };
    bind("topOutline", top_outline);
    bind("topBlock1", top_block1);
    bind("topBlock2", top_block2);
    bind("sideOutline", side_outline);
    bind("sideBlock1", side_block1);
    bind("sideBlock2", side_block2);
    bind("frontOutline", front_outline);
    bind("frontBlock", front_block);

    fuel_tank = nullptr;
    recalcValues();

    // Control surfaces compute from the finished planform, so they come after recalcValues.
    for (auto [name, cs] : {std::pair{"inboardControlSurface", &inboard_cs},
                            std::pair{"outboardControlSurface", &outboard_cs}}) {
        const std::string key = tag + name;
        const std::int32_t handle = x.getLongParam(key, version);
        // 0 is no control surface; a link that reads as nothing else would drop the one it named.
        double stored = 0.0;
        if (handle < 0 || (handle == 0 && x.isSet(key) && !(Functions::isNumber(x.getParam(key), &stored) && stored == 0.0)))
            throw VtError(vtErrDamagedComponent, "LiftingSurfaceClass.initializeFromFile",
                          "its key \"" + key + "\" holds \"" + x.getParam(key).substr(0, 40) +
                              "\", which names no control surface");
        if (handle > 0) draw_in.heldEntities().claim("control surface " + std::to_string(handle), key);
        *cs = handle > 0 ? draw_in.readControlSurface(handle, *this, doc_in, x, version) : nullptr;
    }

    other_ls_handle = x.getLongParam(tag + "otherLiftingSurface", version);
    if (other_ls_handle >= 1) {
        other_ls = draw_in.findWingByHandle(other_ls_handle);
        if (other_ls) {
            biplane = draw_in.makeBiplane(*this, *other_ls);
            other_ls->biplane = biplane;
            other_ls->other_ls = this;
        }
    }
}
