#pragma once
// The airplane's one fuselage: a symmetric lofted body with the drag settings,
// the weight-estimation choice of its structure and five systems, and the side
// view's centre-of-gravity and neutral-point markers. Every geometric question
// goes to the body. All values SI except skin_roughness, held in feet.

#include "bodies/IBodyComponent.h"
#include "bodies/clsBody.h"
#include "document/Components.h"
#include "fuselage/DragSettings.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlPolyline.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

class FuselageClass final : public IFuselage, public IBodyComponent, public DragSettings {
public:
    static constexpr const char* prefix = "Fuselage.";
    static constexpr const char* cgLayer = "SIDE-CGINDICATOR";

    // settings, each with its getter and setter
    drawing* document() const { return m_drawing; }
    std::string weight_est_type() const override { return m_weight_est_type; }
    void weight_est_type(const std::string& v) { m_weight_est_type = v; }
    double user_weight_fuselage() const override { return m_user_weight_fuselage; }
    void user_weight_fuselage(double v) { m_user_weight_fuselage = v; }
    double user_weight_avionics() const override { return m_user_weight_avionics; }
    void user_weight_avionics(double v) { m_user_weight_avionics = v; }
    double user_weight_furnishings() const override { return m_user_weight_furnishings; }
    void user_weight_furnishings(double v) { m_user_weight_furnishings = v; }
    double user_weight_fuel_system() const override { return m_user_weight_fuel_system; }
    void user_weight_fuel_system(double v) { m_user_weight_fuel_system = v; }
    double user_weight_flight_controls() const override { return m_user_weight_flight_controls; }
    void user_weight_flight_controls(double v) { m_user_weight_flight_controls = v; }
    double user_weight_electrical() const override { return m_user_weight_electrical; }
    void user_weight_electrical(double v) { m_user_weight_electrical = v; }

    // component
    bool hitTest(std::string_view handle) const override;
    void selectEntities(const std::string& View) const;
    bool canDelete() const override { return false; }
    /// A damaged body with two or more views lost raises VtError (vtErrDamagedDesign).
    void initializeFromFile(cad::Document& doc, drawing& draw, const XData& x, std::int32_t version) override;
    /// A new fuselage around the cabin and the engines in the nose (engine1) and behind the cabin (engine2).
    void initialize(drawing& draw, const Point3& pt, double width_in, double height_in, double length_in,
                    const std::string& engine_config, const std::string& wing_config, const std::string& enclosure,
                    const std::string& gear_config, const IEngine* engine1, const IEngine* engine2,
                    const ICabin& cabin);
    void initializeDefaults(drawing& draw, const Point3& pt);
    void saveToFile(XData& x) override;
    // A fuselage not yet laid out has no entities to read back.
    void resyncTopView() override {
        if (laidOut()) body.resyncTopView();
    }
    void resyncSideView() override {
        if (laidOut()) body.resyncSideView();
    }
    void resyncFrontView() override {
        if (laidOut()) body.resyncFrontView();
    }
    /// Whether the body has outlines or frames in the drawing.
    bool laidOut() const;
    /// Every lifting surface (each measures its cut-out against the width read back here) and
    /// the cabin (a seatless one takes the body's size).
    std::optional<std::vector<const IComponent*>> readsBackWith() const override;

    // geometry
    double getTop(double x) const override { return body.getTop(x); }
    double getBottom(double x) const override { return body.getBottom(x); }
    double getMiddle(double x) const override { return body.getMiddle(x); }
    double getWidth(double x, double z) const override { return body.getWidth(x, z); }
    void getExtent(double x, double& top, double& Bottom, double& port, double& stbd) const override {
        const BodyExtent e = body.getExtent(x);
        top = e.top;
        Bottom = e.bottom;
        port = e.port;
        stbd = e.stbd;
    }
    Point3 tail_pos() const { return body.tail_pos(); }
    void createTopView(const IEngine* engine1, const IEngine* engine2, const ICabin& cabin);
    void createSideView(const IEngine* engine1, const IEngine* engine2, const ICabin& cabin);
    /// The outlines of a new fuselage, nose to tail: (x, z) above and below, (x, y) starboard.
    void createSideProfile(PointList& upper_pts, PointList& lower_pts, const IEngine* engine1,
                           const IEngine* engine2, const ICabin& cabin) const;
    void createTopProfile(PointList& pts, const IEngine* engine1, const IEngine* engine2,
                          const ICabin& cabin) const;

    // aerodynamics, on refArea; moments also on Length
    double frontal_area() const { return body.frontal_area(); }
    double wetted_area() const override { return body.wetted_area(); }
    double volume() const { return body.volume(); }
    double Cl(const FlightCondition& flight_cond) const override;
    double Cla(const FlightCondition& flight_cond) const override;
    double cutoffRe() const;
    double cf(const FlightCondition& flight_cond) const;
    double FF() const;
    double BaseArea() const;
    double Cdbase(const FlightCondition& flight_cond) const;
    double Cdf(const FlightCondition& flight_cond) const;
    double Cd(const FlightCondition& flight_cond) const override;
    double Cdp(const FlightCondition& flight_cond) const;
    double Cdi(const FlightCondition& flight_cond) const;
    double Cdlnp(const FlightCondition& flight_cond) const;
    double Cdcooling(const FlightCondition& flight_cond) const;
    double Cda(const FlightCondition& flight_cond) const override;
    double cm(const FlightCondition& flight_cond, const Point3& point) const override;
    double Cma(const FlightCondition& flight_cond, const Point3& point) const override;
    double refArea() const override { return body.refArea(); }
    double ac() const override;

    // weights (kg) and their stations (m)
    const DrawingView& mydrawing() const override;
    double Weight(const std::string& est_type) const override;
    double weight_avionics(const std::string& est_type) const override;
    double weight_furnishings(const std::string& est_type) const override;
    double weight_electrical(const std::string& est_type) const override;
    double weight_flight_controls(const std::string& est_type) const override;
    double weight_fuel_system(const std::string& est_type) const override;
    double cg() const override;
    double cg_electrical() const override;
    double cg_flight_controls() const override;
    double cg_fuel_system() const override;
    double cg_avionics() const override;
    double cg_furnishings() const override;

    void updateCGIndicator() override;

    // frames and outlines
    std::int32_t getNFrontStations() const override { return body.getNFrontStations(); }
    std::string shapeFault() const override { return body.shapeFault(); }
    double getFrontStation(std::int32_t idx) const override { return body.getFrontStation(idx); }
    vtlPolyline* getFrontStationOutline(std::int32_t idx) const { return body.getFrontStationOutline(idx); }
    const PointList* getFrontStationPoints(std::int32_t idx) const { return body.getFrontStationPoints(idx); }
    void DeleteFrame(double x) { body.DeleteFrame(x); }
    void AddFrame(double x) { body.AddFrame(x); }
    void setNFrames(std::int32_t nframes) { body.setNFrames(nframes); }
    void setFrame(std::int32_t frame_idx, double xval, const std::optional<PointList>& frame_pts) {
        body.setFrame(frame_idx, xval, frame_pts);
    }
    const PointList& getUpperPoints() const { return body.side_upper.points; }
    const PointList& getLowerPoints() const override { return body.side_lower.points; }
    const PointList& getTopPoints() const { return body.top_stbd.points; }
    double Length() const override { return body.Length; }
    const Point3& ref_point() const override { return body.ref_point; }
    double max_height() const override { return body.max_height; }
    double max_width() const override { return body.max_width; }
    void setTopView(const std::optional<PointList>& stbd_points, const std::optional<PointList>& port_points) {
        body.setTopView(stbd_points, port_points);
    }
    void setSideView(const std::optional<PointList>& upper_pts, const std::optional<PointList>& lower_pts) {
        body.setSideView(upper_pts, lower_pts);
    }
    clsBody& getBody() override { return body; }
    bool isFuselage() const override { return true; }

    /// The side-view markers, for the tests and the exporters; null when absent.
    const vtlBlockInsert* cgIndicator() const { return side_cg_indicator.get(); }
    const vtlBlockInsert* npIndicator() const { return side_np_indicator.get(); }
    const vtlPolyline* cgLimitsOutline() const { return side_cg_limits_outline.get(); }

    std::string memberDump() const override;

private:
    void fixFuselage(cad::Document& doc);
    void fixSideViewUpper();
    void fixSideViewLower();
    void fixTopView();
    void fixFrontView();
    const ICabin& cabin() const;
    void defaultWeights();
    /// Zero-lift drag: base and friction.
    double Cd0(const FlightCondition& flight_cond) const;

    drawing* m_drawing = nullptr;
    std::string m_weight_est_type;
    double m_user_weight_fuselage = 0.0;
    double m_user_weight_avionics = 0.0;
    double m_user_weight_furnishings = 0.0;
    double m_user_weight_fuel_system = 0.0;
    double m_user_weight_flight_controls = 0.0;
    double m_user_weight_electrical = 0.0;
    std::unique_ptr<vtlBlockInsert> side_cg_indicator;
    std::unique_ptr<vtlBlockInsert> side_np_indicator;
    std::unique_ptr<vtlPolyline> side_cg_limits_outline;
    // The markers whose stored link named nothing as the design was read (a damaged file): what
    // each drew is still on the layer, unnamed, and is replaced when the marker is drawn anew.
    std::set<std::string> m_lostMarkers;
    clsBody body;
};
