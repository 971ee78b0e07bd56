#include "mainwindow/ReleaseLabels.h"

#include "core/text/ProgramServices.h"

std::string releaseLabel(const ProgramVersion& v) {
    return Functions::releaseName(v.major, v.minor) + " Release";
}

std::string buildLabel(const ProgramVersion& v) {
    return "Build " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
}

const char* const kLegalNotice =
    "Vantrel is provided as is, without warranty of any kind. The designs it produces must be "
    "checked by a qualified engineer before anything is built or flown.";
const char* const kAirfoilNotice =
    "Airfoil polars are computed estimates for conceptual design, not wind-tunnel data.";
