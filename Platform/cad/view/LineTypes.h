#pragma once
// Dash patterns of the patterned line types (pen-style codes 100-123), in drawing
// units before the line-type scale: a dash is positive, a gap negative, a dot zero.

#include <vector>

namespace cad {

/// The pattern of a pen-style code; empty for continuous lines and the plain styles 0-4.
const std::vector<double>& lineTypePattern(int penStyle);

}  // namespace cad
