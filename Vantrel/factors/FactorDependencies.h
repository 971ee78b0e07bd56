#pragma once
// What the factors and the weight methods take from the core, each behind one
// function so that switching to the core's own service is a one-line change here.

#include <string>
#include <vector>

namespace factor_deps {

/// value converted from one unit expression to another by the unit library; NaN
/// when the units cannot be converted.
double convertUnits(double value, const std::string& from, const std::string& to);

/// The lines of a text file, whatever its line ends; none when it cannot be opened.
std::vector<std::string> readTextLines(const std::string& fileName);

/// The full name of a file in the program's own folder.
std::string programFilePath(const std::string& fileName);

/// Standard-atmosphere air density at an altitude in m, kg/m^3.
double calcDensity(double altitude);

}  // namespace factor_deps
