#pragma once
// The stages of one export, in the order the driver runs them.

#include <string>

namespace xplane_export {

struct ExportContext;

/// Names, flags, size; the panel template; speeds, load factors, pilot's eye.
void writeHeader(ExportContext& c, const std::string& Filename);
/// The engine counts, the engine-wide fields, each engine's slot, propeller and nacelle.
void writeEngines(ExportContext& c);
/// Every lifting surface into its parts, the control settings and the flap kind.
void writeWings(ExportContext& c);
/// The fuselage with its drag, and the booms where the version has parts for them.
void writeBodies(ExportContext& c);
/// Centre of gravity, masses, tank, landing gear and ground friction.
void writeMassAndGear(ExportContext& c);

}  // namespace xplane_export
