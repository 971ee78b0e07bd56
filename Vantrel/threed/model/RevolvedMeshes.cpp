/*
 * Builds wheels and propeller discs by turning a profile about an axis. Both builders lay down 32
 * profiles one after the other, with the same number of points in each, and profileStrips joins
 * them by position alone. The point count passed to it must therefore match what the builder
 * pushed per profile. The finished lists go to addMesh.
 */
#include "threed/model/RevolvedMeshes.h"

#include "cad/model/Document.h"
#include "core/numerics/Functions.h"
#include "propulsion/EngineClass.h"
#include "propulsion/PropellerClass.h"
#include "threed/model/ModelMeshes.h"

#include <cmath>

namespace threed {

namespace {

constexpr int kProfiles = 32;

/// Strips between neighbouring profiles of `perProfile` points, the last joining the first.
/// The first face of a strip starts at the next profile, so its first three corners are
/// distinct where both profiles start on the axis.
std::vector<Face> profileStrips(int perProfile) {
    std::vector<Face> faces;
    faces.reserve(static_cast<std::size_t>(kProfiles * (perProfile - 1)));
    for (int idx1 = 1; idx1 <= kProfiles; ++idx1) {
        // idx3 is the first point of this profile and idx4 the first of the next. With 15 points,
        // profile 2 starts at 16 and its neighbour at 31; profile 32 starts at 466 and its
        // neighbour is point 1 again.
        int idx3 = perProfile * idx1 - (perProfile - 1);
        int idx4 = idx1 == kProfiles ? 1 : idx3 + perProfile;
        for (int idx2 = 1; idx2 < perProfile; ++idx2, ++idx3, ++idx4)
            faces.push_back(idx2 == 1 ? Face{idx4, idx4 + 1, idx3 + 1, idx3} : Face{idx3, idx4, idx4 + 1, idx3 + 1});
    }
    return faces;
}

}  // namespace

void createWheel(cad::Document& doc, const Point3& ref_pt, double radius, double Width) {
    // This is where the semicircle's centre lies: radius 0.3 and width 0.2 give 0.2. The floor of
    // zero keeps a very wide tyre's centre from passing beyond the axle.
    const double hub_radius = std::max(0.0, radius - Width / 2.0);
    const double dazi = Functions::TWO_PI / kProfiles;
    // Steps of 15 degrees, so 13 points cover the half circle with both ends.
    const double dtheta = Functions::PI / 12.0;
    PointList pts;
    pts.reserve(kProfiles * 15);
    // Y along the axle, z from it, azi about it from +x towards +z
    auto addWheelPoint = [&](double azi, double Y, double z) {
        pts.push_back({ref_pt.x + z * std::cos(azi), ref_pt.y + Y, ref_pt.z + z * std::sin(azi)});
    };
    double azi = 0.0;
    for (int idx1 = 1; idx1 <= kProfiles; ++idx1, azi += dazi) {
        // A profile is one axle point, 13 tread points and the other axle point, which makes the
        // 15 given to profileStrips. For radius 0.3 and width 0.2 the tread starts 0.2 from the
        // axle, reaches 0.3 at mid-width and returns to 0.2.
        addWheelPoint(azi, -Width / 2.0, 0.0);
        double theta = 0.0;
        for (int idx2 = 1; idx2 <= 13; ++idx2, theta += dtheta)
            addWheelPoint(azi, -(Width / 2.0) * std::cos(theta), (Width / 2.0) * std::sin(theta) + hub_radius);
        addWheelPoint(azi, Width / 2.0, 0.0);
    }
    addMesh(doc, pts, profileStrips(15));
}

PropellerDisc propellerDisc(const PropellerClass& prop) {
    PropellerDisc disc;
    disc.ref_point = prop.ref_point;
    disc.radius = prop.radius;
    disc.hub_radius = prop.hub_radius;
    disc.hub_thickness = prop.hub_thickness;
    // The thickness is a fraction of the chord: 0.1 of a 0.2 m mean chord gives 0.02 m.
    disc.tip_thickness = prop.thickness * prop.mean_chord;
    // A propeller without an engine keeps the default sign and is drawn as a tractor.
    if (prop.myengine && !prop.myengine->isTractor()) disc.xsign = -1.0;
    return disc;
}

cad::Entity& createPropeller(cad::Document& doc, const PropellerDisc& disc) {
    const Point3& p = disc.ref_point;
    const double s = disc.xsign;
    const double dazi = Functions::TWO_PI / kProfiles;
    // The rim is centred on the middle of the hub. With p.x = 2, hub 0.2, rim 0.04 and sign 1, the
    // rim lies at 1.92 and 1.88 and the far face at 1.8; with sign -1 they are 2.08, 2.12 and 2.2.
    const double rimNear = p.x - s * disc.hub_thickness / 2.0 + s * disc.tip_thickness / 2.0;
    const double rimFar = p.x - s * disc.hub_thickness / 2.0 - s * disc.tip_thickness / 2.0;
    const double far = p.x - s * disc.hub_thickness;
    PointList pts;
    pts.reserve(kProfiles * 6);
    double azi = 0.0;
    for (int idx1 = 1; idx1 <= kProfiles; ++idx1, azi += dazi) {
        const double c = std::cos(azi), sn = std::sin(azi);
        // Six points run from the axis over hub, rim and hub back to the axis. Their order defines
        // the outline, as profileStrips joins them in sequence.
        pts.push_back(p);
        pts.push_back({p.x, p.y + disc.hub_radius * c, p.z + disc.hub_radius * sn});
        pts.push_back({rimNear, p.y + disc.radius * c, p.z + disc.radius * sn});
        pts.push_back({rimFar, p.y + disc.radius * c, p.z + disc.radius * sn});
        pts.push_back({far, p.y + disc.hub_radius * c, p.z + disc.hub_radius * sn});
        pts.push_back({far, p.y, p.z});
    }
    // 32 profiles of 6 points make 192 vertices, far below the split limit, so the front entity is
    // the whole disc.
    cad::Entity& mesh = *addMesh(doc, pts, profileStrips(6)).front();
    mesh.changeCommon().color = kPropellerColor;
    return mesh;
}

}  // namespace threed
