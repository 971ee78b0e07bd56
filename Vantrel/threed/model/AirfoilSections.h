#pragma once
// Airfoil sections for the 3-D wings: each airfoil's contour read from its section
// drawing (chord 1, quarter chord at the origin, from the upper trailing edge over
// the leading edge to the lower trailing edge), and a root and tip contour brought
// to one common set of stations when the two airfoils differ.
//
// Stations are angles t in [0, 2 pi): a vertex's x is lifted onto the circle through
// the leading and trailing edges (centre (0.25, 0), radius 0.5) and t is the polar
// angle of that point about the origin, 0 at the upper trailing edge, pi at the
// leading edge.

#include "core/numerics/Point3.h"
#include "threed/model/ModelMeshes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class SortedPointList;
class TableLookup1D;
namespace cad {
class Document;
}

namespace threed {

/// Section contours by airfoil, read once per drawing file. The design's own blocks are
/// read where they exist; other drawings load into a private document, so viewing never
/// adds blocks to the design.
class SectionContours {
public:
    /// design may be null (no design blocks to look in); fallback stands in for a drawing
    /// that cannot be read.
    explicit SectionContours(cad::Document* design, std::string fallback = defaultSectionFile());
    ~SectionContours();

    /// The contour of a section drawing (as an airfoil names it), or the fallback's when it
    /// cannot be read; nullptr when neither can, after one box naming the file in notes.
    std::shared_ptr<const PointList> contour(const std::string& file, ModelNotes& notes);

    /// The default section, "Airfoils/0012" in the program's folder.
    static std::string defaultSectionFile();

private:
    /// The checked contour of a drawing file, or an explanation why there is none.
    std::shared_ptr<const PointList> read(const std::string& file, std::string& why);

    cad::Document* m_design;
    std::string m_fallback;
    std::unique_ptr<cad::Document> m_cache;
    std::map<std::string, std::shared_ptr<const PointList>> m_byFile;   // null: already reported
};

/// The contour as the mesh takes it: vertices a hair outside the chord clamped onto it,
/// one drawn lower surface first reversed. Nothing when a vertex lies further out or the
/// contour has fewer than three vertices; why says which.
std::optional<PointList> checkedContour(PointList pts, std::string& why);

/// The station angle of a chord position on the upper or lower surface.
double stationAngle(double x, bool lower_surface);
void addXPoints(SortedPointList& pt_list, const PointList& pts);
TableLookup1D makeLookupTable(const PointList& pts);
PointList interpolateAFVertices(const SortedPointList& xpts, const PointList& ordinates);

/// Root and tip contours of equal length: the one contour as drawn when both are the
/// same (the same list), else both resampled at the union of their stations.
struct SectionPair {
    std::shared_ptr<const PointList> root;
    std::shared_ptr<const PointList> tip;
};
SectionPair getVertices(const std::shared_ptr<const PointList>& root, const std::shared_ptr<const PointList>& tip,
                        bool sameAirfoil);

}  // namespace threed
