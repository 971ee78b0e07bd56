#pragma once
// The lofted shape that the fuselage, every nacelle and every boom own: a
// reference point, four plan outlines (upper and lower in the side view,
// starboard and port in the top view) and conic cross-section frames at
// stations along x, each drawn as a polyline of the design's drawing.
//
// Model values are metres; the entities hold them times the drawing scale.
// A side-view vertex is (x, z), a top-view vertex (x, y), a frame vertex
// (-y, z, 0): the front view is seen from ahead. A symmetric body keeps its
// starboard half only and marks it for mirroring.

#include "core/numerics/ISpline.h"
#include "core/numerics/Point3.h"
#include "document/vtlPolyline.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class drawing;
class XData;
namespace cad {
class Document;
}

/// One plan outline: its vertices in metres, its polyline and, when drawn as a curve, the curve.
struct BodyOutline {
    PointList points;
    std::unique_ptr<vtlPolyline> outline;
    std::unique_ptr<ISpline> spline;
};

/// The four extremes of a cross-section at one station.
struct BodyExtent {
    double top = 0.0;
    double bottom = 0.0;
    double port = 0.0;
    double stbd = 0.0;
};

class clsBody {
public:
    static constexpr const char* sideLayer = "SIDE-FUSELAGE";
    static constexpr const char* topLayer = "TOP-FUSELAGE";
    static constexpr const char* frontLayer = "FRONT-FUSELAGE";
    static constexpr const char* noLengthMessage =
        "New fuselage/nacelle shape has no length.  Resetting to previous size and shape.";

    drawing* mydrawing = nullptr;
    Point3 ref_point;
    double max_width = 0.0;
    double max_height = 0.0;
    double Length = 0.0;
    BodyOutline side_upper;
    BodyOutline side_lower;
    BodyOutline top_stbd;
    BodyOutline top_port;

    // entities in the views
    bool hitTest(const std::string& handle) const;
    /// "TOP", "SIDE" or "FRONT", in capitals; any other word selects nothing.
    void selectEntities(const std::string& View) const;
    /// Deletes every entity of the body and lets go of the design.
    void Delete();
    bool isSymmetric() const { return force_symmetry; }

    // construction and storage
    /// True when the body came back incomplete (an outline, a frame or all frames missing).
    bool initializeFromFile(cad::Document& doc, drawing& draw_in, const std::string& tag, const XData& x,
                            std::int32_t version, bool symmetric);
    void initialize(drawing& draw, const Point3& pt, double width_in, double height_in, double length_in,
                    bool Symmetric);
    void saveToFile(const std::string& tag, XData& x) const;
    /// Outputs left alone for an index out of range.
    void getShapeParams(std::int32_t idx, double& top_shape_out, double& bottom_shape_out,
                        double& height_max_width_out) const;

    // queries
    double getTop(double x) const;
    double getBottom(double x) const;
    double getMiddle(double x) const;
    /// Full width at x; 0 where z lies above the top or below the bottom.
    double getWidth(double x, double z) const;
    BodyExtent getExtent(double x) const;
    /// Where the plan outlines bound no body: a frame's station of no height or width, or a
    /// vertex where an outline lies across the one it bounds the body with (the upper side
    /// outline below the lower, the starboard top outline beside the port or, on a symmetric
    /// body, across the centre line). Its frames would be drawn there upside down or flat.
    /// Empty when there is none.
    std::string shapeFault() const;
    /// Where an outline read as a curve gives no single height or width at x (frame's
    /// station, or 0): in words; empty elsewhere.
    std::string unsteadyCurve(double x, int frame) const;
    Point3 tail_pos() const;
    double frontal_area() const;
    double wetted_area() const;
    double volume() const;
    double refArea() const;
    std::int32_t getNFrontStations() const;
    double getFrontStation(std::int32_t idx) const;
    void setFrontStation(std::int32_t idx, double x);
    /// Null when idx is out of range.
    vtlPolyline* getFrontStationOutline(std::int32_t idx) const;
    const PointList* getFrontStationPoints(std::int32_t idx) const;

    // plan outlines
    /// Installs the given outlines (metres); an absent one keeps its outline.
    void setTopView(const std::optional<PointList>& stbd_points, const std::optional<PointList>& port_points);
    void setSideView(const std::optional<PointList>& upper_pts, const std::optional<PointList>& lower_pts);
    void resyncTopView();
    void resyncSideView();

    // front view
    /// Rebuilds every frame from the plan outlines.
    void createFrontView();
    void resyncFrontView();
    /// Fits the frame to the four extremes by an axis-aligned scale and shift.
    void rescaleFrame(PointList& pts, vtlPolyline* lwp, const BodyExtent& target) const;
    double findMaxWidth() const;
    double findMaxHeight() const;

    // frame operations
    void DeleteFrame(double x);
    void AddFrame(double x);
    void setNFrames(std::int32_t nframes);
    void setFrame(std::int32_t frame_idx, double xval, const std::optional<PointList>& frame_pts);
    /// New shape parameters for one frame and its outline rebuilt with NPoints vertices.
    void reshapeFrame(std::int32_t idx, double top_shape_in, double bottom_shape_in, double height_max_width_in,
                      std::int32_t NPoints);

    /// Turns the body end for end: x goes to 2 r - x + pts_offset; the reference point moves by ref_offset.
    void changeOrientation(double pts_offset, double ref_offset);

    std::string memberDump() const;

    /// A vertex count a frame can be built with: a positive multiple of 4.
    static bool validFramePointCount(std::int32_t n);
    /// The sizing factor's count, or 32 when the factor is no such count.
    static std::int32_t defaultFramePoints();

private:
    struct Frame {
        double station = 0.0;
        PointList points;
        std::unique_ptr<vtlPolyline> outline;
        double top_shape = 0.5;
        double bottom_shape = 0.5;
        double height_max_width = 0.5;
    };
    /// The state of a walk over the plan outlines' vertex x values.
    struct StationWalk {
        double x = -10000.0;
        std::size_t idx_side_upper = 0, idx_side_lower = 0, idx_stbd_top = 0, idx_port_top = 0;
    };

    static std::unique_ptr<ISpline> createSpline(std::int32_t spline_flag, const PointList& pts);
    static double findY(const BodyOutline& o, double x);
    double findLength() const;
    bool getNextStation(StationWalk& walk) const;
    std::int32_t findNStations() const;
    /// A new frame outline in the drawing; pts and lwp take the new points and polyline.
    void createFrame(PointList& pts, std::unique_ptr<vtlPolyline>& lwp, const BodyExtent& e, double height_max_width,
                     double top_shape, double bottom_shape, std::int32_t NPoints) const;
    void flipOutline(BodyOutline& o, double Offset);
    double scale() const;
    cad::Document& doc() const;
    /// The outline's vertices in metres, as they stand in the drawing.
    PointList outlinePoints(const BodyOutline& o) const;
    /// Writes pts (metres) into the outline's entity.
    void writeOutline(BodyOutline& o, const PointList& pts) const;
    /// Takes the outline's current vertices over and builds its curve again.
    void takeOver(BodyOutline& o) const;
    /// pts (metres) become the outline's vertices, written into its entity first when write is set.
    void adopt(BodyOutline& o, PointList pts, bool write) const;
    /// A new plan outline from pts (metres) in place of the old one.
    void replaceOutline(BodyOutline& o, const PointList& pts, const char* layer) const;
    /// Every station through x -> x_scale x + x_offset, every frame refitted to the outlines.
    void refitFrames(double x_scale, double x_offset);
    /// The other plan view's pair through x -> x_scale x + x_offset, then the frames refitted.
    void stretchAlongX(BodyOutline& a, BodyOutline& b, double x_scale, double x_offset);
    bool hasPort() const { return top_port.outline != nullptr; }
    /// After a frame is added or deleted: the mirror images again, or a redraw.
    void showFrameChange() const;

    std::vector<Frame> frames;
    bool force_symmetry = false;
};
