#pragma once
// What every step of one export shares: the design, the version's traits, the
// file object, the unit factors of this export and the command line's notes.

#include "core/files/LineSink.h"
#include "xplane_export/AcfTraits.h"
#include "xplane_export/AcfWriter.h"

class drawing;

namespace xplane_export {

struct ExportContext {
    ExportContext(drawing& d, const AcfTraits& traits, dorvex::IACFFile& file, LineSink& lines);

    drawing& draw;
    const AcfTraits& t;
    AcfWriter acf;
    LineSink& notes;

    // Set afresh at every export from the units library.
    double mps_to_knots;
    double m_to_ft;
    double kg_to_lbs;
    double rad_to_deg;

    /// One line in the command line about something the file leaves out or replaces.
    void note(const std::string& text) { notes.writeLine("X-Plane export: " + text); }
};

}  // namespace xplane_export
