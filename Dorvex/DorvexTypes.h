#pragma once
// The codes that whole-number fields of the records hold, by name. No property is
// typed with them: the fields stay plain 32-bit integers, and these give clients
// their vocabulary. Version 5 files store flap and propeller types one higher.

#include <cstdint>

namespace dorvex {

enum AircraftTypes : std::int32_t { atAirplane = 0, atHelicopter = 1, atGyrocopter = 2 };

enum PropTypes : std::int32_t {
    ptFixed = 0,
    ptConstantSpeed = 1,
    ptManualPitch = 2,
    ptCollective = 3,
    ptConstTipMach = 4,
    ptTailRotor = 5,
    ptLiftFan = 6,
    ptVTOLCyclic = 7,
    ptNone = 8,
};

enum FlapTypes : std::int32_t {
    ftPlain = 0,
    ftSlotted = 1,
    ftFowler = 2,
    ftDoubleSlotted = 3,
    ftTripleSlotted = 4,
    ftSplit = 5,
};

enum StabilizerTypes : std::int32_t { stabStabilizer = 0, stabStabilator = 1 };

enum HUDTypes : std::int32_t { hudNone = 0, hudNormal = 1, hudHoop = 2 };

enum PanelTypes : std::int32_t {
    panelGenAviation = 0,
    panelHeavy = 1,
    panelFighter = 2,
    panelGlider = 3,
    panelHelo = 4,
    panelGyro = 5,
    panelGenAviationGEO = 6,
    panelHeavyGEO = 7,
    panelFighterGEO = 8,
    panelGliderGEO = 9,
    panelHeloGEO = 10,
    panelGyroGEO = 11,
};

}  // namespace dorvex
