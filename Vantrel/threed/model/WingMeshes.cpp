/*
 * Builds one copy of a wing segment from two airfoil contours. placeSegment works out where the
 * two sections stand, and createWingSegment uses placeSection to move the contours there, then
 * adds a skin between them and a cap on each end. Skin and caps pair the points of the two
 * sections by index, so both contours need equal counts in the same order.
 */
#include "threed/model/WingMeshes.h"

#include "cad/model/Geometry.h"
#include "core/numerics/Functions.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "threed/model/ModelMeshes.h"

namespace threed {

SegmentPlacement placeSegment(const LiftingSurfaceClass& wing, int segment, bool mirror, bool Twin) {
    const LiftingSurfaceSegment& seg = *wing.segment(segment);
    const SectionPlacement root{wing.getPoint(seg.root_Offset / wing.semi_span, 0.25, mirror ? -1.0 : 0.0),
                                seg.root_chord, seg.root_incidence};
    // Twist is added to the root's incidence: 0.05 at the root and a twist of -0.03 give 0.02 at
    // the tip.
    const SectionPlacement tip{wing.getPoint(seg.tip_Offset / wing.semi_span, 0.25, mirror ? -1.0 : 0.0),
                               seg.tip_chord(), seg.root_incidence + seg.Twist};
    // With the tip listed first, the way from first to second section still runs towards +y, now
    // falling where it rose, hence the negative dihedral. createWingSegment swaps the contours to
    // match.
    SegmentPlacement p = mirror ? SegmentPlacement{tip, root, -seg.Dihedral} : SegmentPlacement{root, tip, seg.Dihedral};
    if (Twin) {
        for (SectionPlacement* s : {&p.first, &p.second}) {
            s->quarterChord.y = -s->quarterChord.y;
            s->incidence = -s->incidence;
        }
        // Reflecting y turns the span direction (cos, sin) into (-cos, sin), which is the angle pi
        // minus the dihedral: 0.1 becomes about 3.04.
        p.dihedral = Functions::PI - p.dihedral;
    }
    return p;
}

PointList placeSection(const PointList& section, const SectionPlacement& at, double dihedral) {
    cad::Matrix tm;
    // Scaling and turning come first, while the quarter chord is still at the origin, and the move
    // comes last. The extra quarter turn about x stands the section up, so that its ordinate
    // points to +z at zero dihedral.
    tm.scale(at.chord, at.chord, at.chord)
        .rotateZ(-at.incidence)
        .rotateX(dihedral + Functions::PI / 2.0)
        .translate(at.quarterChord.x, at.quarterChord.y, at.quarterChord.z);
    PointList placed;
    placed.reserve(section.size());
    for (const Point3& p : section) placed.push_back(tm.apply(p));
    return placed;
}

void createWingSurface(cad::Document& doc, const PointList& pts1, const PointList& pts2) {
    const int n = static_cast<int>(pts1.size());
    PointList allpts;
    allpts.reserve(2 * pts1.size());
    // The two sections alternate, so point i of pts1 gets number 2i + 1 and its partner 2i + 2.
    // The first quad is therefore 1, 2, 4, 3.
    for (int i = 0; i < n; ++i) {
        allpts.push_back(pts1[static_cast<std::size_t>(i)]);
        allpts.push_back(pts2[static_cast<std::size_t>(i)]);
    }
    std::vector<Face> faces;
    faces.reserve(pts1.size());
    for (int i = 0; i + 1 < n; ++i) faces.push_back({2 * i + 1, 2 * i + 2, 2 * i + 4, 2 * i + 3});
    addMesh(doc, allpts, faces);
}

void createEndcaps(cad::Document& doc, const PointList& pts1, const PointList& pts2) {
    const int n = static_cast<int>(pts1.size());
    // The cuts are chosen from the first section alone and reused for the second. Numbers count
    // from 1 here, as in faces.
    auto x = [&](int k) { return pts1[static_cast<std::size_t>(k - 1)].x; };
    int tidx = 1;
    int bidx = n;
    const Point3 d = pts1.front() - pts1.back();
    // End points closer than 0.0001 count as one closed contour, and the repeated last point is
    // passed over. The list must not be empty.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-8) --bidx;
    std::vector<Face> cap1, cap2;
    while (tidx < bidx) {
        // The end lying further aft moves on, which keeps both ends level on the way forward: with
        // x of 0.9 at tidx and 0.8 at bidx, tidx advances. On a tie bidx moves.
        if (x(tidx) > x(bidx)) {
            cap1.push_back({tidx, tidx + 1, bidx, tidx});
            cap2.push_back({bidx, tidx + 1, tidx, bidx});
            ++tidx;
        } else {
            cap1.push_back({tidx, bidx - 1, bidx, tidx});
            cap2.push_back({bidx, bidx - 1, tidx, bidx});
            --bidx;
        }
    }
    addMesh(doc, pts1, cap1);
    addMesh(doc, pts2, cap2);
}

void createWingSegment(cad::Document& doc, const SegmentPlacement& placement, const SectionPair& sections,
                       bool mirror) {
    // placeSegment lists a mirror copy tip first, so the contours are swapped here as well;
    // otherwise the tip's airfoil would stand at the root.
    const PointList& af1 = mirror ? *sections.tip : *sections.root;
    const PointList& af2 = mirror ? *sections.root : *sections.tip;
    const PointList pts1 = placeSection(af1, placement.first, placement.dihedral);
    const PointList pts2 = placeSection(af2, placement.second, placement.dihedral);
    createWingSurface(doc, pts1, pts2);
    createEndcaps(doc, pts1, pts2);
}

}  // namespace threed
