#pragma once
// The design's one landing gear: a main gear (one wheel or a mirrored pair) and
// a nose or tail wheel (none, one, or a mirrored pair), each wheel a block per
// view. Placed from the centre of gravity for a new design, weighed by the
// chosen method, and checked against a centre of gravity on the ground. SI.

#include "core/numerics/Point3.h"
#include "document/Components.h"
#include "document/vtlBlockInsert.h"
#include "document/vtlLine.h"
#include "factors/WeightViews.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cad {
class Block;
class Entity;
}

class LandingGearClass;

/// The gear as the weight methods read it.
class LandingGearWeightView final : public LandingGearView {
public:
    explicit LandingGearWeightView(const LandingGearClass& gear) : m_gear(gear) {}
    const DrawingView& mydrawing() const override;
    PointXZ ref_point() const override;
    PointXZ nose_pos() const override;
    bool tail_dragger() const override;
    bool Retractable() const override;
    std::string weight_est_type() const override;
    double user_def_main_weight() const override;
    double user_def_nose_weight() const override;

private:
    const LandingGearClass& m_gear;
};

class LandingGearClass final : public ILandingGear {
public:
    Point3 ref_point;                  ///< main axle: x station, z height, y the centre line
    double Track = 0.0;                ///< between the main wheels
    double main_diameter = 0.0;
    double main_width = 0.0;
    double main_rradius = 0.0;         ///< axle height above the ground when standing
    double nose_diameter = 0.0;
    double nose_width = 0.0;
    double nose_rradius = 0.0;
    std::int32_t n_wheels = 0;         ///< 1 to 4
    bool Retractable = false;
    Point3 nose_pos;                   ///< nose or tail axle; y the offset of a second pair
    std::string weight_est_type;
    double user_def_main_weight = 0.0; ///< kg
    double user_def_nose_weight = 0.0; ///< kg
    drawing* mydrawing = nullptr;
    std::unique_ptr<vtlBlockInsert> main_side_view;
    std::unique_ptr<vtlBlockInsert> nose_side_view;
    std::unique_ptr<vtlBlockInsert> main_top_view;
    std::unique_ptr<vtlBlockInsert> nose_top_view;
    std::unique_ptr<vtlBlockInsert> main_front_view;
    std::unique_ptr<vtlBlockInsert> nose_front_view;
    std::unique_ptr<vtlLine> ground_plane;        ///< only ever read from older drawings
    std::unique_ptr<vtlLine> front_ground_plane;
    std::unique_ptr<vtlLine> tail_down_line;

    LandingGearClass();
    LandingGearClass(const LandingGearClass&) = delete;
    LandingGearClass& operator=(const LandingGearClass&) = delete;

    // the component interface
    bool hitTest(std::string_view handle) const override;
    void selectEntities(const std::string& view) const;
    void initializeFromFile(cad::Document& doc, drawing& draw, const XData& x, std::int32_t version) override;
    /// A new design's gear placed from the centre of gravity and drawn; "Tricycle" puts the
    /// third wheel ahead, any other configuration at the tail.
    void initialize(drawing& draw, const std::string& gear_config, bool retractable_in, double diameter_in,
                    double width_in, double ground_plane_height, double fuselage_length, Point3 cg_pt);
    void initializeDefaults(drawing& draw);
    /// The design overturn angle factor when it lies within (0, 90 deg); another is
    /// reported and the usual 55 deg taken.
    static double usableOverturnAngle(double factor);
    /// Draws the views: front, side, top.
    void createViews();

    // weights, centre of gravity, drag
    double Weight(const std::string& est_type) const override;
    /// A method's main and nose masses M and N as the wheels weigh them: half a main gear
    /// for one or two wheels, a second nose wheel up to M; 0 for a count outside 1 to 4.
    static double wheelCountWeight(std::int32_t n_wheels, double M, double N);
    double MainWeight(std::string_view est_type) const;
    double NoseWeight(std::string_view est_type) const;
    double cg() const override;
    bool tail_dragger() const;
    bool isTailDragger() const override { return tail_dragger(); }
    Point3 mainAxle() const override { return ref_point; }
    double mainRollingRadius() const override { return main_rradius; }
    double Cd(const FlightCondition& flight_cond) const override;
    double refArea() const override;
    double Cda(const FlightCondition& flight_cond) const override;

    // storage and read-back
    void saveToFile(XData& X) override;
    void resyncTopView() override;
    void resyncSideView() override;
    void resyncFrontView() override;
    /// Its wheels read from their own blocks and the drawing's scale; nothing reads them back but itself.
    std::optional<std::vector<const IComponent*>> readsBackWith() const override { return std::vector<const IComponent*>(); }
    void update();

    // layout on the ground
    double tailDownAngle() const override;
    double wheel_base() const override;
    double cg_angle(double cg_x, double cg_z) const override;
    double track_angle(double cg_x, double cg_z) const override;
    double overturn_angle(double cg_x, double cg_z) const override;
    double main_weight_fraction(double cg_x, double cg_z) const override;

    GearWheels wheels() const override;
    const LandingGearView& weightView() const override { return m_weightView; }
    std::string memberDump() const override;

private:
    void createSideView();
    void createTopView();
    void createFrontView();
    void delete_entities();
    /// One tyre outline in blk around pt, half-circle ends along x (top) or y (front).
    void createTireView(cad::Block& blk, Point3 pt, double r, double w, bool front_view);
    using ViewResync = void (*)(Point3*, vtlBlockInsert*, vtlBlockInsert*, vtlBlockInsert*, drawing&);
    void resyncView(ViewResync resync);
    /// The gear's own method for an empty name.
    std::string_view method(std::string_view est_type) const;

    LandingGearWeightView m_weightView{*this};
};
