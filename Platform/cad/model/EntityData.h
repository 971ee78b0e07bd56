#pragma once
// Plain values of each entity kind, so copy, undo and file I/O work on values.
// Angles are radians; lengths and coordinates drawing units.

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"
#include "cad/model/Name.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

/// Colour numbers: 0 by layer, 1 red ... 7 white, up to 255, 256 by block.
inline constexpr int colorByLayer = 0;
inline constexpr int colorByBlock = 256;
/// Pen-style codes: 999 by layer, 998 by block, 0-4 plain styles, 100-123 patterned line types.
inline constexpr int penStyleByLayer = 999;
inline constexpr int penStyleByBlock = 998;
inline constexpr int penStyleSolid = 0;

/// One group of a drawing file as read: its code and its value (text in UTF-8).
struct FileTag {
    int code = 0;
    std::string value;
    friend bool operator==(const FileTag&, const FileTag&) = default;
};

/// Whether a group of that code names another record of its file by handle.
inline bool namesHandle(int code) {
    return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481 || code == 1005;
}

/// Groups kept as read with an entity. Most entities have none, so an empty list costs
/// one pointer; it reads as a const std::vector<FileTag>&.
class FileGroups {
public:
    FileGroups() = default;
    explicit FileGroups(std::vector<FileTag> tags) { *this = std::move(tags); }
    FileGroups(const FileGroups& other) { *this = other; }
    FileGroups(FileGroups&&) noexcept = default;
    FileGroups& operator=(const FileGroups& other) { return *this = other.items(); }
    FileGroups& operator=(FileGroups&&) noexcept = default;
    FileGroups& operator=(std::vector<FileTag> tags) {
        if (tags.empty()) m_tags.reset();
        else m_tags = std::make_unique<std::vector<FileTag>>(std::move(tags));
        return *this;
    }

    const std::vector<FileTag>& items() const {
        static const std::vector<FileTag> none;
        return m_tags ? *m_tags : none;
    }
    operator const std::vector<FileTag>&() const { return items(); }
    bool empty() const { return !m_tags; }
    std::size_t size() const { return items().size(); }
    std::vector<FileTag>::const_iterator begin() const { return items().begin(); }
    std::vector<FileTag>::const_iterator end() const { return items().end(); }
    void clear() { m_tags.reset(); }
    friend bool operator==(const FileGroups& a, const FileGroups& b) { return a.items() == b.items(); }
    friend bool operator==(const FileGroups& a, const std::vector<FileTag>& b) { return a.items() == b; }

private:
    std::unique_ptr<std::vector<FileTag>> m_tags;   // none while empty
};

/// What every entity has, whatever its kind.
struct CommonData {
    Name layer = "0";
    int color = colorByLayer;
    int penStyle = penStyleByLayer;
    double penWidth = 0.0;
    double lineTypeScale = 1.0;
    double thickness = 0.0;
    Point extrusion{0.0, 0.0, 1.0};
    std::int16_t lineWeight = -1;      ///< hundredths of a millimetre; -1 by layer
    int highlight = 0;                 ///< display mode: 0 normal, 1 dotted, 2 invisible
    Name label;
    // fill of closed shapes
    int fillMode = 0;
    int fillColor = 0;
    int fillBkColor = 0;
    double hatchScale = 1.0;
    Name hatchBlock;
    /// Groups a drawing file gave the entity that the model has no field for (a text's
    /// oblique angle, a true colour, an extension dictionary), each after a group 100 that
    /// names the subclass it stood in, so a save writes them back where they were.
    FileGroups fileGroups;
    friend bool operator==(const CommonData&, const CommonData&) = default;
};

struct LineData {
    Point start, end;
    friend bool operator==(const LineData&, const LineData&) = default;
};

struct CircleData {
    Point center;
    double radius = 0.0;
    friend bool operator==(const CircleData&, const CircleData&) = default;
};

struct ArcData {
    Point center;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;   ///< counter-clockwise from startAngle
    friend bool operator==(const ArcData&, const ArcData&) = default;
};

struct EllipseData {
    Point center;
    double majorLength = 0.0;   ///< full axis lengths
    double minorLength = 0.0;
    double majorAngle = 0.0;
    double startAngle = 0.0;    ///< parameter angles; 0 and 2 pi make a whole ellipse
    double endAngle = 6.283185307179586;
    friend bool operator==(const EllipseData&, const EllipseData&) = default;
};

enum class SplineFlag { Straight = 0, CubicSpline = 1, BSpline = 2 };

struct PolylineData {
    std::vector<Point> vertices;
    int flag = 0;                                 ///< 1 closed, 0 open
    SplineFlag splineFlag = SplineFlag::Straight;
    /// Per vertex from 0: tan(sweep/4) of an arc to the next vertex, positive
    /// counter-clockwise; 0 or missing is a straight segment.
    std::vector<double> bulges = {};
    /// Per vertex from 0: start and end width of the segment to the next vertex, two values
    /// a vertex; empty when every width is 0.
    std::vector<double> widths = {};
    /// How a drawing file had it: 0 a LWPOLYLINE (a 3-D POLYLINE once its vertices leave
    /// their plane), 2 a 2-D POLYLINE with vertices, 3 a 3-D POLYLINE.
    int fileForm = 0;
    /// Per vertex of a POLYLINE read from a file: the VERTEX record's groups the model has no
    /// field for (flags, tangent, colour), in subclass runs as CommonData::fileGroups has
    /// them; empty when no vertex had any. Written back only while the vertex count matches.
    std::vector<std::vector<FileTag>> vertexGroups = {};
    bool closed() const { return (flag & 1) != 0; }
    friend bool operator==(const PolylineData&, const PolylineData&) = default;
};

struct RectData {
    Point insertionPoint;
    double width = 0.0;
    double height = 0.0;
    double rotation = 0.0;
    friend bool operator==(const RectData&, const RectData&) = default;
};

/// Horizontal justification codes: 0 left, 2 right, 6 center; 3 aligned, 4 middle and 5 fit
/// as drawing files have them. Vertical: 0 top, 8 bottom, 24 baseline, 100 center.
struct TextData {
    std::string textString;
    Point insertionPoint;
    Point alignmentPoint;
    double height = 1.0;
    double rotation = 0.0;
    int horJustify = 0;
    int verJustify = 24;
    Name styleName = "STANDARD";
    int flag = 0;             ///< direction: 2 backwards, 4 upside down
    double widthFactor = 1.0;
    friend bool operator==(const TextData&, const TextData&) = default;
};

struct AttribData {
    std::string tagString;
    std::string valueString;
    std::string prompt;
    Point insertionPoint;
    double height = 1.0;
    double rotation = 0.0;
    int horJustify = 0;
    int verJustify = 24;
    Name styleName = "STANDARD";
    int flags = 0;            ///< 1 invisible, 2 constant, 4 verify, 8 preset
    std::uint64_t owner = 0;  ///< handle value of the block reference it belongs to; 0 for a definition
    friend bool operator==(const AttribData&, const AttribData&) = default;
};

struct InsertData {
    Name blockName;
    Point insertionPoint;
    double xScale = 1.0;
    double yScale = 1.0;
    double zScale = 1.0;
    double rotation = 0.0;
    /// An array of the block: columns along the reference's x axis, rows along its y axis.
    int columns = 1;
    int rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
    friend bool operator==(const InsertData&, const InsertData&) = default;
};

/// dimType: 0 rotated, 1 aligned, 2 angular (two lines), 3 diameter, 4 radius, 5 angular (three points),
/// in its low three bits; a file may add flags above them (32 a picture of its own, 128 a moved text).
struct DimensionData {
    int dimType = 0;
    Name styleName = "STANDARD";
    std::string dimText;          ///< empty: the measured value
    double rotation = 0.0;
    Point definitionPoint;        ///< on the dimension line
    Point textPoint;
    Point point1, point2, point3, point4;   ///< measured points, by type
    Name geometryBlock;    ///< the block that draws it in a drawing file ("*D1"); empty when none
    friend bool operator==(const DimensionData&, const DimensionData&) = default;
};

struct ImageData {
    std::string imageFileName;
    Point insertionPoint;
    double pixelWidth = 1.0;      ///< size of the picture in pixels
    double pixelHeight = 1.0;
    double imageScale = 1.0;      ///< drawing units per pixel
    double rotation = 0.0;
    int display = 1;              ///< 0 rect, 1 image and rect, 16 nothing, 17 image
    double width() const { return pixelWidth * imageScale; }
    double height() const { return pixelHeight * imageScale; }
    friend bool operator==(const ImageData&, const ImageData&) = default;
};

struct PointData {
    Point position;
    friend bool operator==(const PointData&, const PointData&) = default;
};

/// An entity of a kind the drawing does not take apart (MTEXT, HATCH, SPLINE, SOLID, 3DFACE,
/// LEADER, XLINE, RAY, a polygon mesh, ...): its file type and every group it carried apart
/// from its handle, owner and common properties, in order, so a save writes it back as read.
/// Groups of the records that follow it (a mesh's vertices) come after a group 0.
struct OpaqueData {
    std::string type;
    std::vector<FileTag> tags;
    friend bool operator==(const OpaqueData&, const OpaqueData&) = default;
};

/// A polyface mesh: faces list 1-based vertex numbers, 0 for an unused corner, negative for an invisible edge.
struct PolyfaceData {
    std::vector<Point> vertices;
    std::vector<std::array<int, 4>> faces;
    friend bool operator==(const PolyfaceData&, const PolyfaceData&) = default;
};

}  // namespace cad

CAD_INTERFACE_END
