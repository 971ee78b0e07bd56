#pragma once
// The propeller of one power engine: blade, hub and spinner geometry, drawn as
// one block per view named after its engine's handle, and a blade-element
// model trimmed to the engine (or a constant efficiency). All values SI.

#include "core/numerics/Point3.h"
#include "document/Components.h"
#include "document/vtlBlockInsert.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace murvane {
class IPropModel;
}
class EngineClass;

/// Makes each propeller's blade-element model; tests put a recording model in its place.
using PropModelMaker = std::function<std::shared_ptr<murvane::IPropModel>()>;
PropModelMaker& propModelMaker();

class PropellerClass final : public IPropeller {
public:
    static constexpr const char* keyWord = "Prop";
    static constexpr int nStations = 20;

    drawing* mydrawing = nullptr;
    Point3 ref_point;                   ///< m, on the axis at the hub face towards the engine
    double radius = 0.0;                ///< m
    std::int16_t number_blades = 0;
    double mean_chord = 0.0;            ///< m
    double Pitch = 0.0;                 ///< m advanced per revolution
    bool const_speed = false;
    double Incidence = 0.0;             ///< rad, added to every station
    double thickness = 0.0;             ///< of the chord
    double cutout = 0.0;                ///< m, where the blade begins
    double hub_radius = 0.0;            ///< m
    double hub_thickness = 0.0;         ///< m, axial
    double spinner_length = 0.0;        ///< m
    double spinner_curvature = 0.0;     ///< bulge of the spinner's arcs
    bool use_const_efficiency = false;
    double prop_efficiency = 0.0;       ///< the sizing factors' while use_const_efficiency is off
    double installed_weight = 0.0;      ///< kg
    EngineClass* myengine = nullptr;
    std::int32_t engine_handle = 0;

    PropellerClass();
    ~PropellerClass() override;

    bool hitTest(std::string_view handle) const override;
    void selectEntities(const std::string& View);
    bool canDelete() const override { return true; }
    void Delete() override { deletePropeller(); }
    /// The user's delete: through the engine, which keeps the design's last one.
    void deletePropeller();
    /// Removes the propeller itself: out of the collection, its blocks gone.
    void privateDelete();
    void initializeFromFile(std::int32_t idx, cad::Document& doc, drawing& draw, const XData& x,
                            std::int32_t version) override;
    bool keptWhenRead() const override { return mydrawing != nullptr; }
    void initialize(drawing& draw, Point3 pt, double diameter_in, double chord_in, std::int16_t number_blades_in,
                    double cruise_thrust, double Power, EngineClass& engine);
    void saveToFile(std::int32_t idx, XData& x) override;
    /// A constant efficiency, or none for the blade-element model. Without one the propeller
    /// holds the sizing factors' efficiency, as reading it back gives it whatever was stored,
    /// so a design and its reading (an UNDO, a REDO, its save opened) hold the same.
    void setConstantEfficiency(std::optional<double> efficiency);
    /// Hands the geometry and the engine's power curve to the model; once per change, never per point.
    void setPropModel();
    void update();
    void resyncTopView() override;
    void resyncSideView() override;
    void resyncFrontView() override;
    /// Its side view takes the pitch its engine's read-back sets.
    std::optional<std::vector<const IComponent*>> readsBackWith() const override;
    /// Thrust (N), absorbed power and its parts (W), speed (rad/s) and pitch offset (rad) at one condition.
    /// A VtError numbered vtErrNoOperatingPoint when the model finds no operating point there.
    void calcPerformance(double velocity, double Altitude, double& throttle, double& Thrust, double& power_consumed,
                         double& Pind, double& Ppro, double& omega, double& beta);
    double Weight() const override { return installed_weight; }
    double cg() const override;

    const vtlBlockInsert* outline(const std::string& View) const;
    std::string memberDump() const override;

private:
    void createFrontView();
    void createSideView();
    void createTopView();
    /// The side and top views show the same edge-on drawing; at is the view's (x, y) in metres.
    void createEdgeOnView(const std::string& word, Point3 at, double rotation, const std::string& layer,
                          std::unique_ptr<vtlBlockInsert>& member);
    void createViews();
    void freeViews();
    bool isTractor() const;
    /// The first propeller-driven engine of the design that has no propeller yet.
    EngineClass* freeEngine() const;

    std::shared_ptr<murvane::IPropModel> prop_model;
    std::unique_ptr<vtlBlockInsert> front_outline;
    std::unique_ptr<vtlBlockInsert> side_outline;
    std::unique_ptr<vtlBlockInsert> top_outline;
};
