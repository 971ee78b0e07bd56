#pragma once
// One installed engine: a record (the catalogue's own, or a custom one of its
// own) at a reference point, as a tractor or a pusher, drawn as one block
// reference per view. Its propeller is the one whose engine handle is this
// engine's; its nacelle the one whose engine is this object. All values SI.

#include "core/numerics/Point3.h"
#include "document/Components.h"
#include "document/vtlBlockInsert.h"
#include "propulsion/EngineRecord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PropellerClass;

class EngineClass final : public IEngine {
public:
    static constexpr const char* keyWord = "Engine";

    drawing* draw = nullptr;
    Point3 ref_point;                        ///< m: the propeller flange on the thrust line
    std::shared_ptr<EngineRecord> engine;
    std::string installation;                ///< "Pusher"; any other text is a tractor
    double installed_weight = 0.0;           ///< kg
    double yaw_angle = 0.0;                  ///< rad, turns the top-view block
    double pitch_angle = 0.0;                ///< rad, the side-view block turns by its negative
    std::int32_t engine_handle = 0;

    // the component interface
    bool hitTest(std::string_view handle) const override;
    void selectEntities(const std::string& View);
    bool canDelete() const override { return true; }
    void Delete() override { deleteEngine(); }
    bool okayToDelete() const;
    /// Removes the engine, its propeller and its blocks; the last engine stays, with a warning.
    void deleteEngine();
    void initializeFromFile(std::int32_t idx, cad::Document& doc, drawing& draw_in, const XData& x,
                            std::int32_t version) override;
    void saveToFile(std::int32_t idx, XData& x) override;
    /// A new record or installation: redraws, and makes or removes the propeller as needed.
    void update(std::shared_ptr<EngineRecord> engine_rec, const std::string& config, double inst_weight);
    void initialize(drawing& mydrawing, std::shared_ptr<EngineRecord> engine_rec, Point3 pt,
                    const std::string& config);
    bool isTractor() const override;
    double getEngineTop() const override;
    double getEngineBottom() const override;
    double getEngineWidth() const override;
    double getEngineHeight() const override;
    double getEngineLength() const override;
    double Weight() const override { return installed_weight; }
    double cg() const override;
    void resyncTopView() override;
    void resyncSideView() override;
    void resyncFrontView() override;
    /// Its propeller's side view turns by the pitch this read-back sets.
    std::optional<std::vector<const IComponent*>> readsBackWith() const override;

    // power, fuel flow and thrust
    double powerRating(double Altitude) const override;
    double SFC(double Altitude) const override;
    double thrustAvailable(double Altitude, double velocity, double& throttle, double& omega, double& beta,
                           double& power_consumed) override;

    // links
    PropellerClass* myPropeller();
    INacelle* myNacelle() const;
    Point3 thrustRefPoint() override;
    bool outputsPower() const override;
    bool propDriven() const override;

    // what the document and the analyses ask through IEngine
    const EngineRecord* engineRecord() const override { return engine.get(); }
    std::int32_t engineHandle() const override { return engine_handle; }
    double pitchAngle() const override { return pitch_angle; }
    std::string engine_type() const override { return engine ? engine->engine_type : std::string(); }
    Point3 refPoint() const override { return ref_point; }
    std::string installationText() const override { return installation; }

    /// The block reference of a view, for the views' tests and the propeller; may be null.
    const vtlBlockInsert* outline(const std::string& View) const;
    /// The propeller forgets this engine's cached link when it goes.
    void forgetPropeller(const PropellerClass* prop);

    std::string memberDump() const override;

private:
    PropellerClass* findPropeller() const;
    void createTopView(cad::Document& doc);
    void createSideView(cad::Document& doc);
    void createFrontView(cad::Document& doc);
    /// The top or side view: across is the reference point's y or z, offset and size the body's across.
    void createPlanView(cad::Document& doc, const std::string& word, double across, const std::string& file,
                        double offset, double size, double rotation, const std::string& layer,
                        std::unique_ptr<vtlBlockInsert>& member);
    void createViews(cad::Document& doc);
    void freeViews(cad::Document& doc);
    /// The record a stored engine name stands for; tells the user what stands in for a missing one.
    std::shared_ptr<EngineRecord> storedRecord(const XData& x, const std::string& prefix, std::int32_t version);

    PropellerClass* myprop = nullptr;
    std::unique_ptr<vtlBlockInsert> top_outline;
    std::unique_ptr<vtlBlockInsert> side_outline;
    std::unique_ptr<vtlBlockInsert> front_outline;
    std::string m_missingName;   ///< a catalogue name the catalogue lacked when the design was read
};

/// The engine behind a document's component; nullptr for another kind.
EngineClass* engineOf(IEngine* component);
