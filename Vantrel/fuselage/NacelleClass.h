#pragma once
// One engine nacelle or boom (a nacelle without an engine): a lofted body that
// is not symmetric, with its drag settings, weight-estimation choice and the
// link to the engine it houses. Stored under "Nacelle<n>."; the engine link as
// the engine's handle. All values SI except skin_roughness, held in feet.

#include "bodies/IBodyComponent.h"
#include "bodies/clsBody.h"
#include "document/Components.h"
#include "fuselage/DragSettings.h"

#include <optional>
#include <string>

class NacelleClass final : public INacelle, public IBodyComponent, public DragSettings {
public:
    static constexpr const char* keyWord = "Nacelle";

    // settings, each with its getter and setter
    drawing* document() const { return m_drawing; }
    IEngine* myengine() const override { return m_engine; }
    void myengine(IEngine* engine) override { m_engine = engine; }
    std::string weight_est_type() const override { return m_weight_est_type; }
    void weight_est_type(const std::string& v) { m_weight_est_type = v; }
    double user_weight_nacelle() const override { return m_user_weight_nacelle; }
    void user_weight_nacelle(double v) { m_user_weight_nacelle = v; }

    // component
    bool hitTest(std::string_view handle) const override { return body.hitTest(std::string(handle)); }
    void selectEntities(const std::string& view) const { body.selectEntities(view); }
    bool canDelete() const override { return true; }
    /// Takes the nacelle out of its design and erases its entities; the engine stays.
    void Delete();
    void initializeFromFile(std::int32_t idx, cad::Document& doc, drawing& draw_in, const XData& x,
                            std::int32_t version) override;
    /// A new nacelle shaped around its engine, its front end at pt.
    void initialize(drawing& draw, const Point3& pt, double length_in, IEngine& engine);
    /// engine is null for a boom.
    void initializeDefaults(drawing& draw, const Point3& pt, IEngine* engine);
    void saveToFile(std::int32_t idx, XData& x) override;
    void resyncTopView() override { body.resyncTopView(); }
    void resyncSideView() override { body.resyncSideView(); }
    void resyncFrontView() override { body.resyncFrontView(); }
    /// Its body reads its own outlines alone; its engine is a stored handle.
    std::optional<std::vector<const IComponent*>> readsBackWith() const override {
        return std::vector<const IComponent*>();
    }
    double Weight(const std::string& est_type) const override;
    double cg() const override;
    const DrawingView& mydrawing() const override;

    // geometry
    double getTop(double X) const override { return body.getTop(X); }
    double getBottom(double X) const override { return body.getBottom(X); }
    double getMiddle(double X) const { return body.getMiddle(X); }
    double getWidth(double X, double z) const { return body.getWidth(X, z); }
    void getExtent(double X, double& top, double& Bottom, double& port, double& stbd) const override {
        const BodyExtent e = body.getExtent(X);
        top = e.top;
        Bottom = e.bottom;
        port = e.port;
        stbd = e.stbd;
    }
    void createTopView(const IEngine& engine);
    void createSideView(const IEngine& engine);
    void setNFrames(std::int32_t nframes) { body.setNFrames(nframes); }
    void setFrame(std::int32_t frame_idx, double xval, const std::optional<PointList>& frame_pts) {
        body.setFrame(frame_idx, xval, frame_pts);
    }
    double frontal_area() const { return body.frontal_area(); }
    double wetted_area() const { return body.wetted_area(); }
    double volume() const { return body.volume(); }
    double refArea() const override { return body.refArea(); }
    double ac() const override { return body.ref_point.x + Length() / 4.0; }
    std::int32_t getNFrontStations() const override { return body.getNFrontStations(); }
    std::string shapeFault() const override { return body.shapeFault(); }
    double getFrontStation(std::int32_t idx) const override { return body.getFrontStation(idx); }
    vtlPolyline* getFrontStationOutline(std::int32_t idx) const { return body.getFrontStationOutline(idx); }
    const PointList* getFrontStationPoints(std::int32_t idx) const { return body.getFrontStationPoints(idx); }
    void DeleteFrame(double X) { body.DeleteFrame(X); }
    void AddFrame(double X) { body.AddFrame(X); }

    // aerodynamics: parasite drag only, on refArea
    double Cl(const FlightCondition&) const override { return 0.0; }
    double Cla(const FlightCondition&) const override { return 0.0; }
    double cutoffRe() const;
    double cf(const FlightCondition& flight_cond) const;
    double FF() const;
    double BaseArea() const;
    double Cdbase(const FlightCondition& flight_cond) const;
    double Cdf(const FlightCondition& flight_cond) const;
    double Cd(const FlightCondition& flight_cond) const override;
    double Cdlnp(const FlightCondition& flight_cond) const;
    double Cdcooling(const FlightCondition& flight_cond) const;
    double Cda(const FlightCondition&) const override { return 0.0; }
    double cm(const FlightCondition&, const Point3&) const override { return 0.0; }
    double Cma(const FlightCondition&, const Point3&) const override { return 0.0; }

    /// Turns the body end for end about its engine's propeller side, for a new installation.
    void changeOrientation() override;

    double Length() const override { return body.Length; }
    const Point3& ref_point() const { return body.ref_point; }
    double max_height() const { return body.max_height; }
    double max_width() const { return body.max_width; }
    void setTopView(const std::optional<PointList>& stbd_points, const std::optional<PointList>& port_points) {
        body.setTopView(stbd_points, port_points);
    }
    void setSideView(const std::optional<PointList>& upper_pts, const std::optional<PointList>& lower_pts) {
        body.setSideView(upper_pts, lower_pts);
    }
    const PointList& getUpperPoints() const { return body.side_upper.points; }
    const PointList& getLowerPoints() const { return body.side_lower.points; }
    const PointList& getTopStarboardPoints() const { return body.top_stbd.points; }
    const PointList& getTopPortPoints() const { return body.top_port.points; }
    clsBody& getBody() override { return body; }
    bool isFuselage() const override { return false; }

    /// The outlines of a new nacelle: the first list starboard or upper, the second port or lower.
    void createTopProfileTurbojet(PointList& stbd_pts, PointList& port_pts, const IEngine& engine) const;
    void createSideProfileTurbojet(PointList& top_pts, PointList& bottom_pts, const IEngine& engine) const;
    void createTopProfileTractor(PointList& stbd_pts, PointList& port_pts, const IEngine& engine) const;
    void createTopProfilePusher(PointList& stbd_pts, PointList& port_pts, const IEngine& engine) const;
    void createSideProfileTractor(PointList& top_pts, PointList& btm_pts, const IEngine& engine) const;
    void createSideProfilePusher(PointList& top_pts, PointList& btm_pts, const IEngine& engine) const;

    std::string memberDump() const override;

private:
    static std::string prefixOf(std::int32_t idx) { return keyWord + std::to_string(idx) + "."; }
    double Cd0(const FlightCondition& flight_cond) const;

    drawing* m_drawing = nullptr;
    IEngine* m_engine = nullptr;
    std::string m_weight_est_type;
    double m_user_weight_nacelle = 0.0;
    clsBody body;
};
