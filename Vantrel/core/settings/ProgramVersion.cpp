#include "core/settings/ProgramVersion.h"

ProgramVersion programVersion() {
    return {VANTREL_VERSION_MAJOR, VANTREL_VERSION_MINOR, VANTREL_VERSION_REVISION};
}

std::string programVersionText() {
    const ProgramVersion v = programVersion();
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
}
