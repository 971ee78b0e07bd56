#pragma once
// The class libraries beside the program register their classes when their
// keys are missing or name another copy of the library, as an installer would.

#include <string>
#include <vector>

struct ClassLibrary {
    const char* file;     ///< "libMurvane.so"
    const char* progId;   ///< one class the library serves, whose key is checked
};

/// Murvane, Dorvex and Faultwell.
const std::vector<ClassLibrary>& programClassLibraries();

/// Registers each library of folder whose class key is missing or names
/// another file; answers one line per failure (the program prints them).
std::vector<std::string> registerClassLibraries(const std::string& folder,
                                                const std::vector<ClassLibrary>& libraries);
