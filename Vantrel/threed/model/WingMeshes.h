#pragma once
// A lifting-surface segment in the 3-D model: its root and tip sections placed in
// space and joined point by point (the skin), and a cap closing each section.
// Section points are chord units, quarter chord at the origin, x aft, y the ordinate.

#include "core/numerics/Point3.h"
#include "threed/model/AirfoilSections.h"

class LiftingSurfaceClass;
namespace cad {
class Document;
}

namespace threed {

/// Where one section of a segment stands.
struct SectionPlacement {
    Point3 quarterChord;   ///< drawing coordinates, m
    double chord = 0.0;    ///< m
    double incidence = 0.0;   ///< rad; positive raises the leading edge
};

/// One copy of one segment: the first section, the second, and the dihedral both share.
/// A mirror copy lists the tip first.
struct SegmentPlacement {
    SectionPlacement first;
    SectionPlacement second;
    double dihedral = 0.0;
};

/// The copy of segment `segment` of wing: mirror in the plane y = const through its
/// reference point, Twin in the airplane's plane of symmetry y = 0.
SegmentPlacement placeSegment(const LiftingSurfaceClass& wing, int segment, bool mirror, bool Twin);

/// The section scaled to its chord about its quarter chord, turned by its incidence and
/// stood at right angles to the span direction (0, cos dihedral, sin dihedral).
PointList placeSection(const PointList& section, const SectionPlacement& at, double dihedral);

/// The skin: quads joining pts1(i), pts2(i), pts2(i + 1), pts1(i + 1); none from the last point back to the first.
void createWingSurface(cad::Document& doc, const PointList& pts1, const PointList& pts2);
/// A cap on each section, zipped from the trailing edge towards the leading edge; the
/// second turns the other way. A closed contour's repeated point takes no part.
void createEndcaps(cad::Document& doc, const PointList& pts1, const PointList& pts2);

/// The skin and both caps of one copy. sections.root and sections.tip are the segment's
/// own root and tip contours.
void createWingSegment(cad::Document& doc, const SegmentPlacement& placement, const SectionPair& sections,
                       bool mirror);

}  // namespace threed
