#pragma once
// One fuel tank: a "Wing Tank" inside a lifting surface, given as fractions of
// its semi-span and local chord and drawn as one outline where its surface shows
// its planform (mirrored in the top view, in the side view for an upright
// surface), or a fuselage tank, a box drawn as a rectangle in each view. It gives
// its volume and the station of its centre of gravity; SI values.

#include "core/numerics/Point3.h"
#include "document/Components.h"
#include "document/vtlPolyline.h"
#include "gear_cabin/BoxOutlines.h"

#include <cstdint>
#include <memory>
#include <string>

class LiftingSurfaceClass;

class FuelTankClass final : public IFuelTank {
public:
    static constexpr const char* keyWord = "FuelTank";

    std::string tank_type;            ///< "Wing Tank"; any other text is a fuselage tank
    double chord_start = 0.0;         ///< fractions of the local chord from the leading edge
    double chord_extent = 0.0;
    double span_start = 0.0;          ///< fractions of the surface's semi-span from its root
    double span_extent = 0.0;
    Point3 ref;                       ///< fuselage tank: the box's centre, m
    double Width = 0.0;               ///< along y
    double Height = 0.0;              ///< along z
    double Length = 0.0;              ///< along x
    LiftingSurfaceClass* ls = nullptr;
    drawing* mydrawing = nullptr;

    /// m^3; computed by update, kept as stored on opening.
    double fuel_volume() const override { return m_fuel_volume; }
    void fuel_volume(double v) { m_fuel_volume = v; }

    // the component interface
    bool hitTest(std::string_view handle) const override;
    /// A wing tank is read against its surface; a box tank reads nothing else.
    std::optional<std::vector<const IComponent*>> readsBackWith() const override;
    void selectEntities(const std::string& view) const;
    /// Out of the collection and off every surface; the outlines erased, the mirror copies left.
    void deleteTank() override;
    void initializeFromFile(std::int32_t n, cad::Document& doc, drawing& draw, const XData& x,
                            std::int32_t version) override;
    bool keptWhenRead() const override { return m_kept; }
    void saveToFile(std::int32_t idx, XData& X) override;
    void resyncTopView() override;
    void resyncSideView() override;
    void resyncFrontView() override;
    std::string memberDump() const override;

    /// A copy of the surface's reference point, or of ref for a fuselage tank.
    Point3 ref_point() const;
    /// A wing tank holding the wanted volume, or as much as the span allows; false when none can be made (no
    /// surface, or a vertical tail, refused with a message) and the tank is untouched.
    bool initialize_wingtank(drawing& draw, LiftingSurfaceClass* ls_in, double fuel_volume_in);
    void initialize(drawing& draw, const std::string& tank_type_in, LiftingSurfaceClass* ls_in);
    void initializeFusTank(drawing& draw, double refx, double refy, double refz, double w, double h, double l);
    void update() override;
    double cg() const override;
    /// m^3 of a tank of these fractions in the surface, both sides of a symmetric one; never negative.
    double wingTankVolume(double span_start_in, double span_extent_in, double chord_start_in,
                          double chord_extent_in) const;
    /// Undoes a tank just made: outlines and mirror copies erased, off its surface and the collection.
    void clear();

    bool isWingTank() const { return tank_type == "Wing Tank"; }
    const vtlPolyline* outline(const std::string& view) const;

private:
    /// The span extent from span_start whose tank holds the volume, at most largest_extent.
    double extentHolding(double fuel_volume_in, double largest_extent) const;
    void createWingTankView();
    /// The wing tank's outline as createWingTankView draws it, in metres in the view's plane.
    PointList wingTankAsPlaced() const;
    void createFusTankViews();
    /// A wing tank's fractions from its outline in the top view, or in the side view (top_view false).
    void resyncWingTank(bool top_view);
    BoxOutlines::Box box() const { return BoxOutlines::boxOf(*this); }
    void setBox(const BoxOutlines::Box& b) { BoxOutlines::assign(*this, b); }
    void freeOutlines();
    const LiftingSurfaceClass& surface() const;

    double m_fuel_volume = 0.0;
    std::unique_ptr<vtlPolyline> top_outline;
    std::unique_ptr<vtlPolyline> side_outline;
    std::unique_ptr<vtlPolyline> front_outline;
    bool m_kept = true;
};
