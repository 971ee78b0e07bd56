#pragma once
// One lifting surface: main wing, canard, horizontal or vertical tail, a chain of
// straight-tapered segments hung from its reference point. All values SI
// (m, m^2, kg, rad); positions in the airplane frame (x aft, y spanwise, z up)
// unless a member says surface frame (the same axes, origin at ref_point).
// Coefficients are referred to the surface's own ref_area and Mac.

#include "core/numerics/Point3.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"
#include "lifting_surfaces/LiftingSurfaceSegment.h"
#include "lifting_surfaces/SurfaceServices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IFuelTank;
class ISurfaceDocument;
class XData;
namespace cad {
class Document;
}

class LiftingSurfaceClass {
public:
    LiftingSurfaceClass();
    LiftingSurfaceClass(const LiftingSurfaceClass&) = delete;
    LiftingSurfaceClass& operator=(const LiftingSurfaceClass&) = delete;

    // Inputs and settings.
    const ISurfaceDrawing* mydrawing = nullptr;   ///< the design holding the surface; not owned
    ISurfaceDocument* mydocument = nullptr;       ///< the same design, to store and draw in; not owned
    Point3 ref_point;                 ///< quarter-chord point of the root of segment 0
    std::string ls_type;              ///< "AFTWING", "FORWARDWING", "HORIZTAIL" or "VERTICALTAIL"
    std::string ls_name;
    std::int32_t ls_handle = 0;
    std::int32_t other_ls_handle = 0; ///< the biplane partner's handle as read from a file; 0 none
    LiftingSurfaceClass* other_ls = nullptr;   ///< biplane partner; not owned
    std::shared_ptr<IBiplane> biplane;         ///< shared by both partners
    bool Symmetric = false;           ///< a drawn half and its mirror image
    bool Twin = false;                ///< two like one-sided surfaces: areas twice, span once

    // Totals, written only by recalcValues.
    Point3 tip_point;                 ///< quarter-chord point of the last segment's tip
    double semi_span = 0.0;           ///< root to tip quarter chord, in the y-z plane
    double Span = 0.0;
    double root_chord = 0.0;
    double tip_chord = 0.0;
    double mean_chord = 0.0;
    double ref_area = 0.0;            ///< both halves or both twins
    double wetted_area = 0.0;
    double cutout = 0.0;              ///< half the fuselage width at the surface
    double aspect_ratio = 0.0;
    double cg = 0.0;                  ///< x
    double Mac = 0.0;
    double wing_ac = 0.0;             ///< x of the aerodynamic centre
    double wing_zref = 0.0;           ///< z
    double area_ratio = 0.0;          ///< exposed_area / ref_area
    double exposed_area = 0.0;
    double mean_dihedral = 0.0;       ///< of the root-to-tip line
    double mean_incidence = 0.0;
    double mean_thickness = 0.0;
    double mean_sweep = 0.0;          ///< of the root-to-tip quarter-chord line
    double taper_ratio = 0.0;
    double mean_qc = 0.0;             ///< x of the mean quarter-chord point
    double integrate_area = 0.0;      ///< one half: the divisor of every area-weighted mean

    // Settings.
    double span_efficiency = 0.0;     ///< e of the induced drag
    double interference_factor = 0.0; ///< on the section profile drag
    std::string weight_est_type;
    double user_def_weight = 0.0;     ///< kg, for "User Defined"
    std::string const_type;           ///< "Cantilevered", "Braced Monoplane" or "Braced Biplane"

    // The surface's entities in the three views; unset until drawn.
    std::unique_ptr<vtlPolyline> top_outline;
    std::unique_ptr<vtlBlockInsert> top_block1;
    std::unique_ptr<vtlBlockInsert> top_block2;
    std::unique_ptr<vtlPolyline> side_outline;
    std::unique_ptr<vtlBlockInsert> side_block1;
    std::unique_ptr<vtlBlockInsert> side_block2;
    std::unique_ptr<vtlPolyline> front_outline;
    std::unique_ptr<vtlBlockInsert> front_block;

    std::unique_ptr<IControlSurface> inboard_cs;
    std::unique_ptr<IControlSurface> outboard_cs;
    IFuelTank* fuel_tank = nullptr;   ///< the wing tank in this surface, redrawn with it; not owned

    // Drawing the views; each create expects the view's old entities and named block deleted.
    void createTopView();
    void createSideView();
    void createFrontView();
    /// Recomputes, draws all three views anew and lets the parts hung on the surface follow.
    void update();
    /// A symmetric surface whose root lies beside the centre line, where its halves meet and
    /// where its views read the root back, is moved onto it and drawn anew; its span, chords
    /// and angles stay, and with them every number the models take from it. Whether it moved.
    bool putRootOnCentreLine();
    // Reading a view back after the user edited it; the other views are drawn anew.
    void resyncTopView();
    void resyncSideView();
    void resyncFrontView();
    /// After the surface read itself back: its control surfaces read back (readBack) or, where
    /// the surface moved or changed shape since before, redrawn on it as they are, its tank too
    /// unless read back after it; its biplane pair updated.
    void partsFollow(void (IControlSurface::*readBack)(), const std::vector<double>& before);
    /// The numbers of the surface's place and shape a read-back may change, for partsFollow.
    std::vector<double> placeAndShape() const;

    // Finding, selecting and deleting the surface by its view entities.
    /// Whether one of the eight view entities has exactly this handle.
    bool hitTest(const std::string& handle) const;
    /// View "TOP", "SIDE" or "FRONT"; any other word selects nothing.
    void selectEntities(const std::string& View);
    vtlPolyline* getTopOutline() const { return top_outline.get(); }
    vtlPolyline* getSideOutline() const { return side_outline.get(); }
    bool canDelete() const { return true; }
    /// False while the design holds fewer than two surfaces.
    bool okayToDelete() const;
    /// Leaves the design with everything it owns; the last surface refuses with a message.
    void deleteSurface();
    /// Lets go of one of its control surfaces: empties its slot, erases its outline and hands
    /// it to the caller, which ends it once this call has returned; nullptr when cs is not its own.
    std::unique_ptr<IControlSurface> takeControlSurface(const IControlSurface* cs);

    // Creation: one segment from the given values, or sized from a span and mean chord.
    void initializeDefaults(ISurfaceDocument& draw, const Point3& pt, const std::string& ls_type_in,
                            const std::string& ls_name_in, double semi_span_in, double taper_ratio_in,
                            double dihedral_in, double rootIncidence_in, double twist_in, double sweep_in,
                            double root_chord_in);
    void initialize_wing(ISurfaceDocument& draw, const Point3& pt, const std::string& placement, double area_in,
                         double AR_in, double span_in, double mean_chord_in, const std::string& ls_type_in,
                         const std::string& ls_name_in, LiftingSurfaceClass* other_ls_in);
    void initialize_ht(ISurfaceDocument& draw, const Point3& pt, const std::string& config, double area_in,
                       double AR_in, double span_in, double mean_chord_in, double dihedral_in);
    void initialize_vt(ISurfaceDocument& draw, const Point3& pt, const std::string& config, double area_in,
                       double AR_in, double span_in, double mean_chord_in, bool twin_in);
    void setOptions(std::int32_t symmetric_in, std::int32_t twin_in);

    /// "WingTopView", "WingSideView" or "WingFrontView" (view 0, 1, 2) and the handle.
    std::string viewBlockName(std::int32_t view) const;
    /// The outline of a view (0 top, 1 side, 2 front): planform or thickness, about the
    /// reference point; and as a one-segment surface places it in the view, in metres.
    PointList outlineAboutReference(std::int32_t view) const;
    PointList outlineAsPlaced(std::int32_t view) const;

    // Storage in the design's parameter set, under "Wing" + idx + ".".
    void saveToFile(std::int32_t idx, XData& x) const;
    /// Fills a new surface; a non-empty ls_type_in reads the kind's own older prefix.
    /// version is the file's date yyyymmdd, 0 for files without one.
    void initializeFromFile(std::int32_t idx, cad::Document& doc_in, ISurfaceDocument& draw_in, const XData& x,
                            std::int32_t version, const std::string& ls_type_in);

    // Segments.
    std::int32_t nSegments() const;
    /// Resizes to new_nseg (at least 1), keeping the segments that remain and filling
    /// empty slots with new zero segments; recomputes nothing.
    void nSegments(std::int32_t new_nseg);
    /// nullptr outside 0 .. nSegments() - 1 and for an empty slot.
    LiftingSurfaceSegment* segment(std::int32_t idx) const;
    /// Less than 45 degrees from the horizontal, by the last computed mean dihedral.
    bool drawHorizontal() const;

    // Planform totals and weight.
    void recalcValues();
    /// Integrals between two span fractions (the sign is ignored).
    double subArea(double span_start, double span_end) const;
    double subMac(double span_start, double span_end) const;
    double subXac(double span_start, double span_end) const;
    /// kg by the named method ("" the surface's own); const_type_in ("" the surface's own)
    /// stands for the construction type of this one estimate.
    double Weight(std::string_view est_type, std::string_view const_type_in) const;
    void setWeight(double new_weight);

    // Planform coordinates; span fractions of semi_span, their sign ignored.
    std::int32_t findSegmentIndex(double span_loc) const;
    /// seg_idx < 0: look it up. 0 when no segment applies.
    double findSegmentSpanLocation(double span_loc, std::int32_t seg_idx) const;
    /// mirror != 0 gives the image about the x-z plane through ref_point.
    Point3 getPoint(double span_loc, double chord_loc, double mirror) const;
    void invGetPointTop(const Point3& pt, double& span_loc, double& chord_loc) const;
    void invGetPointSide(const Point3& pt, double& span_loc, double& chord_loc) const;
    /// The fractions of a point drawn in the view that shows the planform, (x, y) in the top view
    /// and (x, z) in the side view; a point past the root or the tip counts there.
    void locateInPlan(const Point3& drawn, bool top, double& span_loc, double& chord_loc) const;
    /// 0 beyond the tip.
    double local_chord(double span_loc) const;

    // Section coefficients: chord-weighted means over the segments.
    double lsCla0(const IFlightCondition& flight_cond) const;
    double lsCl0(const IFlightCondition& flight_cond) const;
    /// Angles from the fuselage axis.
    double lsAlphaZeroLift(double M, double Re) const;
    double lsAlphaClmax(double mach_number, double re_number) const;
    /// alpha is the surface's own angle, mean incidence included (as lsAlpha gives it).
    double lsCl(double alpha, double mach_number, double re_number) const;
    double lsCla(double alpha, double mach_number, double re_number) const;
    double lsCd(double alpha, double mach_number, double re_number) const;
    double lsCda(double alpha, double mach_number, double re_number) const;
    double lsCm(double alpha, double mach_number, double re_number) const;
    double lsCma(double alpha, double mach_number, double re_number) const;

    // Lift, drag and moment. The mono operations describe the surface alone; the
    // plain ones take the biplane pair's value and project by dihedral and sweep.
    double monoCla(const IFlightCondition& flight_cond) const;
    double Cla(const IFlightCondition& flight_cond) const;
    double Cle(const IFlightCondition& flight_cond) const;
    /// Local angle of attack, mean incidence included, induced angle taken off.
    double lsAlpha(const IFlightCondition& flight_cond) const;
    double monoCl(const IFlightCondition& flight_cond) const;
    double Cl(const IFlightCondition& flight_cond) const;
    bool isStalled(const IFlightCondition& flight_cond) const;
    double Cd(const IFlightCondition& flight_cond) const;
    double monoCdi(const IFlightCondition& flight_cond) const;
    double Cdi(const IFlightCondition& flight_cond) const;
    double Cdp(const IFlightCondition& flight_cond) const;
    double Cda(const IFlightCondition& flight_cond) const;
    double Cde(const IFlightCondition& flight_cond) const;
    /// Moments about the x of pt.
    double cm(const IFlightCondition& flight_cond, const Point3& pt) const;
    double Cma(const IFlightCondition& flight_cond, const Point3& pt) const;
    double Cme(const IFlightCondition& flight_cond, const Point3& pt) const;
    double monoCm(const IFlightCondition& flight_cond, const Point3& pt) const;
    double monoCma(const IFlightCondition& flight_cond, const Point3& pt) const;

    // Downwash of the reference wing at this surface.
    double depsilon_dalpha(const IFlightCondition& flight_cond) const;
    double epsilon(const IFlightCondition& flight_cond) const;

    std::string memberDump() const;

private:
    /// View points (X, Y, 0) in metres about the reference point: the planform of the top
    /// (or side) view, leading edges root to tip then trailing edges back; the front view's thickness.
    PointList planformOutline(bool side) const;
    PointList thicknessOutline() const;
    /// The top (or side) view's planform outline, block or section blocks read back.
    void resyncPlanformView(bool side);
    /// A planform of one segment read from its outline, or of several from its block: false
    /// when the view was drawn anew instead (erased, or a shape the surface does not take).
    bool readPlanformOutline(bool side);
    bool readPlanformBlock(bool side);
    /// The first segment and the reference point from the outline's four corners (root leading
    /// edge, tip leading edge, tip trailing edge, root trailing edge, metres in the view's plane);
    /// the corners tidied as the surface writes them back.
    PointList planformOfCorners(PointList corners, bool side);
    /// False when a symmetric surface's root block was moved off the centre line (drawn anew).
    bool readSectionBlocks(bool side);
    void readFrontOutline();
    void readFrontBlock();
    /// A symmetric surface moved sideways by lateral (m): its root would land off the centre line.
    bool movesOffCentreLine(double lateral) const;
    /// Deletes the entities and named block of a view (0 top, 1 side, 2 front).
    void freeView(std::int32_t view);
    /// freeView of all three, the front view first.
    void freeViews();
    void drawView(std::int32_t view);
    /// lsAlpha and its change per radian of pitch.
    struct SurfaceAngle {
        double alpha = 0.0;
        double per_pitch = 0.0;
    };
    SurfaceAngle surfaceAngle(const IFlightCondition& flight_cond) const;
    /// monoCla at an angle already worked out for flight_cond.
    double monoCla(const IFlightCondition& flight_cond, const SurfaceAngle& angle) const;
    /// 1 in free air, less near the ground.
    double groundEffect(const IFlightCondition& flight_cond) const;
    /// pi e A; a zero span efficiency or aspect ratio is an error, never an infinite drag.
    double piEA(std::string_view source) const;
    /// The induced drag's change per radian of the elevator's deflection (0 in a biplane pair).
    double inducedDragPerElevator(const IControlSurface& elevator, const IFlightCondition& flight_cond) const;
    /// The reference wing when downwash can come from it (it exists and is not this surface).
    const LiftingSurfaceClass* downwashSource() const;
    bool feelsDownwash() const;
    /// The part of a segment's span that the station at offset lies along; 0 for a segment without extent.
    static double segmentFraction(const LiftingSurfaceSegment& seg, double offset);
    /// Calls visit(segment, s, e) for each segment reaching into the span range, with s and
    /// e the range's ends as fractions of that segment, clamped to it.
    template <class SegmentVisit>
    void forSegmentsWithin(double span_start, double span_end, SegmentVisit visit) const;
    template <class SegmentOp>
    double segmentMean(SegmentOp op, const char* source) const;
    using SegmentAtAngle = double (LiftingSurfaceSegment::*)(double alpha, double M, double Re) const;
    /// segmentMean of a segment value at alpha, the surface's own angle.
    double segmentMeanAt(SegmentAtAngle value, double alpha, double M, double Re, const char* source) const;

    std::vector<std::shared_ptr<LiftingSurfaceSegment>> segments;   ///< root to tip
};
