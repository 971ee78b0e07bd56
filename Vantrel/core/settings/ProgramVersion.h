#pragma once
// The program's version, compiled in from the project's version.

#include <string>

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

ProgramVersion programVersion();
/// "major.minor.revision", as error reports name the version.
std::string programVersionText();
