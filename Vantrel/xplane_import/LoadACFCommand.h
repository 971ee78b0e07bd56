#pragma once

namespace Actions {
/// IMPORTACF: an X-Plane aircraft file, read whole first, becomes the design of a new, unnamed drawing.
void loadACF();
}  // namespace Actions

/// Gives the design document its X-Plane import and "IMPORTACF" its action.
void installXPlaneImport();
