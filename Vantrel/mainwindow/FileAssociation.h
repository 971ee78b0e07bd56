#pragma once
// Offers once per user to make Vantrel the desktop's program for drawing
// files (.dxf): a desktop entry, a MIME type for *.dxf and the default
// application in mimeapps.list, all in the user's own XDG folders.

#include <string>

namespace FileAssociation {

/// Asks when "Startup" / "CheckFileAssociation" is exactly "yes" (the
/// default), registers on Yes, and stores "no" after either answer.
void checkForAssociations();
/// Writes the desktop entry, the MIME package and the default for ext (".dxf").
/// Failures are silent.
void CreateAssociation(const std::string& ext);

/// The desktop entry's Exec line for the program at path.
std::string execLine(const std::string& programPath);
/// mimeapps.list text with the default of mimeType set to desktopFile, other lines kept.
std::string withDefaultApplication(const std::string& mimeapps, const std::string& mimeType,
                                   const std::string& desktopFile);

}  // namespace FileAssociation
