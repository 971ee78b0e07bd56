#include "cad/model/EditReach.h"

#include "cad/model/Block.h"
#include "cad/model/Document.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

namespace cad {

namespace {

bool finite(double v) { return std::isfinite(v); }
bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}
bool finite(Point p) { return isFinite(p); }
template <class T> bool allFinite(const std::vector<T>& values) {
    for (const T& v : values)
        if (!finite(v)) return false;
    return true;
}

/// Whether a group code of a file holds a real: a coordinate, a size, an angle, a scale.
bool realCode(int code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
           (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
}

/// Every number data holds is finite: what a file can hold and every measure of it works on.
struct HoldsFinite {
    bool operator()(const LineData& d) const { return finite(d.start) && finite(d.end); }
    bool operator()(const CircleData& d) const { return finite(d.center) && finite(d.radius); }
    bool operator()(const ArcData& d) const { return finite(d.center) && finite({d.radius, d.startAngle, d.endAngle}); }
    bool operator()(const EllipseData& d) const {
        return finite(d.center) && finite({d.majorLength, d.minorLength, d.majorAngle, d.startAngle, d.endAngle});
    }
    bool operator()(const PolylineData& d) const { return allFinite(d.vertices) && allFinite(d.bulges) && allFinite(d.widths); }
    bool operator()(const RectData& d) const { return finite(d.insertionPoint) && finite({d.width, d.height, d.rotation}); }
    bool operator()(const TextData& d) const {
        return finite(d.insertionPoint) && finite(d.alignmentPoint) && finite({d.height, d.rotation, d.widthFactor});
    }
    bool operator()(const AttribData& d) const { return finite(d.insertionPoint) && finite({d.height, d.rotation}); }
    bool operator()(const InsertData& d) const {
        return finite(d.insertionPoint) && finite({d.xScale, d.yScale, d.zScale, d.rotation, d.columnSpacing, d.rowSpacing});
    }
    bool operator()(const DimensionData& d) const {
        return finite(d.rotation) && finite(d.definitionPoint) && finite(d.textPoint) && finite(d.point1) && finite(d.point2) &&
               finite(d.point3) && finite(d.point4);
    }
    bool operator()(const ImageData& d) const {
        return finite(d.insertionPoint) && finite({d.pixelWidth, d.pixelHeight, d.imageScale, d.rotation, d.width(), d.height()});
    }
    bool operator()(const PointData& d) const { return finite(d.position); }
    bool operator()(const PolyfaceData& d) const { return allFinite(d.vertices); }
    bool operator()(const OpaqueData& d) const {
        // its groups as a file gives them: a real that reads as no finite number ("inf", "nan")
        for (const FileTag& t : d.tags) {
            if (!realCode(t.code)) continue;
            double v = 0.0;
            const auto [end, ec] = std::from_chars(t.value.data(), t.value.data() + t.value.size(), v);
            if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(v))) return false;
        }
        return true;
    }
};

/// Whether b lies somewhere past the drawing's reach; a shape of nothing to place lies nowhere.
bool beyondReach(const Bounds& b) { return !b.empty() && !withinReach(b); }

[[noreturn]] void refuse(const std::string& what) {
    throw BeyondReach(what + " would lie beyond the drawing's reach (1e300 from the origin): nothing was changed.");
}

}  // namespace

bool holdsFinite(const EntityVariant& data) { return std::visit(HoldsFinite{}, data); }

std::string entityWord(const Entity& e) {
    std::string kind = e.typeName();
    if (kind.rfind("CAD", 0) == 0) kind.erase(0, 3);
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "The " + kind + " " + e.handleText();
}

void refuseBeyondReach(const Entity& e, const EntityVariant& data) {
    if (!holdsFinite(data)) refuse(entityWord(e));
    // An entity a file placed beyond the reach keeps being edited as long as it stays finite.
    if (beyondReach(valueBounds(data, e.document())) && !beyondReach(e.bounds())) refuse(entityWord(e));
}

void refuseBeyondReach(const Entity& e, const Matrix& m) {
    EntityVariant placed = e.visit([](const auto& d) { return EntityVariant(d); });
    transformData(placed, m);
    refuseBeyondReach(e, placed);
}

void refuseBeyondReach(const Document* doc, const EntityVariant& data) {
    if (!holdsFinite(data) || beyondReach(valueBounds(data, doc))) refuse("The new entity");
}

}  // namespace cad
