#pragma once
// The release labels the splash and about windows share.

#include "core/settings/ProgramVersion.h"

#include <string>

/// "July 2004 Release" for 2004.7; "3.15 Release" when the minor number is not a month.
std::string releaseLabel(const ProgramVersion& v);
/// "Build 2004.7.9".
std::string buildLabel(const ProgramVersion& v);

/// The product's legal notice, and the airfoil data's beneath it for the splash.
extern const char* const kLegalNotice;
extern const char* const kAirfoilNotice;
