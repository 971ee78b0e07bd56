#pragma once
// Requirements and configuration choices of one design. Each dimensional value
// is SI beside the name of the unit the user entered it in (for display only;
// nothing here converts). Stored under "Params." keys of the parameter set.

#include <cstdint>
#include <string>

namespace cad {
class Document;
}
class drawing;
class XData;

/// kg: a design gross weight this close to the as-drawn one is settled; the document's
/// settling of the weight stops there.
inline constexpr double grossWeightTolerance = 0.5;

class DesignParameters {
public:
    std::string AircraftName;
    std::string Designer;
    std::string DesignDate;
    std::int16_t NumberPassengers = 0;
    double PassengerWeight = 0.0;        ///< kg
    std::string PassengerWeightUnits;
    double Cargo = 0.0;                  ///< kg
    std::string CargoUnits;
    double Range = 0.0;                  ///< m
    std::string RangeUnits;
    double CruiseSpeed = 0.0;            ///< m/s
    std::string CruiseSpeedUnits;
    double CruiseAltitude = 0.0;         ///< m
    std::string CruiseAltitudeUnits;
    double MaxROC = 0.0;                 ///< m/s; the sink-rate target of a design without engines
    std::string MaxROCUnits;
    double StallSpeed = 0.0;             ///< power off, full flaps, m/s
    std::string StallSpeedUnits;
    std::string EngineType;
    std::string EngineSelect;
    std::string WingConfiguration;
    std::string ForwardWingPlacement;
    std::string AftWingPlacement;
    std::string Empennage;
    std::string LandingGear;
    bool Retractable = false;
    std::string CockpitEnclosure;
    std::int16_t Seating = 0;            ///< seats abreast
    std::string EngineConfiguration;
    double LimitLoad = 0.0;              ///< g
    double GrossWeight = 0.0;            ///< kg
    std::string GrossWeightUnits;
    bool FixedGrossWeight = false;
    bool FixedWingSpan = false;
    double WingSpan = 0.0;               ///< m
    bool FixedWingArea = false;
    double WingArea = 0.0;               ///< m^2
    bool FixedFusLength = false;
    double FusLength = 0.0;              ///< m
    std::int16_t FlapType = 0;           ///< 0 none, 1 plain, 2 Fowler, 3 split
    double Clmax = 0.0;                  ///< wing with flaps down
    double DragArea = 0.0;               ///< m^2; 0 when none is fixed
    std::string DragAreaUnits;

    /// The defaults of a new design; the unit names are copied from the user's units now.
    void initialize(cad::Document* doc, drawing* draw);
    /// initialize, then readParams; what could not be read keeps its default.
    void initializeFromFile(cad::Document* doc, drawing* draw, const XData& X, std::int32_t version);
    /// False when one of the first 31 keys could not be taken over.
    bool readParams(const XData& X, std::int32_t version);
    /// Clamps Seating to NumberPassengers, then writes the 43 keys.
    void saveToFile(XData& X);

    bool hasVerticalTail() const;
    bool hasHorizontalTail() const;
    bool hasTwinVerticalTails() const;
    std::int32_t nEngines() const;
    /// The flaps-up stall speed that belongs to StallSpeed, m/s.
    double cleanStallSpeed() const;

    std::string memberDump() const;

private:
    cad::Document* mydoc = nullptr;
    drawing* mydrawing = nullptr;
};
