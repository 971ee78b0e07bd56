#include "gear_cabin/LandingGearClass.h"

#include "core/drawing/CadLookup.h"
#include "core/errors/VariableDump.h"
#include "core/numerics/Functions.h"
#include "document/Mirroring.h"
#include "document/StoredHandles.h"
#include "document/Views.h"
#include "document/drawing.h"
#include "factors/SizingFactorsList.h"
#include "propulsion/ComponentKeys.h"

#include "ui/MessageBox.h"

#include <cmath>
#include <stdexcept>

namespace {

const char* const keyPrefix = "LandingGear.";

std::string key(const char* name) { return std::string(keyPrefix) + name; }

std::string lineHandle(const std::unique_ptr<vtlLine>& line) {
    if (!line || !line->valid()) throw std::runtime_error("no line");
    return line->handle();
}

}  // namespace

LandingGearClass::LandingGearClass() = default;

double LandingGearClass::usableOverturnAngle(double factor) {
    if (factor > 0.0 && factor < Functions::HALF_PI) return factor;
    ui::msgBox("The sizing factor design_overturn_angle must lie between 0 and 90 degrees; 55 degrees is used.",
               ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel");
    return 55.0 * Functions::PI / 180.0;
}

bool LandingGearClass::hitTest(std::string_view handle_view) const {
    const std::string handle(handle_view);
    return ViewOutlines::hitAny(handle, {main_side_view.get(), nose_side_view.get(), main_top_view.get(),
                                         nose_top_view.get(), main_front_view.get(), nose_front_view.get()});
}

void LandingGearClass::selectEntities(const std::string& view) const {
    ViewOutlines::select(mydrawing, ViewOutlines::ofView(view, main_top_view.get(), main_side_view.get(),
                                                         main_front_view.get()));
    ViewOutlines::select(mydrawing, ViewOutlines::ofView(view, nose_top_view.get(), nose_side_view.get(),
                                                         nose_front_view.get()));
}

void LandingGearClass::initializeFromFile(cad::Document& doc, drawing& draw, const XData& x, std::int32_t version) {
    mydrawing = &draw;
    auto number = [&](const char* name) { return x.getDoubleParam(key(name), version, 0.0); };
    ref_point = {number("refX"), number("refY"), number("refZ")};
    Track = number("track");
    main_diameter = number("mainDiameter");
    main_width = number("mainWidth");
    main_rradius = number("mainRRadius");
    nose_diameter = number("noseDiameter");
    nose_width = number("noseWidth");
    nose_rradius = number("noseRRadius");
    if (version != 0) {
        Retractable = x.getBooleanParam(key("retractable"), false);
        weight_est_type = x.getParam(key("weightEstimationType"));
        user_def_main_weight = number("userDefinedMainWeight");
        user_def_nose_weight = number("userDefinedNoseWeight");
    } else {
        Retractable = false;
        weight_est_type = "Average Method";
        user_def_main_weight = 0.0;
        user_def_nose_weight = 0.0;
    }
    nose_pos = {number("noseX"), number("noseY"), number("noseZ")};
    main_side_view = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, key("mainSideView"));
    nose_side_view = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, key("noseSideView"));
    main_top_view = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, key("mainTopView"));
    nose_top_view = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, key("noseTopView"));
    main_front_view = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, key("mainFrontView"));
    nose_front_view = bindStored<vtlBlockInsert>(doc, draw.held_entities, x, key("noseFrontView"));
    ground_plane = bindStored<vtlLine>(doc, draw.held_entities, x, key("groundPlane"));
    front_ground_plane = bindStored<vtlLine>(doc, draw.held_entities, x, key("frontGroundPlane"));
    tail_down_line = bindStored<vtlLine>(doc, draw.held_entities, x, key("tailDownLine"));
    n_wheels = x.getLongParam(key("nWheels"), version);
    if (n_wheels < 1 || n_wheels > 4) n_wheels = 3;
    // Moving a wheel's block moves it in the other views: one lost is drawn again with the others.
    if (draw.held_entities.readerLost()) {
        for (auto* view : {&main_side_view, &nose_side_view, &main_top_view, &nose_top_view, &main_front_view,
                           &nose_front_view})
            Macros::freeEntity(*view);
        createViews();
    }
}

void LandingGearClass::initializeDefaults(drawing& draw) {
    mydrawing = &draw;
    weight_est_type = "Average Method";
    user_def_main_weight = 0.0;
    user_def_nose_weight = 0.0;
}

void LandingGearClass::initialize(drawing& draw, const std::string& gear_config, bool retractable_in,
                                  double diameter_in, double width_in, double ground_plane_height,
                                  double fuselage_length, Point3 cg_pt) {
    const SizingFactorsList& f = sf();
    const double g = ground_plane_height;
    const Point3 c = cg_pt;
    const bool tricycle = gear_config == "Tricycle";
    initializeDefaults(draw);
    main_diameter = diameter_in;
    main_width = width_in;
    main_rradius = main_diameter * 0.5 * 0.667;
    const double k = tricycle ? f.nose_wheel_factor() : f.tail_wheel_factor();
    nose_diameter = k * main_diameter;
    nose_width = k * main_width;
    nose_rradius = nose_diameter * 0.5 * 0.667;
    Retractable = retractable_in;

    ref_point = {c.x, c.y, main_rradius - g};
    const double h = g + c.z - main_rradius;
    if (tricycle) {
        ref_point.x = c.x + h * std::sin(f.tricycle_main_cg_angle());
        nose_pos = {c.x - 8.0 * (ref_point.x - c.x), 0.0, nose_rradius - g};
        if (nose_pos.x < nose_diameter) nose_pos.x = nose_diameter;
    } else {
        ref_point.x = c.x - h * std::sin(f.taildragger_main_cg_angle());
        nose_pos.x = fuselage_length - 2.0 * nose_diameter;
        nose_pos.y = 0.0;
        const double bottom = draw.Fuselage ? draw.Fuselage->getBottom(nose_pos.x) : 0.0;
        nose_pos.z = bottom - 1.5 * nose_diameter;
    }

    // The line through the third wheel and a main wheel keeps Offset from the centre of gravity.
    const double Offset = (g + c.z) / std::tan(usableOverturnAngle(f.design_overturn_angle()));
    const double run = std::abs(c.x - nose_pos.x);
    // A centre of gravity at the third wheel's station leaves the line no slope to choose: the widest track.
    const double stheta = run > 0.0 ? Offset / run : 1.0;
    if (std::abs(stheta) >= 1.0) {
        Track = 2.0 * Offset;
    } else {
        Track = 2.0 * std::abs(ref_point.x - nose_pos.x) * std::tan(Functions::asin(stheta));
    }
    n_wheels = 3;
    createViews();
}

void LandingGearClass::saveToFile(XData& X) {
    SkippingKeyWriter put(X, keyPrefix);
    put("refX", [&] { return ref_point.x; });
    put("refY", [&] { return ref_point.y; });
    put("refZ", [&] { return ref_point.z; });
    put("track", [&] { return Track; });
    put("mainDiameter", [&] { return main_diameter; });
    put("mainWidth", [&] { return main_width; });
    put("mainRRadius", [&] { return main_rradius; });
    put("noseDiameter", [&] { return nose_diameter; });
    put("noseWidth", [&] { return nose_width; });
    put("noseRRadius", [&] { return nose_rradius; });
    put("retractable", [&] { return Retractable; });
    put("weightEstimationType", [&] { return weight_est_type; });
    put("userDefinedMainWeight", [&] { return user_def_main_weight; });
    put("userDefinedNoseWeight", [&] { return user_def_nose_weight; });
    put("noseX", [&] { return nose_pos.x; });
    put("noseY", [&] { return nose_pos.y; });
    put("noseZ", [&] { return nose_pos.z; });
    put("mainSideView", [&] { return ViewOutlines::handleOf(main_side_view); });
    put("mainTopView", [&] { return ViewOutlines::handleOf(main_top_view); });
    put("mainFrontView", [&] { return ViewOutlines::handleOf(main_front_view); });
    if (nose_side_view) put("noseSideView", [&] { return ViewOutlines::handleOf(nose_side_view); });
    if (nose_top_view) put("noseTopView", [&] { return ViewOutlines::handleOf(nose_top_view); });
    if (nose_front_view) put("noseFrontView", [&] { return ViewOutlines::handleOf(nose_front_view); });
    if (ground_plane) put("groundPlane", [&] { return lineHandle(ground_plane); });
    if (front_ground_plane) put("frontGroundPlane", [&] { return lineHandle(front_ground_plane); });
    if (tail_down_line) put("tailDownLine", [&] { return lineHandle(tail_down_line); });
    put("nWheels", [&] { return n_wheels; });
}

void LandingGearClass::resyncView(ViewResync resync) {
    if (!mydrawing) return;   // a gear never placed has nothing drawn to read
    Point3 main_pos = ref_point;
    main_pos.y += Track / 2.0;
    resync(&main_pos, main_top_view.get(), main_side_view.get(), main_front_view.get(), *mydrawing);
    ref_point = main_pos;
    ref_point.y = 0.0;
    Track = 2.0 * main_pos.y;
    if (nose_top_view && nose_top_view->valid()) {
        resync(&nose_pos, nose_top_view.get(), nose_side_view.get(), nose_front_view.get(), *mydrawing);
    } else if (n_wheels == 1) {
        // Only a gear without a third wheel follows its main axle; another keeps its third wheel where it is.
        nose_pos = ref_point;
    }
}

void LandingGearClass::resyncTopView() { resyncView(&Views::resyncBlockTopView); }
void LandingGearClass::resyncSideView() { resyncView(&Views::resyncBlockSideView); }
void LandingGearClass::resyncFrontView() { resyncView(&Views::resyncBlockFrontView); }

void LandingGearClass::update() {
    if (!mydrawing) return;
    Mirroring::deleteMirrorObjects(mydrawing->mydoc);
    delete_entities();
    createFrontView();
    createSideView();
    createTopView();
    Mirroring::updateMirrorObjects(mydrawing->mydoc);
}

GearWheels LandingGearClass::wheels() const {
    return {ref_point,     nose_pos,      Track, main_rradius, nose_rradius, main_diameter,
            nose_diameter, n_wheels};
}

std::string LandingGearClass::memberDump() const {
    return VariableDump()
        .add("ref_point.x", ref_point.x)
        .add("ref_point.y", ref_point.y)
        .add("ref_point.z", ref_point.z)
        .add("Track", Track)
        .add("main_diameter", main_diameter)
        .add("main_width", main_width)
        .add("main_rradius", main_rradius)
        .add("nose_diameter", nose_diameter)
        .add("nose_width", nose_width)
        .add("nose_rradius", nose_rradius)
        .add("n_wheels", n_wheels)
        .add("Retractable", Retractable)
        .add("nose_pos.x", nose_pos.x)
        .add("nose_pos.y", nose_pos.y)
        .add("nose_pos.z", nose_pos.z)
        .add("weight_est_type", weight_est_type)
        .add("user_def_main_weight", user_def_main_weight)
        .add("user_def_nose_weight", user_def_nose_weight)
        .external("mydrawing")
        .external("main_side_view")
        .external("nose_side_view")
        .external("main_top_view")
        .external("nose_top_view")
        .external("main_front_view")
        .external("nose_front_view")
        .external("ground_plane")
        .external("front_ground_plane")
        .external("tail_down_line")
        .text();
}
