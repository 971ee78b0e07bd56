#pragma once
// The drawing named on the command line: the arguments joined by blanks,
// trimmed, one pair of enclosing double quotes removed. Never split: a path
// with blanks may come quoted or not.

#include <string>
#include <vector>

/// The path to open, or "" when the command line names none.
std::string commandLinePath(const std::vector<std::string>& arguments);
