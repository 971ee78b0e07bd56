#pragma once
// The program's arithmetic yields no infinity or NaN: a result that would be
// one is an error of the procedure that computed it.

#include "core/errors/VtError.h"

#include <cmath>
#include <string>

/// Raises an error from `source` unless `value` is a finite number; answers `value`.
inline double checkedResult(double value, const std::string& source) {
    if (std::isnan(value))
        throw VtError(vtErrBadArgument, source, "Invalid floating-point operation");
    if (std::isinf(value))
        throw VtError(vtErrOverflow, source, "Overflow");
    return value;
}

/// num / den; a zero divisor or a quotient that is not finite is an error of `source`.
inline double checkedDivide(double num, double den, const std::string& source) {
    if (den == 0.0)
        throw VtError(vtErrBadArgument, source, "Division by zero");
    return checkedResult(num / den, source);
}
