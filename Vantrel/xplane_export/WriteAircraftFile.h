#pragma once
// Writing a design as an X-Plane aircraft file of version 7, 6 or 5: one writer
// for all three, told apart by their traits (AcfTraits).
//
// What the file cannot hold (engines, surfaces, booms beyond its parts), a missing
// panel template and values that cannot be formed are each one line to the
// command line; the file is written all the same. A file that cannot be written
// is replaced whole or not at all, and the user is told in a message box.

#include "Dorvex/IACFFile.h"
#include "core/files/LineSink.h"
#include "xplane_export/AcfTraits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class drawing;

namespace xplane_export {

inline constexpr const char* kExportErrorTitle = "X-Plane File Export Error";

/// Clears acf, fills it from the design and writes it to Filename. False, with the
/// reason, when the file could not be written; any file there keeps its old content.
bool writeAircraftFile(drawing& draw, const std::string& Filename, const AcfTraits& traits, dorvex::IACFFile& acf,
                       LineSink& lines, std::string& failure);

/// The version's file object; nullptr when its class cannot be created.
using AcfFileMaker = std::function<std::shared_ptr<dorvex::IACFFile>(const AcfTraits&)>;
/// Creates the version's class by its programmatic identifier.
std::shared_ptr<dorvex::IACFFile> makeRegisteredAcfFile(const AcfTraits& traits);

/// The whole export of a version number (700, 600, anything else 5); a failure to
/// write is shown in the box titled kExportErrorTitle.
void exportAircraft(drawing& draw, const std::string& Filename, std::int32_t fileVersion, LineSink& lines,
                    const AcfFileMaker& makeFile = makeRegisteredAcfFile);

/// Gives the design document its three exporters; their lines go to writeLine.
void installXPlaneExport(std::function<void(const std::string&)> writeLine,
                         AcfFileMaker makeFile = makeRegisteredAcfFile);

}  // namespace xplane_export
