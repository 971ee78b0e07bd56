#pragma once
// What sets the three X-Plane file versions apart for the export: the Dorvex
// class, the panel template, the field names (nullptr where a version lacks the
// field), the constants and the few rules that differ. One writer reads these;
// everything not named here is written alike in every version.

#include <cstdint>
#include <span>

namespace xplane_export {

/// A whole-number field the export sets to a fixed value.
struct FixedLong {
    const char* name;
    std::int32_t value;
};

/// How the wing parts are handed out.
enum class WingAllocation {
    /// Up to three main wings or canards in left and right pairs from `wng1lEN`, each
    /// horizontal tail into the stabiliser pair, fins into the two fin parts.
    Pairs,
    /// Paired tails and canards first into the stabiliser and fin parts, then four
    /// main-wing pairs, then eight further parts from `wing1EN`.
    PairedTable,
};

/// How a frame ring is sampled.
enum class RingLayout {
    FullCircle,   ///< once around from the top, starboard side first; the top not repeated
    TwoHalves,    ///< starboard half top to bottom, port half bottom to top
};

struct AcfTraits {
    int version;                  ///< 5, 6 or 7
    std::int32_t fileVersion;     ///< 532, 600, 700: what drawing::WriteACF is asked for
    const char* progId;           ///< the Dorvex class
    const char* panelTemplate;    ///< in the program's folder
    std::int32_t typeCodeShift;   ///< added to flap and propeller types: version 5 stores them one higher

    // header
    std::span<const FixedLong> headerFlags;
    const char* pathFields[2];    ///< the file's own path (version 5)
    const char* nameField;        ///< the design's name
    const char* designerField;
    bool writesSize;              ///< size_x, size_z

    // speeds and load
    const char* speedFields[5];   ///< Vso, Vs, Vfe, Vno, Vne
    const char* estimatedStall;   ///< written 0
    const char* engineCountFields[2];

    // engines
    bool engineWideType;          ///< one engine type, fuel use and propeller type for all (version 5)
    bool fillsLaterSlots;         ///< each engine also fills the slots after its own (version 5)
    const char* engineTypeField;
    const char* throttleForward;
    const char* throttleReverse;
    const char* powerField;
    const char* thrustField;
    const char* gearRatio;
    const char* criticalAltitude;
    const char* engineMass;       ///< each engine's dry weight; nullptr where the version keeps none
    const char* rpmFields[4];     ///< idle, redline, lowest green, highest green
    const char* manifoldPressure;
    const char* tailRotorRatio;
    const char* reverseThrust;    ///< the flag of reverse thrust
    bool reverseThrustPerEngine;
    const char* propDirection;
    bool propDirectionIsLong;
    double propDirectionValue;
    const char* propGearRatio;
    const char* designRpm;
    const char* minPitch;
    const char* maxPitch;
    const char* vertCant;
    double noPropMaxPitch;
    double noPropFixedRpm;        ///< 0: 0.9 times the engine speed
    bool writesAdvance;           ///< des_vel and des_adv in place of des_kts_acf and des_kts_prp
    bool writesJetFields;         ///< spooltime_jet, thrust_max and face_jet for an engine without propeller
    const char* nacelleFlag;
    std::int32_t engineTypeCodes[3];   ///< piston, turboprop, turbojet

    // parts
    bool writesPartFlags;         ///< part_eq and the aerodynamic-centre arms
    const char* incidence;
    const char* dihedral;
    bool partSweepFlag;           ///< varsweepEQ(part)
    bool negatesTwinIncidence;
    bool writesSideFlags;         ///< is_left, lat_sign
    bool searchesFreeElement;
    const char* stabilatorFlag;
    const char* flapFlag;         ///< flapEQ
    bool stabilatorWholeChord;    ///< a stabilator's chord ratio is 1
    bool splitRootTipRatios;      ///< each ratio twice, root (R) and tip (T)
    bool writesTailTypes;         ///< hstabtype, vstabtype
    WingAllocation wingAllocation;
    bool writesBooms;
    RingLayout ringLayout;

    // mass, tank, gear
    const char* fuelMass;
    bool writesCGLimitsAndTank;
    const char* firstGearPart;    ///< the constant naming the first leg's part
    bool fillsEmptyGearParts;     ///< gtNone up to fair5EN
    const char* tireRadius;
    bool writesWheelWidth;        ///< gear_swidth
    const char* retractTime;      ///< gear_time = 10 for retractable gear
    const char* deployTime;       ///< gear_deptime = 5 for every gear
    const char* cycleTime;        ///< gear_cyctim = 5 per leg
    const char* wheelbase;
    bool writesGroundFriction;    ///< roll_co, brake_co
    std::span<const FixedLong> lastFlags;   ///< written just before the file
};

extern const AcfTraits kAcfVersion5;
extern const AcfTraits kAcfVersion6;
extern const AcfTraits kAcfVersion7;

/// 700 version 7, 600 version 6, any other number version 5.
const AcfTraits& traitsForVersion(std::int32_t fileVersion);

}  // namespace xplane_export
